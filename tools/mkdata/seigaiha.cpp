/*
 * Tests the scale centres near the point, lowest row first because the lower scale is in front,
 * and returns the first one that covers it.
 */
#include "tools/mkdata/seigaiha.h"

int SeigaihaDistance2(int x, int y, int step) {
  const int half = step / 2;
  for (int row = y / half + 1; row >= y / half - 1; --row) {
    const int cy = row * half;
    // Each scale is the upper half-disc above its centre.
    if (cy < y) continue;
    const int shift = (row % 2) ? half : 0;
    for (int col = (x - shift) / step - 1; col <= (x - shift) / step + 1; ++col) {
      const int cx = col * step + shift;
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d2 < half * half) return d2;
    }
  }
  return -1;
}
