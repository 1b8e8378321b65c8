#include "strategy/computer/province_ranking.h"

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
  std::array<uint8_t, 3> top{};
  // A province goes after every one of the top at least as large, so equals keep their id order.
  const auto insert = [&](uint8_t u, std::size_t at) {
    for (; at > 0 && value[u] > value[top[at - 1]]; --at) top[at] = top[at - 1];
    top[at] = u;
  };
  for (uint8_t u = 0; u < top.size(); ++u) insert(u, u);
  // Once the top is full, a province must beat its last value, kept at hand: most provinces do not.
  int last = value[top.back()];
  for (uint8_t u = top.size(); u < ProvinceCount; ++u) {
    if (value[u] <= last) continue;
    insert(u, top.size() - 1);
    last = value[top.back()];
  }
  return top;
}
