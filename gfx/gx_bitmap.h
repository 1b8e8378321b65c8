#pragma once
// A picture with the game's drawing primitives. A colour argument is a colour type 0-7, drawn as
// palette entry 240 + type, or a raw pixel value 8-255. Every primitive clips to the picture.

#include "gfx/bitmap.h"

class GxBitMap : public BitMap {
 public:
  GxBitMap(int width, int height) : BitMap(width, height) {}

  // A Bresenham line, both end points drawn; of two pixels equally near the line, the one towards
  // the end point.
  void DrawLine(int x1, int y1, int x2, int y2, int type);
  // The lines (x1, y1)-(x2, y1), (x2, y1)-(x2, y2), (x2, y2)-(x1, y2), (x1, y2)-(x1, y1).
  void FrameRect(int x1, int y1, int x2, int y2, int type);
  // The box between two corners, both inclusive, in any order.
  void FillBox(int x1, int y1, int x2, int y2, int type);

  // Cell boxes are measured in cells of 8 x 4 pixels: x 8cx .. 8(cx + cw) - 1, y 4cy .. 4(cy + ch) - 1.
  // Solid in colour type mode & 7, or with 8 added to mode a checkerboard whose other pixels are value 0;
  // mode 8 exactly is a checkerboard of type 1.
  void FillCells(int cx, int cy, int cw, int ch, int mode);
  // Tiled with TilePatterns[pattern] (a house rank 0-5) from the box's left edge.
  void TileCells(int cx, int cy, int cw, int ch, int pattern);
  // The whole 640 x 400 surface tiled with the pattern of GameState.frameRank.
  void TileRankPattern();
  // FillCells, then a black frame one pixel right and down under a white one: a raised panel.
  void DrawInsetPanel(int cx, int cy, int cw, int ch, int mode);

 private:
  void Plot(int x, int y, uint8_t value);
  int StorageRow(int y) const { return IsTopDown() ? y : AbsHeight() - 1 - y; }
};
