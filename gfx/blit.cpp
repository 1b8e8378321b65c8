#include "gfx/blit.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "platform/dib.h"

bool BlitDib(TDib& dest, bool keyed, int x, int y, const TDib& src, int w, int h, uint8_t key) {
  if (w == 0) w = src.Width();
  if (h == 0) h = src.AbsHeight();
  assert(w <= src.Width() && h <= src.AbsHeight());
  const int destWidth = dest.Width();
  const int destHeight = dest.AbsHeight();
  if (x >= destWidth || x + w <= 0 || y >= destHeight || y + h <= 0) return false;
  const int left = std::max(x, 0);
  const int right = std::min(x + w, destWidth);
  const int top = std::max(y, 0);
  const int bottom = std::min(y + h, destHeight);
  if (left >= right || top >= bottom) return false;

  // Both pointers start at the lowest visible row; a bottom-up destination then climbs by its
  // stride, a top-down one runs backwards through memory.
  const int srcStride = src.Stride();
  const uint8_t* from = src.Bits() + static_cast<ptrdiff_t>(y + h - bottom) * srcStride + (left - x);
  int destStride = dest.Stride();
  uint8_t* to;
  if (dest.IsTopDown()) {
    to = dest.Bits() + static_cast<ptrdiff_t>(bottom - 1) * destStride + left;
    destStride = -destStride;
  } else {
    to = dest.Bits() + static_cast<ptrdiff_t>(destHeight - bottom) * destStride + left;
  }
  if (keyed) return CopyRowsKeyed(to, right - left, bottom - top, destStride, from, srcStride, key);
  CopyRows(to, right - left, bottom - top, destStride, from, srcStride);
  return true;
}

void CopyRows(uint8_t* dst, int width, int rows, int dstStride, const uint8_t* src, int srcStride) {
  if (width == 0) return;
  const int words = width / 4;
  for (int row = 0; row < rows; ++row) {
    uint8_t* to = dst + static_cast<ptrdiff_t>(row) * dstStride;
    const uint8_t* from = src + static_cast<ptrdiff_t>(row) * srcStride;
    for (int i = 0; i < words; ++i) std::memcpy(to + 4 * i, from + 4 * i, 4);
    for (int i = 4 * words; i < width; ++i) to[i] = from[i];
  }
}

// Sixteen bytes at a time without a branch: each destination byte takes the source byte unless the
// source byte is the key. The last 0-15 bytes of a row go one by one.
bool CopyRowsKeyed(uint8_t* dst, int width, int rows, int dstStride, const uint8_t* src, int srcStride, uint8_t key) {
  using Block = uint8_t __attribute__((vector_size(16)));
  const Block keys = Block{} + key;
  Block changed{};
  uint8_t changedTail = 0;
  for (int row = 0; row < rows; ++row) {
    uint8_t* to = dst + static_cast<ptrdiff_t>(row) * dstStride;
    const uint8_t* from = src + static_cast<ptrdiff_t>(row) * srcStride;
    int i = 0;
    for (; i + 16 <= width; i += 16) {
      Block source, dest;
      std::memcpy(&source, from + i, sizeof source);
      std::memcpy(&dest, to + i, sizeof dest);
      const Block keep = reinterpret_cast<Block>(source == keys);
      const Block result = (source & ~keep) | (dest & keep);
      changed |= result ^ dest;
      std::memcpy(to + i, &result, sizeof result);
    }
    for (; i < width; ++i)
      if (from[i] != key) {
        changedTail |= to[i] ^ from[i];
        to[i] = from[i];
      }
  }
  for (int lane = 0; lane < 16; ++lane) changedTail |= changed[lane];
  return changedTail != 0;
}
