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
  std::array<uint8_t, 3> top = {NoProvince, NoProvince, NoProvince};
  for (uint8_t u = 0; u < ProvinceCount; ++u) {
    // A province goes after every one of the top at least as large, so equals keep their id order.
    std::size_t at = top.size();
    while (at > 0 && (top[at - 1] == NoProvince || value[u] > value[top[at - 1]])) --at;
    if (at == top.size()) continue;
    std::copy_backward(top.begin() + at, top.end() - 1, top.end());
    top[at] = u;
  }
  return top;
}
