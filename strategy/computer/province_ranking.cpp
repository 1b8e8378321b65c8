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

std::array<uint8_t, 3> LargestThree(const int* value, const uint8_t* provinces, std::size_t count) {
  std::array<uint8_t, 3> top;
  top.fill(NoProvince);
  // A province goes after every one of the top at least as large, so equals keep their id order.
  const auto insert = [&](uint8_t u, std::size_t at) {
    for (; at > 0 && value[u] > value[top[at - 1]]; --at) top[at] = top[at - 1];
    top[at] = u;
  };
  const std::size_t first = std::min(count, top.size());
  for (std::size_t i = 0; i < first; ++i) insert(provinces[i], i);
  if (count < top.size()) return top;
  // Once the top is full, a province must beat its last value, kept at hand: most provinces do not.
  int last = value[top.back()];
  for (std::size_t i = top.size(); i < count; ++i) {
    const uint8_t u = provinces[i];
    if (value[u] <= last) continue;
    insert(u, top.size() - 1);
    last = value[top.back()];
  }
  return top;
}

std::array<uint8_t, 3> LargestThree(const int* value) {
  static_assert(ProvinceCount >= 3);
  static const std::array<uint8_t, ProvinceCount> every = [] {
    std::array<uint8_t, ProvinceCount> ids{};
    for (std::size_t u = 0; u < ProvinceCount; ++u) ids[u] = static_cast<uint8_t>(u);
    return ids;
  }();
  return LargestThree(value, every.data(), every.size());
}
