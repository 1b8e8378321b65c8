#include "gfx/blit.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "platform/dib.h"

namespace {

using Block = uint8_t __attribute__((vector_size(16)));
constexpr int BlockBytes = sizeof(Block);

// The keyed copy of one block: each destination byte takes the source byte unless the source byte
// is the key. What changed is or-ed into changed.
inline void CopyBlockKeyed(uint8_t* to, const uint8_t* from, const Block& keys, Block& changed) {
  Block source, dest;
  std::memcpy(&source, from, sizeof source);
  std::memcpy(&dest, to, sizeof dest);
  const Block keep = reinterpret_cast<Block>(source == keys);
  const Block result = (source & ~keep) | (dest & keep);
  changed |= result ^ dest;
  std::memcpy(to, &result, sizeof result);
}

// One row of a keyed copy, a block at a time without a branch. A row of at least a block ends on a
// block laid over its last bytes: the bytes it copies again are already the copy's, so they stay.
// Rows shorter than a block go byte by byte.
inline void CopyRowKeyed(uint8_t* to, const uint8_t* from, int width, const Block& keys, Block& changed) {
  if (width < BlockBytes) {
    const uint8_t key = keys[0];
    for (int i = 0; i < width; ++i)
      if (from[i] != key) {
        changed[0] |= to[i] ^ from[i];
        to[i] = from[i];
      }
    return;
  }
  for (int i = 0; i + BlockBytes <= width; i += BlockBytes) CopyBlockKeyed(to + i, from + i, keys, changed);
  if (width % BlockBytes != 0) CopyBlockKeyed(to + width - BlockBytes, from + width - BlockBytes, keys, changed);
}

inline void CopyRow(uint8_t* to, const uint8_t* from, int width) {
  const int words = width / 4;
  for (int i = 0; i < words; ++i) std::memcpy(to + 4 * i, from + 4 * i, 4);
  for (int i = 4 * words; i < width; ++i) to[i] = from[i];
}

bool AnyByteSet(const Block& block) {
  uint8_t any = 0;
  for (int lane = 0; lane < BlockBytes; ++lane) any |= block[lane];
  return any != 0;
}

}  // namespace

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

  // Destination row top + r takes the block's row r, which is the source's stored row h - 1 - r:
  // the block is the source's first h stored rows. Each destination row is reached through Row(),
  // so the picture knows every row written.
  const int width = right - left;
  const int srcStride = src.Stride();
  const uint8_t* srcBits = src.Bits() + (left - x);
  const Block keys = Block{} + key;
  Block changed{};
  for (int row = top; row < bottom; ++row) {
    const uint8_t* from = srcBits + static_cast<ptrdiff_t>(y + h - 1 - row) * srcStride;
    uint8_t* to = dest.Row(row) + left;
    if (keyed)
      CopyRowKeyed(to, from, width, keys, changed);
    else
      CopyRow(to, from, width);
  }
  return !keyed || AnyByteSet(changed);
}
