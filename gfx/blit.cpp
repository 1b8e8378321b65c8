#include "gfx/blit.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "platform/dib.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The rows a copy goes through: the first of each side, the step to the next, their width and count.
struct Rows {
  uint8_t* to;
  ptrdiff_t toStep;
  const uint8_t* from;
  ptrdiff_t fromStep;
  int width;
  int count;
};

// A keyed copy of the rows; true when it changed a byte.
bool CopyRowsKeyed(const Rows& rows, uint8_t key) {
  const Block keys = Block{} + key;
  Block changed{};
  for (int r = 0; r < rows.count; ++r)
    CopyRowKeyed(rows.to + r * rows.toStep, rows.from + r * rows.fromStep, rows.width, keys, changed);
  return AnyByteSet(changed);
}

#if defined(__x86_64__)
// The same two blocks at a time where the processor has AVX2, each row ending on a pair laid over
// its last bytes; rows narrower than a pair as above.
__attribute__((target("avx2"))) inline void CopyBlockPairKeyed(uint8_t* to, const uint8_t* from, __m256i keys,
                                                               __m256i& changed) {
  const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
  const __m256i dest = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
  const __m256i result = _mm256_blendv_epi8(source, dest, _mm256_cmpeq_epi8(source, keys));
  changed = _mm256_or_si256(changed, _mm256_xor_si256(result, dest));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), result);
}

__attribute__((target("avx2"))) bool CopyRowsKeyedWide(const Rows& rows, uint8_t key) {
  constexpr int PairBytes = 2 * BlockBytes;
  if (rows.width < PairBytes) return CopyRowsKeyed(rows, key);
  const __m256i keys = _mm256_set1_epi8(static_cast<char>(key));
  __m256i changed = _mm256_setzero_si256();
  const int lastPair = rows.width - PairBytes;
  for (int r = 0; r < rows.count; ++r) {
    uint8_t* to = rows.to + r * rows.toStep;
    const uint8_t* from = rows.from + r * rows.fromStep;
    for (int i = 0; i < lastPair; i += PairBytes) CopyBlockPairKeyed(to + i, from + i, keys, changed);
    CopyBlockPairKeyed(to + lastPair, from + lastPair, keys, changed);
  }
  return !_mm256_testz_si256(changed, changed);
}
#endif

// A keyed copy of the rows the widest way this processor runs.
bool CopyRowsKeyedFastest(const Rows& rows, uint8_t key) {
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) return CopyRowsKeyedWide(rows, key);
#endif
  return CopyRowsKeyed(rows, key);
}

void CopyRows(const Rows& rows) {
  for (int r = 0; r < rows.count; ++r) CopyRow(rows.to + r * rows.toStep, rows.from + r * rows.fromStep, rows.width);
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
  // the block is the source's first h stored rows. The destination is reached through Row() at its
  // first row, so the picture knows it is written.
  const ptrdiff_t srcStride = src.Stride();
  const ptrdiff_t destStride = dest.Stride();
  const Rows rows{dest.Row(top) + left,
                  dest.IsTopDown() ? destStride : -destStride,
                  src.Bits() + (left - x) + (y + h - 1 - top) * srcStride,
                  -srcStride,
                  right - left,
                  bottom - top};
  if (!keyed) {
    CopyRows(rows);
    return true;
  }
  return CopyRowsKeyedFastest(rows, key);
}
