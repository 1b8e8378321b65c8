#pragma once
// A canvas for the scene pictures: flat colour fields drawn with a few shapes, in a colour table
// that grows as the scene asks for inks. Band pictures keep to 64 inks; raw pictures draw with the
// entries of the shared palette instead and never add inks.

#include <cstdint>
#include <vector>

#include "platform/dib.h"
#include "tools/mkdata/canvas.h"

struct ScenePoint {
  double x, y;
};

class SceneCanvas {
 public:
  // inkLimit: how many colour-table entries the scene may fill from 0 (64 for a band picture).
  SceneCanvas(int width, int height, int inkLimit);

  // The entry holding the colour 0xRRGGBB, added when new; throws when the limit is reached.
  uint8_t Ink(uint32_t rgb);
  // How many colour-table entries the scene has filled.
  int InkCount() const { return inkCount_; }
  int Width() const { return dib_.Width(); }
  int Height() const { return dib_.AbsHeight(); }
  uint8_t At(int x, int y) const { return dib_.Row(y)[x]; }
  TDib& Dib() { return dib_; }

  void Plot(int x, int y, uint8_t ink);
  void Fill(uint8_t ink);
  // The box x0 <= x < x1, y0 <= y < y1, clipped.
  void Box(int x0, int y0, int x1, int y1, uint8_t ink);
  // Every pixel whose centre lies inside the polygon (even-odd rule).
  void Polygon(const std::vector<ScenePoint>& points, uint8_t ink);
  void Ellipse(double cx, double cy, double rx, double ry, uint8_t ink);
  // A straight stroke of the given width with round ends.
  void Stroke(double x0, double y0, double x1, double y1, double width, uint8_t ink);
  // Horizontal bands of equal height from y0 to y1, one per ink, top to bottom: the stepped
  // shading of a sky or a sea.
  void Bands(int y0, int y1, const std::vector<uint8_t>& inks);
  // Fills everything below a wavy ridge line around baseY, rising and falling by up to amplitude.
  void Ridge(double baseY, double amplitude, double wavelength, uint32_t seed, uint8_t ink);

 private:
  TDib dib_;
  Canvas canvas_{dib_};
  int inkLimit_;
  int inkCount_ = 0;
};

// A small deterministic generator: the same scene always gives the same bytes.
class SceneRandom {
 public:
  explicit SceneRandom(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  // 0 <= value < 1.
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }
  double Between(double low, double high) { return low + (high - low) * Next(); }

 private:
  uint32_t state_;
};
