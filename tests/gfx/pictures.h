#pragma once
// Small helpers for the picture tests: pixels by (x, y) from the top, and pictures with known bytes.

#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/dib.h"

inline uint8_t Pixel(const TDib& dib, int x, int y) { return dib.Row(y)[x]; }

// Every byte of the stored rows, padding included, set to value.
inline void FillBytes(TDib& dib, uint8_t value) {
  std::memset(dib.Bits(), value, static_cast<size_t>(dib.Stride()) * dib.AbsHeight());
}

// Every pixel set by a rule of its position.
inline void Paint(TDib& dib, const std::function<uint8_t(int x, int y)>& rule) {
  for (int y = 0; y < dib.AbsHeight(); ++y)
    for (int x = 0; x < dib.Width(); ++x) dib.Row(y)[x] = rule(x, y);
}

inline RgbQuad Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  RgbQuad c;
  c.red = red;
  c.green = green;
  c.blue = blue;
  return c;
}
