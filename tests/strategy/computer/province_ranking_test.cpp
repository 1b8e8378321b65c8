// The one-pass top three against the one-at-a-time ranking it stands for, on values with many ties,
// negative values and the largest values last.

#include "strategy/computer/province_ranking.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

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

// Where only the listed provinces have values other than 0 and none is negative, the top three of
// the list give the same provinces of value above 0 as the top three of all, fewer than three
// listed among them.
TEST(ProvinceRanking, TheTopThreeOfAListAreThoseOfAllWhereTheRestIsZero) {
  std::mt19937 draw(11);
  for (std::size_t listed : {0, 1, 2, 3, 5, 12}) {
    for (int round = 0; round < 200; ++round) {
      int value[ProvinceCount] = {};
      std::vector<uint8_t> list;
      for (uint8_t u = 0; u < ProvinceCount && list.size() < listed; ++u)
        if (draw() % 4 == 0) list.push_back(u);
      for (uint8_t u : list) value[u] = static_cast<int>(draw() % 4);
      const auto positive = [&value](std::array<uint8_t, 3> top) {
        std::vector<uint8_t> kept;
        for (uint8_t u : top)
          if (u != NoProvince && value[u] > 0) kept.push_back(u);
        return kept;
      };
      const auto ofList = LargestThree(value, list.data(), list.size());
      ASSERT_EQ(positive(ofList), positive(LargestThree(value))) << "listed " << listed << " round " << round;
      for (std::size_t i = list.size(); i < ofList.size(); ++i) EXPECT_EQ(ofList[i], NoProvince);
    }
  }
}

}  // namespace
