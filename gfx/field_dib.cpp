/*
 * Draws battle units onto the field surface and erases them again. Place turns a cell and a unit
 * byte into a clipped drawing block, a save slot chosen by the unit's side and column, and an
 * overflow buffer. DrawUnit first copies the field under the block into that slot, and the columns
 * past the slot into the buffer, then draws the sprite; EraseUnit copies both back, so it depends
 * on an earlier DrawUnit for the same side and column. UnitAt answers clicks from the fixed hit
 * boxes and reads no surface.
 */
#include "gfx/field_dib.h"

#include <algorithm>

#include "gfx/palette.h"
#include "model/game_state.h"
#include "platform/bitmap_resources.h"

const FieldPoint UnitPositions[FieldRows][FieldColumns] = {
    {{160, 120}, {208, 120}, {256, 120}, {304, 120}, {352, 120}, {400, 120}, {448, 120}},
    {{144, 132}, {192, 132}, {248, 132}, {296, 132}, {352, 132}, {408, 132}, {464, 132}},
    {{128, 146}, {176, 146}, {240, 146}, {296, 146}, {360, 146}, {424, 146}, {488, 146}},
    {{104, 163}, {160, 163}, {224, 163}, {296, 163}, {360, 163}, {432, 163}, {504, 163}},
    {{80, 184}, {144, 184}, {216, 184}, {288, 184}, {360, 184}, {440, 184}, {520, 184}},
    {{64, 210}, {128, 210}, {208, 210}, {288, 210}, {368, 210}, {448, 210}, {536, 210}},
    {{24, 242}, {96, 242}, {184, 242}, {280, 242}, {376, 242}, {464, 242}, {568, 242}},
    {{0, 280}, {64, 280}, {168, 280}, {272, 280}, {376, 280}, {480, 280}, {576, 280}},
};

// Slots sit below the 400 visible rows, side 0 at y 400 and side 1 at y 455; Place clips a unit's
// height so its saved block ends at the surface bottom.
const FieldPoint UnitSaveSlots[2][FieldColumns] = {
    {{0, 400}, {62, 400}, {164, 400}, {266, 400}, {368, 400}, {470, 400}, {572, 400}},
    {{0, 455}, {62, 455}, {164, 455}, {266, 455}, {368, 455}, {470, 455}, {572, 455}},
};

// Left and top as the drawing positions (but row 6 column 5 starts at 472); sizes by row, wider in
// the inner columns 1-5 than in the outer columns 0 and 6.
const std::array<std::array<FieldBox, FieldColumns>, FieldRows> UnitHitBoxes = [] {
  struct Size {
    int inner, outer, height;
  };
  constexpr Size sizes[FieldRows] = {{40, 40, 24}, {48, 40, 28}, {56, 48, 33}, {64, 48, 38},
                                     {72, 56, 42}, {80, 56, 47}, {88, 64, 52}, {96, 64, 56}};
  std::array<std::array<FieldBox, FieldColumns>, FieldRows> boxes{};
  for (int r = 0; r < FieldRows; ++r)
    for (int c = 0; c < FieldColumns; ++c) {
      const int left = (r == 6 && c == 5) ? 472 : UnitPositions[r][c].x;
      const int top = UnitPositions[r][c].y;
      const int width = (c == 0 || c == FieldColumns - 1) ? sizes[r].outer : sizes[r].inner;
      // Right and bottom are inclusive: row 0 column 0 spans 160..199 across (outer width 40) and
      // 120..143 down (height 24).
      boxes[r][c] = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width - 1),
                     static_cast<int16_t>(top + sizes[r].height - 1)};
    }
  return boxes;
}();

namespace {

// The unit sprites every field draws from, one set for the program: a battle window, and its
// field, opens for every battle, watched or not, and copying the sprites cost more than the rest.
const std::vector<TDib>& UnitSprites() {
  static const std::vector<TDib> sprites = [] {
    std::vector<TDib> decoded;
    decoded.reserve(FieldDib::SpriteCount);
    for (int k = 0; k < FieldDib::SpriteCount; ++k)
      decoded.push_back(LoadBitmapResource(FieldDib::FirstSpriteResource + k));
    return decoded;
  }();
  return sprites;
}

}  // namespace

FieldDib::FieldDib(int w, int h) : GxBitMap(w, h), sprites(&UnitSprites()) {
  if (Game.palette) CopyPaletteColours(*this, 0, *Game.palette, 0, 256);
}

