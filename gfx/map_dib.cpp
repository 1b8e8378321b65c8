/*
 * Draws the focused province's map and its castle icons. LoadProvinceMap replaces the whole
 * picture. DrawCastles then walks the province's markers and picks each icon from the sprite sheet
 * by relation block, size row and garrison column. Depending on the castle's mapMark, the icon is
 * recoloured in black and white or given a white frame. CastlePosition and CastleAt search the
 * markers in list order, and the first match wins.
 */
#include "gfx/map_dib.h"

#include <algorithm>
#include <cstdio>

#include "gfx/palette.h"
#include "gfx/picture_band.h"
#include "gfx/picture_needs.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/bitmap_resources.h"

namespace {

constexpr int SpriteSheetResource = 6;
// Each relation block stacks three size rows of 24, so the siege overlay at 288 lies below blocks
// 0-3.
constexpr int RelationBlockRows = 72;
constexpr int SiegeOverlayRow = 288;
constexpr uint16_t EmptyMarker = 0xFFFF;

// Rows of the size class inside a relation block, by CastleRecord::level.
int SizeRow(uint8_t level) {
  // Level 15 and up is row 0, 10-14 row 24, anything lower row 48.
  if (level >= 15) return 0;                 // large
  if (level >= 10) return MapDib::IconSize;  // medium
  return 2 * MapDib::IconSize;               // small
}

// Garrison slots in use, 0-3: the icon column.
int GarrisonCorps(const CastleRecord& castle) {
  return static_cast<int>(std::count_if(std::begin(castle.garrison), std::end(castle.garrison),
                                        [](uint16_t corps) { return corps != NoCorps; }));
}

constexpr RgbQuad White{0xFF, 0xFF, 0xFF, 0};
constexpr RgbQuad Black{0, 0, 0, 0};

}  // namespace

MapDib::MapDib(int w, int h) : BitMap(w, h), spriteSheet(LoadBitmapResource(SpriteSheetResource)) {
  if (Game.palette) CopyPaletteColours(*this, 0, *Game.palette, 0, 256);
}

void MapDib::LoadProvinceMap(PictureFiles& files) {
  char name[32];
  std::snprintf(name, sizeof name, ".\\SMAP\\SMAP%02d.BMP", Game.curProvince);
  const TDib picture = files.ReadPicture(name, BandPictureCovering(Width(), AbsHeight()));
  if (Game.palette) {
    LoadBandPicture(*this, picture, 0, 0, *Game.palette);
  } else {
    // Without a shared palette, a palette built from this surface's own colour table is passed and
    // dropped afterwards.
    TPalette unused(*this);
    LoadBandPicture(*this, picture, 0, 0, unused);
  }
}

void MapDib::DrawCastles() {
  for (const CastleMarker& marker : ProvinceMap.markers)
    if (marker.castle != EmptyMarker && marker.castle < CastleCount)
      DrawCastle(marker.castle, marker.x8 * 8, marker.y8 * 8);
}

void MapDib::DrawCastle(int id, int x, int y) {
  const CastleRecord& castle = Castles[id];
  const bool besieged = castle.attackers[0] != NoCorps;
  const int block = besieged ? 0 : castle.relation & 3;
  const int column = besieged || castle.garrison[0] == NoCorps ? 0 : GarrisonCorps(castle);
  const int sheetX = IconSize * column;
  // A besieged castle uses block 0, column 0. Otherwise relation 6, level 12 and two garrison
  // slots in use give sheet (48, 2 x 72 + 24 = 168). An empty first slot forces column 0, whatever
  // the other slots hold.
  const int sheetY = block * RelationBlockRows + SizeRow(castle.level);
  CopyIcon(x, y, sheetX, sheetY);
  if (castle.mapMark == 0) {
    if (besieged) CopyIcon(x + 1, y + 1, 0, SiegeOverlayRow);
    return;
  }
  const int white = FindColor(White);
  if (castle.mapMark == 1) {
    // Black and white: each icon pixel by the brightness of its colour here.
    const int black = FindColor(Black);
    for (int j = 0; j < IconSize && y + j < AbsHeight(); ++j)
      for (int i = 0; i < IconSize && x + i < Width(); ++i) {
        uint8_t& pixel = Row(y + j)[x + i];
        const RgbQuad& c = Color(pixel);
        // White when red + green + blue is at least 384, an average of 128: (200, 100, 90) sums to
        // 390. A negative FindColor result leaves the pixel as it is; the loops clip only at the
        // right and bottom edges.
        const int ink = (c.red + c.green + c.blue) * 2 >= 768 ? white : black;
        if (ink >= 0) pixel = static_cast<uint8_t>(ink);
      }
    return;
  }
  if (white < 0) return;
  // A white square frame two pixels inside the icon's edge.
  for (int k = 2; k < IconSize - 2; ++k)
    for (const auto& [i, j] :
         {std::pair{k, 2}, std::pair{k, IconSize - 3}, std::pair{2, k}, std::pair{IconSize - 3, k}})
      if (x + i < Width() && y + j < AbsHeight()) Row(y + j)[x + i] = static_cast<uint8_t>(white);
}

void MapDib::CopyIcon(int x, int y, int sheetX, int sheetY) {
  // Saving and restoring the index makes this copy opaque without changing the surface's own
  // setting.
  const int keep = transparentIndex;
  transparentIndex = -1;
  BlitFrom(x, y, spriteSheet, sheetX, sheetY, IconSize, IconSize, 0);
  transparentIndex = keep;
}

int MapDib::CastlePosition(int castle, int& x, int& y) const {
  // An empty marker holds no castle, not even the castle of nothing (a corps standing nowhere).
  if (castle == EmptyMarker) return -1;
  for (const CastleMarker& marker : ProvinceMap.markers)
    if (marker.castle == castle) {
      x = marker.x8 * 8;
      y = marker.y8 * 8;
      return 0;
    }
  return -1;
}

int MapDib::CastleAt(int x, int y) const {
  for (const CastleMarker& marker : ProvinceMap.markers) {
    const int left = marker.x8 * 8, top = marker.y8 * 8;
    if (x >= left && x < left + IconSize && y >= top && y < top + IconSize)
      return marker.castle == EmptyMarker ? -1 : marker.castle;
  }
  return -1;
}
