// The one-pass top three against the one-at-a-time ranking it stands for, on values with many ties,
// negative values and the largest values last.

#include "strategy/computer/province_ranking.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "model/world_tables.h"

namespace {

std::array<uint8_t, 3> ThreeOneByOne(const int* value) {
  bool taken[ProvinceCount] = {};
  return {NextLargest(value, taken), NextLargest(value, taken), NextLargest(value, taken)};
}

TEST(ProvinceRanking, LargestThreeIsTheFirstThreeTakenOneByOne) {
  int value[ProvinceCount] = {};
  EXPECT_EQ(LargestThree(value), (std::array<uint8_t, 3>{0, 1, 2}));  // all equal: the lowest ids

  for (std::size_t u = 0; u < ProvinceCount; ++u) value[u] = static_cast<int>(u);
  EXPECT_EQ(LargestThree(value), (std::array<uint8_t, 3>{ProvinceCount - 1, ProvinceCount - 2, ProvinceCount - 3}));

  std::mt19937 draw(7);
  for (int spread : {1, 2, 3, 10, 1000}) {
    for (int round = 0; round < 200; ++round) {
      for (int& v : value) v = static_cast<int>(draw() % spread) - spread / 3;
      ASSERT_EQ(LargestThree(value), ThreeOneByOne(value)) << "spread " << spread << " round " << round;
    }
  }
}

}  // namespace
