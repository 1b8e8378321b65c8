#include "gfx/tile_patterns.h"

namespace {

// The tiles as they look on a surface whose height is a multiple of 16 (every surface they fill),
// one digit per pixel, the colour type: 0 black, 1 blue, 2 red, 3 pink, 4 green, 5 cyan, 6 yellow,
// 7 white. Storage rows run bottom-up, so the art's top row is storage row 15 of the tile.
using TileArt = const char* [16];
constexpr TileArt Art[TilePatternCount] = {
    // 0 国人: a green and yellow basket weave of straw.
    {"4444444446464646", "6666666646464646", "4444444446464646", "6666666646464646", "4444444446464646",
     "6666666646464646", "4444444446464646", "6666666646464646", "4646464644444444", "4646464666666666",
     "4646464644444444", "4646464666666666", "4646464644444444", "4646464666666666", "4646464644444444",
     "4646464666666666"},
    // 1 豪族: blue and cyan diagonal bands.
    {"1111555511115555", "1115555111155551", "1155551111555511", "1555511115555111", "5555111155551111",
     "5551111555511115", "5511115555111155", "5111155551111555", "1111555511115555", "1115555111155551",
     "1155551111555511", "1555511115555111", "5555111155551111", "5551111555511115", "5511115555111155",
     "5111155551111555"},
    // 2 小大名: a red brick wall, pink on the top edge of each brick, black mortar.
    {"0000000000000000", "0333333333333333", "0222222222222222", "0222222222222222", "0222222222222222",
     "0222222222222222", "0222222222222222", "0222222222222222", "0000000000000000", "3333333303333333",
     "2222222202222222", "2222222202222222", "2222222202222222", "2222222202222222", "2222222202222222",
     "2222222202222222"},
    // 3 戦国大名: green lozenges in a yellow lattice on black.
    {"0000000660000000", "0000006666000000", "0000066446600000", "0000664444660000", "0006644444466000",
     "0066444444446600", "0664444444444660", "6644444444444466", "6644444444444466", "0664444444444660",
     "0066444444446600", "0006644444466000", "0000664444660000", "0000066446600000", "0000006666000000",
     "0000000660000000"},
    // 4 覇者: overlapping waves in white, blue and cyan.
    {"1155177777715511", "1557777777777551", "5577771111777755", "5777111111117775", "1771115555111771",
     "7771155555511777", "7711555115551177", "7711551111551177", "7771551111551777", "7777755115577777",
     "1177775555777711", "1111777557771111", "5511177117711155", "5551177777711555", "1555117777115551",
     "1155117777115511"},
    // 5 天下人: a gold grid on red, a white and gold flower in every square.
    {"6666666666666666", "6222222222222222", "6222222222222222", "6222222222222222", "6222222222222222",
     "6222222272222222", "6222222777222222", "6222227767722222", "6222277666772222", "6222227767722222",
     "6222222777222222", "6222222272222222", "6222222222222222", "6222222222222222", "6222222222222222",
     "6222222222222222"},
};

constexpr bool ArtIsWellFormed() {
  for (const TileArt& art : Art)
    for (const char* line : art) {
      for (int x = 0; x < 16; ++x)
        if (line[x] < '0' || line[x] > '7') return false;
      if (line[16] != '\0') return false;
    }
  return true;
}
static_assert(ArtIsWellFormed(), "every tile is 16 rows of 16 colour types");

constexpr TilePattern PlanesOf(const TileArt& art) {
  TilePattern tile{};
  for (int row = 0; row < 16; ++row) {
    const char* line = art[15 - row];
    for (int x = 0; x < 16; ++x) {
      const int type = line[x] - '0';
      for (int plane = 0; plane < 3; ++plane)
        if (type & (1 << plane)) tile[plane * TilePlaneBytes + row * 2 + x / 8] |= 0x80 >> (x & 7);
    }
  }
  return tile;
}

constexpr std::array<TilePattern, TilePatternCount> AllPlanes() {
  std::array<TilePattern, TilePatternCount> tiles{};
  for (int i = 0; i < TilePatternCount; ++i) tiles[i] = PlanesOf(Art[i]);
  return tiles;
}

}  // namespace

constexpr std::array<TilePattern, TilePatternCount> TilePatterns = AllPlanes();
