#pragma once
// The 640 x 520 battlefield surface: the visible 640 x 400 field and, below it, a save area that
// holds the background under every drawn unit, so a unit is erased by copying it back. Units are
// drawn from 32 sprites (bitmap resources 10-41), eight depth rows of four kinds, on a grid of
// 7 columns (lanes) by 8 rows in perspective, row 0 the farthest.

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/gx_bitmap.h"

constexpr int FieldColumns = 7;
constexpr int FieldRows = 8;
// A unit byte: unit index 0-5 (5 the detached unit), bit 7 set for side 1; 255 an empty cell.
constexpr uint8_t NoUnit = 255;
constexpr uint8_t DetachedUnit = 5;
constexpr uint8_t SideOneBit = 0x80;

struct FieldPoint {
  int16_t x, y;
};
struct FieldBox {
  int16_t left, top, right, bottom;  // inclusive
};

// Top-left of a unit drawn in row r, column c.
extern const FieldPoint UnitPositions[FieldRows][FieldColumns];
// Where a click picks the unit of a cell.
extern const std::array<std::array<FieldBox, FieldColumns>, FieldRows> UnitHitBoxes;
// Top-left of the background saved under a unit, by side and column.
extern const FieldPoint UnitSaveSlots[2][FieldColumns];

// The battlefield by lane and row, as the battle keeps it: a unit byte per cell.
using FieldGrid = uint8_t[FieldColumns][FieldRows];

class FieldDib : public GxBitMap {
 public:
  static constexpr int SpriteCount = 32;
  static constexpr int FirstSpriteResource = 10;

  // The colour table is the shared palette's; the 32 unit sprites are decoded once for every field.
  FieldDib(int width, int height);

  // Saves the background under the unit's place and draws it keyed on 255; returns the drawn
  // rectangle (right and bottom exclusive).
  TRect DrawUnit(int column, int row, uint8_t unit);
  // Puts the saved background back; returns the rectangle.
  TRect EraseUnit(int column, int row, uint8_t unit);
  // The unit byte whose hit box holds the point, near rows first; NoUnit when none.
  static uint8_t UnitAt(int x, int y, const FieldGrid& grid);

  // The sprite of a unit byte in a row: row x 4 + 0 wide side 0, 1 narrow side 0 (its detached
  // unit), 2 wide side 1, 3 narrow side 1.
  static int SpriteIndex(int row, uint8_t unit);
  const TDib& Sprite(int index) const { return (*sprites)[index]; }

 private:
  // Where a unit is drawn and its background kept. Column 6 reaches past the surface's right edge:
  // the drawing stops at the edge, and what of the background does not fit the save slot is kept
  // beside the surface.
  struct Placement {
    int x, y, w, h;  // drawn block, clipped to the surface
    int sx, sy;      // save slot
    int slotWidth;   // columns of the block kept in the slot
    int fullWidth;   // the sprite's width, for the returned rectangle
    std::vector<uint8_t>* overflow;
  };
  bool Place(int column, int row, uint8_t unit, Placement& at);

  const std::vector<TDib>* sprites;  // only read, so shared
  std::array<std::array<std::vector<uint8_t>, FieldColumns>, 2> overflow;
};
