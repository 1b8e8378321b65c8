// The insertion sort the thinking uses against std::stable_sort, on short lists with many equal keys.

#include "strategy/computer/small_stable_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

TEST(SmallStableSort, OrdersAsStdStableSort) {
  std::mt19937 draw(11);
  const auto byKeyDescending = [](std::pair<int, int> a, std::pair<int, int> b) { return a.first > b.first; };
  for (int size : {0, 1, 2, 3, 5, 8, 20, 64}) {
    for (int round = 0; round < 100; ++round) {
      std::vector<std::pair<int, int>> entries;  // key, original place
      for (int i = 0; i < size; ++i) entries.push_back({static_cast<int>(draw() % 4), i});
      std::vector<std::pair<int, int>> expected = entries;
      std::stable_sort(expected.begin(), expected.end(), byKeyDescending);
      SmallStableSort(entries.begin(), entries.end(), byKeyDescending);
      ASSERT_EQ(entries, expected) << "size " << size << " round " << round;
    }
  }
}

}  // namespace
