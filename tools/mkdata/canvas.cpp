/*
 * Each shape is drawn by writing a palette index through Plot, which drops pixels outside the
 * picture, so every primitive clips without bounds checks of its own. Line steps in integers with
 * an error term; Trapezoid rounds each row's edges, and Ellipse and Polygon decide each pixel by
 * its centre.
 */
#include "tools/mkdata/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void Canvas::Plot(int x, int y, uint8_t ink) {
  if (Inside(x, y)) dib_.Row(y)[x] = ink;
}

void Canvas::Box(int x, int y, int w, int h, uint8_t ink) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Plot(i, j, ink);
}

void Canvas::Line(int x1, int y1, int x2, int y2, uint8_t ink) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // The integer error term of Bresenham's method; keeping dy negative lets one sum track both
  // axes.
  int error = dx + dy;
  for (;;) {
    Plot(x1, y1, ink);
    if (x1 == x2 && y1 == y2) return;
    const int e2 = 2 * error;
    // Both tests can pass in one pass of the loop, which gives a diagonal step.
    if (e2 >= dy) {
      error += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Canvas::Trapezoid(double cx, int y, int h, double topWidth, double bottomWidth, uint8_t ink) {
  for (int j = 0; j < h; ++j) {
    // The width grows evenly with j: with h = 4 and widths 2 to 8 the rows are 2, 4, 6 and 8 wide.
    // A single row takes bottomWidth, so there is no division by zero.
    const double w = h == 1 ? bottomWidth : topWidth + (bottomWidth - topWidth) * j / (h - 1);
    const int left = static_cast<int>(std::lround(cx - w / 2));
    const int right = static_cast<int>(std::lround(cx + w / 2));
    for (int x = left; x < right; ++x) Plot(x, y + j, ink);
  }
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, uint8_t ink) {
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0) Plot(x, y, ink);
    }
}

void Canvas::Polygon(const std::vector<std::pair<double, double>>& points, uint8_t ink) {
  std::vector<double> crossings;
  for (int y = 0; y < Height(); ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[(i + 1) % points.size()];
      // Skips edges that do not cross this row's centre line; the half-open test counts a vertex
      // shared by two edges only once.
      if ((a.second <= sy) == (b.second <= sy)) continue;
      crossings.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
    }
    std::sort(crossings.begin(), crossings.end());
    // Fills between each sorted pair of crossings, covering the pixels whose centres lie inside.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5)); x < std::ceil(crossings[i + 1] - 0.5); ++x)
        Plot(x, y, ink);
  }
}
