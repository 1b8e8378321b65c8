#pragma once
// The 64-bit FNV-1a digest the recorded plays are checked by: Fnv1a(FnvStart, ...) digests a run of
// bytes, and a digest fed on with more bytes chains them.

#include <cstddef>
#include <cstdint>

constexpr uint64_t FnvStart = 0xcbf29ce484222325ull;

inline uint64_t Fnv1a(uint64_t hash, const uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}
