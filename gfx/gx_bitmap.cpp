/*
 * Drawing primitives that write palette indices straight into the picture's rows. Lines and frames
 * clip one pixel at a time through Plot, while the fills clip their box up front. The cell fills
 * work in 8 x 4 cells and take their pattern phase from the stored row (StorageRow), so in a
 * bottom-up picture a pattern follows storage order, not the displayed y.
 */
#include "gfx/gx_bitmap.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/palette.h"
#include "gfx/tile_patterns.h"

namespace {

// With the header's start of 240, type 3 gives 243; a value such as 200 stays 200.
uint8_t PixelOf(int type) { return static_cast<uint8_t>(type < 8 ? FixedColourStart + type : type); }

constexpr int CellWidth = 8;
constexpr int CellHeight = 4;

}  // namespace

void GxBitMap::Plot(int x, int y, uint8_t value) {
  if (x >= 0 && x < Width() && y >= 0 && y < AbsHeight()) Row(y)[x] = value;
}

void GxBitMap::DrawLine(int x1, int y1, int x2, int y2, int type) {
  const uint8_t value = PixelOf(type);
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  // Works in every octant with dy kept negative, and a step is diagonal when both tests pass. From
  // (0, 0) to (3, 1) error starts at 2, and the pixels drawn are (0, 0), (1, 0), (2, 1), (3, 1).
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    Plot(x, y, value);
    if (x == x2 && y == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void GxBitMap::FrameRect(int x1, int y1, int x2, int y2, int type) {
  DrawLine(x1, y1, x2, y1, type);
  DrawLine(x2, y1, x2, y2, type);
  DrawLine(x2, y2, x1, y2, type);
  DrawLine(x1, y2, x1, y1, type);
}

void GxBitMap::FillBox(int x1, int y1, int x2, int y2, int type) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), Width() - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), AbsHeight() - 1);
  const uint8_t value = PixelOf(type);
  for (int y = top; y <= bottom; ++y) std::fill(Row(y) + left, Row(y) + right + 1, value);
}

void GxBitMap::FillCells(int cx, int cy, int cw, int ch, int mode) {
  const bool checkered = mode & 8;
  const uint8_t pattern[2] = {static_cast<uint8_t>(checkered ? 0xAA : 0xFF),
                              static_cast<uint8_t>(checkered ? 0x55 : 0xFF)};
  // Mode 8 is drawn in type 1, every other mode in type mode & 7, so mode 12 is a checkerboard of
  // 244.
  const uint8_t value = PixelOf(mode == 8 ? 1 : mode & 7);
  const int left = std::max(CellWidth * cx, 0);
  const int right = std::min(CellWidth * (cx + cw), Width());
  const int top = std::max(CellHeight * cy, 0);
  const int bottom = std::min(CellHeight * (cy + ch), AbsHeight());
  for (int y = top; y < bottom; ++y) {
    // Even stored rows take 0xAA (even x coloured) and odd rows 0x55, so neighbouring rows
    // alternate.
    const uint8_t bits = pattern[StorageRow(y) & 1];
    uint8_t* row = Row(y);
    for (int x = left; x < right; ++x) row[x] = (bits & (0x80 >> (x & 7))) ? value : 0;
  }
}

void GxBitMap::TileCells(int cx, int cy, int cw, int ch, int pattern) {
  const TilePattern& tile = TilePatterns.at(pattern);
  const int boxLeft = CellWidth * cx;
  const int left = std::max(boxLeft, 0);
  const int right = std::min(CellWidth * (cx + cw), Width());
  const int top = std::max(CellHeight * cy, 0);
  const int bottom = std::min(CellHeight * (cy + ch), AbsHeight());
  for (int y = top; y < bottom; ++y) {
    // Each row of a pattern has two bytes per plane: byte 0 covers even cells counted from the
    // box's unclipped left edge, byte 1 the odd cells. The three planes give type bits 1, 2 and 4.
    const int rowByte = (StorageRow(y) & 15) * 2;
    uint8_t* row = Row(y);
    for (int x = left; x < right; ++x) {
      const int cell = (x - boxLeft) / CellWidth;
      const int b = rowByte + (cell & 1);
      const int bit = 0x80 >> (x & 7);
      const int type = ((tile[b] & bit) ? 1 : 0) + ((tile[TilePlaneBytes + b] & bit) ? 2 : 0) +
                       ((tile[2 * TilePlaneBytes + b] & bit) ? 4 : 0);
      row[x] = PixelOf(type);
    }
  }
}

void GxBitMap::DrawInsetPanel(int cx, int cy, int cw, int ch, int mode) {
  FillCells(cx, cy, cw, ch, mode);
  const int x2 = CellWidth * (cx + cw) - 1;
  const int y2 = CellHeight * (cy + ch) - 1;
  // The black frame is drawn first, so where the frames cross the white one drawn over it wins.
  FrameRect(CellWidth * cx + 1, CellHeight * cy + 1, x2, y2, 0);
  FrameRect(CellWidth * cx, CellHeight * cy, x2 - 1, y2 - 1, 7);
}
