#pragma once
// The data builder's own random numbers: a fixed sequence for a fixed seed, so the same sources
// always give the same bytes.

#include <cstdint>
#include <string>

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}
  // A seed made from a text, such as a scenario's folder name.
  explicit SeededRandom(const std::string& text) : state_(0x9E3779B97F4A7C15ull) {
    for (unsigned char c : text) state_ = (state_ ^ c) * 0x100000001B3ull;
  }

  uint64_t Next() {
    // SplitMix64.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1; 0 when n is 0.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // lo to hi inclusive.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

 private:
  uint64_t state_;
};
