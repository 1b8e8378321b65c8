/*
 * Paints scenes onto a paletted image with a limited number of colours. Ink turns an RGB value
 * into a palette index, adding the colour on first use until inkLimit_ is reached. The drawing
 * methods take these indices and pass them to canvas_, while Stroke, Bands and Ridge are built
 * from Plot and Box.
 */
#include "tools/mkdata/scene_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "tools/mkdata/land_shape.h"

SceneCanvas::SceneCanvas(int width, int height, int inkLimit) : dib_(width, height), inkLimit_(inkLimit) {}

// Searches the colours already used linearly, so a repeated colour always gets the same index; a
// new colour once inkLimit_ entries are used throws.
uint8_t SceneCanvas::Ink(uint32_t rgb) {
  const RgbQuad colour{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0};
  for (int i = 0; i < inkCount_; ++i) {
    const RgbQuad& c = dib_.Color(i);
    if (c.red == colour.red && c.green == colour.green && c.blue == colour.blue) return static_cast<uint8_t>(i);
  }
  if (inkCount_ == inkLimit_) throw std::runtime_error("a scene asks for more than its colours");
  dib_.SetColor(inkCount_, colour);
  return static_cast<uint8_t>(inkCount_++);
}

void SceneCanvas::Plot(int x, int y, uint8_t ink) { canvas_.Plot(x, y, ink); }

void SceneCanvas::Fill(uint8_t ink) { Box(0, 0, Width(), Height(), ink); }

// The end corner is exclusive: the width passed on is x1 - x0, so Box(0, 0, 4, 4) covers 4 by 4
// pixels.
void SceneCanvas::Box(int x0, int y0, int x1, int y1, uint8_t ink) { canvas_.Box(x0, y0, x1 - x0, y1 - y0, ink); }

void SceneCanvas::Polygon(const std::vector<ScenePoint>& points, uint8_t ink) {
  std::vector<std::pair<double, double>> corners;
  for (const ScenePoint& p : points) corners.emplace_back(p.x, p.y);
  canvas_.Polygon(corners, ink);
}

void SceneCanvas::Ellipse(double cx, double cy, double rx, double ry, uint8_t ink) {
  // A zero or negative radius draws nothing.
  if (rx > 0 && ry > 0) canvas_.Ellipse(cx, cy, rx, ry, ink);
}

// Every pixel in the segment's bounding box, padded by r + 1, is plotted when its centre lies
// within r of the segment. Clamping t rounds the ends, and a zero-length segment gives a disc. For
// example, from (0,0) to (10,0) with width 4, pixel (5,1) has its centre 1.5 from the line, which
// is within 2, so it is drawn.
void SceneCanvas::Stroke(double x0, double y0, double x1, double y1, double width, uint8_t ink) {
  const double r = width / 2;
  const double dx = x1 - x0, dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  for (int y = static_cast<int>(std::min(y0, y1) - r) - 1; y <= static_cast<int>(std::max(y0, y1) + r) + 1; ++y)
    for (int x = static_cast<int>(std::min(x0, x1) - r) - 1; x <= static_cast<int>(std::max(x0, x1) + r) + 1; ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
      const double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= r * r) Plot(x, y, ink);
    }
}

// Integer division makes the bands tile y0..y1 without gaps; for example, 0..10 with 3 inks gives
// 0-3, 3-6 and 6-10.
void SceneCanvas::Bands(int y0, int y1, const std::vector<uint8_t>& inks) {
  const int count = static_cast<int>(inks.size());
  for (int i = 0; i < count; ++i)
    Box(0, y0 + (y1 - y0) * i / count, Width(), y0 + (y1 - y0) * (i + 1) / count, inks[i]);
}

// Each column is filled from its noise height down to the bottom, so the ridge is solid below its
// edge.
void SceneCanvas::Ridge(double baseY, double amplitude, double wavelength, uint32_t seed, uint8_t ink) {
  for (int x = 0; x < Width(); ++x) {
    const double n = MapNoise(x / wavelength, 0.37, seed);
    const int top = static_cast<int>(std::lround(baseY - amplitude * n));
    Box(x, top, x + 1, Height(), ink);
  }
}
