#include "strategy/province_ranking.h"

#include <algorithm>

#include "model/world_tables.h"

uint8_t NextLargest(const int* value, bool* taken) {
  uint8_t best = NoProvince;
  for (uint8_t u = 0; u < ProvinceCount; ++u)
    if (!taken[u] && (best == NoProvince || value[u] > value[best])) best = u;
  taken[best] = true;
  return best;
}

std::array<uint8_t, 3> LargestThree(const int* value) {
  static_assert(ProvinceCount >= 3);
  const auto larger = [value](uint8_t a, uint8_t b) { return value[a] > value[b]; };
  std::array<uint8_t, 3> top{};
  std::size_t filled = 0;
  // Once the top is full, a province must beat its last value, kept at hand: most provinces do not.
  int last = 0;
  for (uint8_t u = 0; u < ProvinceCount; ++u) {
    if (filled == top.size() && value[u] <= last) continue;
    // A province goes after every one of the top at least as large, so equals keep their id order.
    std::size_t at = filled < top.size() ? filled++ : top.size() - 1;
    for (; at > 0 && larger(u, top[at - 1]); --at) top[at] = top[at - 1];
    top[at] = u;
    last = value[top.back()];
  }
  return top;
}
