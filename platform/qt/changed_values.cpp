#include "platform/qt/changed_values.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int Block = 16;

#if defined(__x86_64__)
__attribute__((target("avx2"))) void ConvertChangedByGather(const uint8_t* now, uint8_t* shown, QRgb* to, int left,
                                                            int right, const std::array<QRgb, 256>& colours) {
  const auto* table = reinterpret_cast<const int*>(colours.data());
  int x = left;
  for (; x + Block <= right; x += Block) {
    const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + x));
    const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shown + x));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(values, was)) == 0xFFFF) continue;
    const __m256i first = _mm256_i32gather_epi32(table, _mm256_cvtepu8_epi32(values), 4);
    const __m256i second = _mm256_i32gather_epi32(table, _mm256_cvtepu8_epi32(_mm_srli_si128(values, 8)), 4);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), first);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x + 8), second);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(shown + x), values);
  }
  ConvertValues(now + x, to + x, right - x, colours);
  std::memcpy(shown + x, now + x, static_cast<size_t>(right - x));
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
  int x = left;
  for (; x + Block <= right; x += Block) {
    if (std::memcmp(now + x, shown + x, Block) == 0) continue;
    ConvertValues(now + x, to + x, Block, colours);
    std::memcpy(shown + x, now + x, Block);
  }
  ConvertValues(now + x, to + x, right - x, colours);
  std::memcpy(shown + x, now + x, static_cast<size_t>(right - x));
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
