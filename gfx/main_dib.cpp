/*
 * Keeps the national map's province pieces on the surface. The constructor loads every variant of
 * every piece before building the hit masks from the plain pieces and the overlap lists, since
 * both of these read the pieces. DrawProvince copies a piece keyed on 255 and then repaints that
 * rectangle in window coordinates. It remembers which variant each province shows for as long as
 * the surface keeps the stamp it left, so a repeated draw is skipped. ProvinceAt reads the masks.
 */
#include "gfx/main_dib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "gfx/blit.h"
#include "gfx/palette.h"
#include "model/game_state.h"
#include "platform/window.h"

namespace {

constexpr uint8_t TransparentKey = 255;
// Pieces sit 80 rows above a shape's y; ProvinceAt's 20 cells of 4 rows are the same offset.
constexpr int PieceTopOffset = 80;

// The high bit of each byte of eight pixels, set where the pixel is land (not the key 255).
uint64_t LandBits(const uint8_t* pixels) {
  constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
  uint64_t keyless;
  std::memcpy(&keyless, pixels, sizeof keyless);
  keyless = ~keyless;  // a key byte is now 0
  // After inverting, a key byte is 0. Adding 0x7F to the low seven bits sets the high bit of any
  // other non-zero byte with no carry into the next byte (0x7F + 0x7F = 0xFE). The OR covers bytes
  // whose only set bit is the high one: pixel 0xFF gives 0, pixel 0x7F gives 0x80.
  return (((keyless & Low7) + Low7) | keyless) & ~Low7;
}

// Whether two pieces have land on the same pixels, eight at a time.
bool SameLand(const TDib& a, const TDib& b) {
  static_assert(TransparentKey == 0xFF, "LandBits finds the key as the byte with every bit set");
  // Pieces of different sizes count as different even when their land matches.
  if (a.Width() != b.Width() || a.AbsHeight() != b.AbsHeight()) return false;
  for (int y = 0; y < a.AbsHeight(); ++y) {
    const uint8_t* rowA = a.Row(y);
    const uint8_t* rowB = b.Row(y);
    int x = 0;
    for (; x + 8 <= a.Width(); x += 8)
      if (LandBits(rowA + x) != LandBits(rowB + x)) return false;
    for (; x < a.Width(); ++x)
      if ((rowA[x] == TransparentKey) != (rowB[x] == TransparentKey)) return false;
  }
  return true;
}

}  // namespace

MainDib::MainDib(TWindow* window, int w, int h) : GxBitMap(w, h), mapWindow(window) {
  if (Game.palette) CopyPaletteColours(*this, 0, *Game.palette, 0, 256);
  for (int v = 0; v < Variants; ++v)
    for (int p = 0; p < ProvinceShapeCount; ++p) {
      char name[32];
      std::snprintf(name, sizeof name, ".\\KMAP\\MAP%d_%02d.BMP", v, p);
      pieces[v][p] = std::make_unique<TDib>(TDib::FromFile(name));
    }
  for (int p = 0; p < ProvinceShapeCount; ++p) BuildMask(p);
  FindOverlaps();
  shownVariants.fill(UnknownVariant);
}

int MainDib::VariantOf(int colourCode) {
  switch (colourCode) {
    case 2: return 2;
    case 3: return 1;
    case 6: return 3;
    default: return 0;
  }
}

void MainDib::DrawProvince(int province, int colourCode) {
  const int variant = VariantOf(colourCode);
  // Any write since the last draw, by this class or not, voids every remembered variant.
  if (Stamp() != drawnStamp) shownVariants.fill(UnknownVariant);
  // A piece drawn over itself changes no pixel: the window keeps what it shows.
  if (shownVariants[province] == variant) return;
  const TDib& piece = *pieces[variant][province];
  const ProvinceShape& shape = ProvinceShapes[province];
  const int top = shape.y - PieceTopOffset;
  const bool changed = BlitDib(*this, true, shape.x, top, piece, piece.Width(), piece.AbsHeight(), TransparentKey);
  shownVariants[province] = static_cast<int8_t>(variant);
  // The new piece may cover part of an overlapping province, so what those provinces show is no
  // longer known.
  for (const uint8_t other : overlaps[province]) shownVariants[other] = UnknownVariant;
  // Taken after the blit, so the blit's own write does not void the state at the next call.
  drawnStamp = Stamp();
  if (!changed || !mapWindow) return;
  const TPoint scroll = mapWindow->ScrollPosition();
  const TRect area(shape.x - scroll.x, top - scroll.y, shape.x - scroll.x + piece.Width(),
                   top - scroll.y + piece.AbsHeight());
  mapWindow->InvalidateRect(area, false);
}

