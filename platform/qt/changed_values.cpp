#include "platform/qt/changed_values.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int Block = 16;

// A part shorter than a block, value by value.
void ConvertChangedShort(const uint8_t* now, uint8_t* shown, QRgb* to, int left, int right,
                         const std::array<QRgb, 256>& colours) {
  for (int x = left; x < right; ++x)
    if (now[x] != shown[x]) {
      to[x] = colours[now[x]];
      shown[x] = now[x];
    }
}

// A part of at least a block is walked a block at a time and ends on a block laid over its last
// values: whatever that block looks at again is shown already, so converting it again changes
// nothing. This is one block of it, the plain way.
inline void ConvertBlockIfChanged(const uint8_t* now, uint8_t* shown, QRgb* to, int x,
                                  const std::array<QRgb, 256>& colours) {
  if (std::memcmp(now + x, shown + x, Block) == 0) return;
  ConvertValues(now + x, to + x, Block, colours);
  std::memcpy(shown + x, now + x, Block);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline void GatherSixteen(__m128i values, QRgb* to, const int* table) {
  const __m256i first = _mm256_i32gather_epi32(table, _mm256_cvtepu8_epi32(values), 4);
  const __m256i second = _mm256_i32gather_epi32(table, _mm256_cvtepu8_epi32(_mm_srli_si128(values, 8)), 4);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), first);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8), second);
}

__attribute__((target("avx2"))) inline void GatherBlockIfChanged(const uint8_t* now, uint8_t* shown, QRgb* to, int x,
                                                                 const int* table) {
  const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + x));
  const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown + x));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(values, was)) == 0xFFFF) return;
  GatherSixteen(values, to + x, table);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(shown + x), values);
}

// Two blocks looked at in one: most of a row's blocks are unchanged.
__attribute__((target("avx2"))) void ConvertChangedByGather(const uint8_t* now, uint8_t* shown, QRgb* to, int left,
                                                            int right, const std::array<QRgb, 256>& colours) {
  if (right - left < Block) return ConvertChangedShort(now, shown, to, left, right, colours);
  const auto* table = reinterpret_cast<const int*>(colours.data());
  int x = left;
  for (; x + 2 * Block <= right; x += 2 * Block) {
    const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(now + x));
    const __m256i was = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shown + x));
    const auto same = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(values, was)));
    if (same == 0xFFFFFFFFu) continue;
    if ((same & 0xFFFFu) != 0xFFFFu) GatherSixteen(_mm256_castsi256_si128(values), to + x, table);
    if ((same >> 16) != 0xFFFFu) GatherSixteen(_mm256_extracti128_si256(values, 1), to + x + Block, table);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(shown + x), values);
  }
  if (x + Block <= right) {
    GatherBlockIfChanged(now, shown, to, x, table);
    x += Block;
  }
  if (x < right) GatherBlockIfChanged(now, shown, to, right - Block, table);
}
#endif

}  // namespace

// Unrolled, since the loop's own counting would cost as much as the look-up.
void ConvertValues(const uint8_t* from, QRgb* to, int count, const std::array<QRgb, 256>& colours) {
#pragma GCC unroll 8
  for (int i = 0; i < count; ++i) to[i] = colours[from[i]];
}

void ConvertChangedPlain(const uint8_t* now, uint8_t* shown, QRgb* to, int left, int right,
                         const std::array<QRgb, 256>& colours) {
  if (right - left < Block) return ConvertChangedShort(now, shown, to, left, right, colours);
  int x = left;
  for (; x + Block <= right; x += Block) ConvertBlockIfChanged(now, shown, to, x, colours);
  if (x < right) ConvertBlockIfChanged(now, shown, to, right - Block, colours);
}

ConvertChangedValues ConvertChangedGathering() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return ConvertChangedByGather;
#endif
  return nullptr;
}

ConvertChangedValues ConvertChangedFastest() {
  static const ConvertChangedValues fastest =
      ConvertChangedGathering() ? ConvertChangedGathering() : ConvertChangedPlain;
  return fastest;
}
