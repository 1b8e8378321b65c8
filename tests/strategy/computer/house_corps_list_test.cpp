// The corps list as the thinking takes it: every used entry in list order, wherever the free
// entries fall, and nothing from a slot that holds no valid corps.

#include "strategy/computer/house_corps_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/world_tables.h"

namespace {

struct CorpsListCase {
  const char* name;
  std::vector<std::pair<int, uint16_t>> entries;  // slot, value
  std::vector<uint16_t> expected;
};

TEST(HouseCorpsList, TakesTheUsedEntriesInListOrder) {
  const CorpsListCase cases[] = {
      {"empty", {}, {}},
      {"first and last slot", {{0, 70}, {63, 71}}, {70, 71}},
      {"one in each run of four", {{3, 80}, {4, 81}, {9, 82}, {62, 83}}, {80, 81, 82, 83}},
      {"a full run", {{8, 90}, {9, 91}, {10, 92}, {11, 93}}, {90, 91, 92, 93}},
      {"one in each block of sixteen", {{15, 84}, {16, 85}, {40, 86}, {48, 87}}, {84, 85, 86, 87}},
      // Out-of-range ids are not corps: a run holding only those still yields nothing.
      {"ids out of range", {{12, CorpsCount}, {13, 0xFFFE}, {20, 5}, {21, CorpsCount - 1}}, {5, CorpsCount - 1}},
  };
  HouseRecord& house = Houses[2];
  const HouseRecord kept = house;
  for (const CorpsListCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(house.corpsList), std::end(house.corpsList), NoCorps);
    for (auto [slot, value] : c.entries) house.corpsList[slot] = value;
    const HouseCorpsList list(2);
    EXPECT_EQ(std::vector<uint16_t>(list.begin(), list.end()), c.expected);
  }
  std::vector<uint16_t> every(CorpsListSlots);
  for (std::size_t i = 0; i < CorpsListSlots; ++i) house.corpsList[i] = every[i] = static_cast<uint16_t>(100 + i);
  const HouseCorpsList full(2);
  EXPECT_EQ(std::vector<uint16_t>(full.begin(), full.end()), every) << "every slot used";
  EXPECT_EQ(HouseCorpsList(HouseCount).size(), 0u);
  house = kept;
}

// Taken again after any one entry changes, whatever wrote it, the list follows the change.
TEST(HouseCorpsList, FollowsAChangeOfAnyEntry) {
  HouseRecord& house = Houses[2];
  const HouseRecord kept = house;
  std::fill(std::begin(house.corpsList), std::end(house.corpsList), NoCorps);
  house.corpsList[5] = 70;
  const auto listed = [] {
    const HouseCorpsList list(2);
    return std::vector<uint16_t>(list.begin(), list.end());
  };
  ASSERT_EQ(listed(), std::vector<uint16_t>{70});
  for (std::size_t slot = 0; slot < CorpsListSlots; ++slot) {
    if (slot == 5) continue;
    SCOPED_TRACE(slot);
    house.corpsList[slot] = 80;
    EXPECT_EQ(listed(), slot < 5 ? std::vector<uint16_t>({80, 70}) : std::vector<uint16_t>({70, 80}));
    house.corpsList[slot] = NoCorps;
    EXPECT_EQ(listed(), std::vector<uint16_t>{70});
  }
  house = kept;
}

}  // namespace