// A mask bit is set where the plain piece has land; the box starts on the byte and cell grid.
void MainDib::BuildMask(int province) {
  const ProvinceShape& shape = ProvinceShapes[province];
  const TDib& piece = *pieces[0][province];
  const int left = 8 * (shape.x / 8);
  const int top = 4 * (shape.y / 4) - PieceTopOffset;
  const int rows = 4 * shape.maskCells;
  std::vector<uint8_t>& mask = masks[province];
  mask.assign(static_cast<size_t>(rows * shape.maskBytes), 0);
  for (int r = 0; r < rows; ++r) {
    // py is r less the shape's y mod 4: for y 103 the mask box starts at 100, and mask rows 0-2
    // lie above the piece and stay clear.
    const int py = top + r - (shape.y - PieceTopOffset);
    if (py < 0 || py >= piece.AbsHeight()) continue;
    const uint8_t* row = piece.Row(py);
    for (int column = 0; column < 8 * shape.maskBytes; ++column) {
      const int px = left + column - shape.x;
      if (px < 0 || px >= piece.Width() || row[px] == TransparentKey) continue;
      mask[static_cast<size_t>(r * shape.maskBytes + column / 8)] |= static_cast<uint8_t>(0x80 >> (column % 8));
    }
  }
}

// One pass over every piece's land, each surface pixel remembering the provinces with land on it.
void MainDib::FindOverlaps() {
  // Province numbers must stay below 255, which marks a pixel with no land yet.
  constexpr uint8_t NoProvince = 0xFF;
  const auto addOverlap = [this](uint8_t a, uint8_t b) {
    for (const auto& [one, other] : {std::pair(a, b), std::pair(b, a)})
      if (std::find(overlaps[one].begin(), overlaps[one].end(), other) == overlaps[one].end())
        overlaps[one].push_back(other);
  };
  const int width = Width(), height = AbsHeight();
  std::vector<uint8_t> firstLand(static_cast<size_t>(width) * height, NoProvince);
  std::unordered_map<size_t, std::vector<uint8_t>> laterLand;  // the pixels with land of several
  for (uint8_t p = 0; p < ProvinceShapeCount; ++p)
    for (int v = 0; v < Variants; ++v) {
      const TDib& piece = *pieces[v][p];
      // A variant whose land matches the plain piece can add no pair.
      if (v > 0 && SameLand(piece, *pieces[0][p])) continue;
      const ProvinceShape& shape = ProvinceShapes[p];
      // The piece's columns that lie on the surface.
      const int firstColumn = std::max(0, -shape.x);
      const int endColumn = std::min(piece.Width(), width - shape.x);
      for (int py = 0; py < piece.AbsHeight(); ++py) {
        const int y = shape.y - PieceTopOffset + py;
        if (y < 0 || y >= height) continue;
        const uint8_t* row = piece.Row(py);
        // With a negative x this unsigned sum wraps, but px starts at -x, so rowStart + px lands
        // back on the row.
        const size_t rowStart = static_cast<size_t>(y) * width + shape.x;
        for (int px = firstColumn; px < endColumn; ++px) {
          if (row[px] == TransparentKey) continue;
          const size_t at = rowStart + px;
          uint8_t& first = firstLand[at];
          if (first == NoProvince) first = p;
          if (first == p) continue;
          std::vector<uint8_t>& later = laterLand[at];
          if (std::find(later.begin(), later.end(), p) != later.end()) continue;
          // Pairs p with the pixel's first province and with every later one, then joins the list:
          // provinces 3, 9 and 12 on one pixel give 9-3, then 12-3 and 12-9.
          addOverlap(p, first);
          for (const uint8_t other : later) addOverlap(p, other);
          later.push_back(p);
        }
      }
    }
}

int MainDib::ProvinceAt(int x, int y) const {
  // An odd coordinate is tested at the even pixel before it; the first province in index order
  // whose mask bit is set wins.
  x &= ~1;
  y &= ~1;
  const int cx = x / 8;
  const int cy = y / 4;
  for (int i = 0; i < ProvinceShapeCount; ++i) {
    const ProvinceShape& shape = ProvinceShapes[i];
    const int bx = shape.x / 8;
    const int by = shape.y / 4 - 20;
    if (cx < bx || cx >= bx + shape.maskBytes || cy < by || cy >= by + shape.maskCells) continue;
    const size_t index = static_cast<size_t>((y - 4 * by) * shape.maskBytes + (cx - bx));
    if (masks[i][index] & (0x80 >> (x & 7))) return i;
  }
  return -1;
}
