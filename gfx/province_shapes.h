#pragma once
// Where each province's pieces lie on the national map, and the box its hit mask covers.

#include <cstdint>

struct ProvinceShape {
  int32_t x;          // left edge of the pieces
  int32_t y;          // top edge of the pieces plus 80 (pieces are drawn at y - 80)
  int32_t maskBytes;  // bytes per mask row, 8 pixels a byte, the first from map column 8 x (x / 8)
  int32_t maskCells;  // mask height in units of 4 rows, the first at map row 4 x (y / 4) - 80
};

constexpr int ProvinceShapeCount = 68;
extern const ProvinceShape ProvinceShapes[ProvinceShapeCount];
