// The goal provinces of a computer house: entries 1-3 mixed from the seed, the home left alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "strategy/season/season_update.h"

namespace {

std::vector<int> Goals(uint8_t house) {
  const uint8_t* g = Houses[house].aiProvinces;
  return {g[0], g[1], g[2], g[3]};
}

TEST(GoalProvinces, EntriesOneToThreeAreMixedFromTheSeedAndTheHomeStays) {
  const uint8_t start[4] = {10, 11, 12, 13};
  std::copy(start, start + 4, Houses[7].aiProvinces);
  // Seed 1 draws 346, 130 and 10982 first: swaps with entries 1, 1 and 2.
  RuntimeSrand(1);
  season::ShuffleGoalProvinces(7);
  EXPECT_EQ(Goals(7), (std::vector<int>{10, 12, 13, 11}));
  for (uint32_t seed = 2; seed < 40; ++seed) {
    std::copy(start, start + 4, Houses[7].aiProvinces);
    RuntimeSrand(seed);
    season::ShuffleGoalProvinces(7);
    std::vector<int> goals = Goals(7);
    EXPECT_EQ(goals[0], 10) << "seed " << seed;
    std::sort(goals.begin(), goals.end());
    EXPECT_EQ(goals, (std::vector<int>{10, 11, 12, 13})) << "seed " << seed;
  }
}

}  // namespace