// Bit 7 picks the side and the low seven bits the unit, so 0x85 in row 3 (side 1, detached) gives
// 3 x 4 + 2 + 1 = 15.
int FieldDib::SpriteIndex(int row, uint8_t unit) {
  const int side = (unit & SideOneBit) ? 1 : 0;
  const bool narrow = (unit & 0x7F) == DetachedUnit;
  return row * 4 + side * 2 + (narrow ? 1 : 0);
}

bool FieldDib::Place(int column, int row, uint8_t unit, Placement& at) {
  if (column < 0 || column >= FieldColumns || row < 0 || row >= FieldRows) return false;
  const TDib& sprite = (*sprites)[SpriteIndex(row, unit)];
  const int side = (unit & SideOneBit) ? 1 : 0;
  at.x = UnitPositions[row][column].x;
  at.y = UnitPositions[row][column].y;
  at.sx = UnitSaveSlots[side][column].x;
  at.sy = UnitSaveSlots[side][column].y;
  at.fullWidth = sprite.Width();
  // The width stops at the right edge. For a 72-wide sprite in column 6 row 0 (x 448), w is 72 but
  // the slot at 572 has only 68 columns, so the other 4 columns go to the overflow buffer.
  at.w = std::min(sprite.Width(), Width() - at.x);
  at.h = std::min({sprite.AbsHeight(), AbsHeight() - at.y, AbsHeight() - at.sy});
  at.slotWidth = std::min(at.w, Width() - at.sx);
  at.overflow = &overflow[side][column];
  return at.w > 0 && at.h > 0;
}

TRect FieldDib::DrawUnit(int column, int row, uint8_t unit) {
  Placement at;
  if (!Place(column, row, unit, at)) return TRect(0, 0, 0, 0);
  // With no transparent index the save copies every pixel, 255 included; the index is then set to
  // 255 for the keyed sprite and stays at 255, which EraseUnit reads.
  SetTransparent(-1);
  CopyRect(at.sx, at.sy, at.x, at.y, at.slotWidth, at.h);
  std::vector<uint8_t>& rest = *at.overflow;
  const int restWidth = at.w - at.slotWidth;
  // Resized even when restWidth is 0, which empties it, so a later EraseUnit writes nothing back;
  // row j of the rest starts at j x restWidth.
  rest.resize(static_cast<size_t>(restWidth) * at.h);
  for (int j = 0; j < at.h && restWidth > 0; ++j)
    std::copy_n(Row(at.y + j) + at.x + at.slotWidth, restWidth, rest.begin() + j * restWidth);
  SetTransparent(255);
  BlitFrom(at.x, at.y, (*sprites)[SpriteIndex(row, unit)], 0, 0, at.w, at.h, 0);
  return TRect(at.x, at.y, at.x + at.fullWidth, at.y + at.h);
}

TRect FieldDib::EraseUnit(int column, int row, uint8_t unit) {
  Placement at;
  if (!Place(column, row, unit, at)) return TRect(0, 0, 0, 0);
  CopyRect(at.x, at.y, at.sx, at.sy, at.slotWidth, at.h);
  const std::vector<uint8_t>& rest = *at.overflow;
  const int restWidth = at.w - at.slotWidth;
  // Only a buffer whose size matches the current block is written back; a buffer never filled by
  // DrawUnit is empty and skipped.
  if (restWidth > 0 && rest.size() == static_cast<size_t>(restWidth) * at.h)
    for (int j = 0; j < at.h; ++j)
      for (int i = 0; i < restWidth; ++i) {
        const uint8_t value = rest[j * restWidth + i];
        if (value != transparentIndex) Row(at.y + j)[at.x + at.slotWidth + i] = value;
      }
  return TRect(at.x, at.y, at.x + at.fullWidth, at.y + at.h);
}

uint8_t FieldDib::UnitAt(int x, int y, const FieldGrid& grid) {
  // Rows are scanned from the nearest, so an overlapping nearer unit wins; the grid is indexed
  // column first, the boxes row first.
  for (int r = FieldRows - 1; r >= 0; --r)
    for (int c = 0; c < FieldColumns; ++c) {
      const uint8_t unit = grid[c][r];
      const FieldBox& box = UnitHitBoxes[r][c];
      if (unit != NoUnit && x >= box.left && x <= box.right && y >= box.top && y <= box.bottom) return unit;
    }
  return NoUnit;
}
