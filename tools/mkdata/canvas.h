#pragma once
// Drawing by pixel value on a picture, for the builder's small pictures: boxes, lines and filled
// shapes, every primitive clipped to the picture. y runs downwards from the top row.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/dib.h"

class Canvas {
 public:
  explicit Canvas(TDib& dib) : dib_(dib) {}

  int Width() const { return dib_.Width(); }
  int Height() const { return dib_.AbsHeight(); }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
  uint8_t At(int x, int y) const { return dib_.Row(y)[x]; }

  void Plot(int x, int y, uint8_t ink);
  // The box from (x, y), w x h pixels.
  void Box(int x, int y, int w, int h, uint8_t ink);
  // Both end points included.
  void Line(int x1, int y1, int x2, int y2, uint8_t ink);
  // The rows y .. y + h - 1 of a shape whose width runs evenly from topWidth to bottomWidth, centred
  // on cx (a half-pixel centre when the widths are odd).
  void Trapezoid(double cx, int y, int h, double topWidth, double bottomWidth, uint8_t ink);
  void Ellipse(double cx, double cy, double rx, double ry, uint8_t ink);
  // Even-odd fill of a polygon, sampled at pixel centres.
  void Polygon(const std::vector<std::pair<double, double>>& points, uint8_t ink);

 private:
  TDib& dib_;
};
