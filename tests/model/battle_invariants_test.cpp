// The checks the battles added to the world's invariants, each broken on its own in the tiny world.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "support/tiny_world.h"

namespace {

// One way to break the world: breakIt changes it, and expected is the full problem list in order,
// so any extra problem fails the case.
struct BrokenCase {
  const char* name;
  std::function<void()> breakIt;
  std::vector<std::string> expected;
};

class BattleInvariants : public ::testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override {
    BuildTinyWorld();
    // Every castle gets level and maximum 5, which makes the level rule's range 1-5 in the
    // messages below.
    for (CastleRecord& c : Castles) c.level = c.levelMax = 5;
  }
};

TEST_P(BattleInvariants, EachBreakIsReportedOnItsOwn) {
  // A clean world first, so every problem seen after breakIt comes from it alone.
  ASSERT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  GetParam().breakIt();
  EXPECT_EQ(WorldInvariantProblems(), GetParam().expected);
}

// Each case appears in the test output under its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleInvariants,
    ::testing::Values(
        BrokenCase{"AttackerLeftBehind",
                   [] { Castles[4].attackers[0] = 64; },
                   {"castle 4: attackers[0] holds corps 64 outside a battle"}},
        BrokenCase{"TwoGarrisons", [] { Castles[3].garrison[0] = 64; }, {"corps 64: in 2 garrison entries"}},
        BrokenCase{"AComputerHousesCorpsInThePlayersBand",
                   [] {
                     // Corps 65 moves to slot 5 with its general, castle garrison and house list
                     // all repointed and the old slot cleared, so only the band rule of house 2 is
                     // broken.
                     Corps[5] = Corps[65];
                     ClearCorps(Corps[65]);
                     Generals[20].corps = 5;
                     Castles[6].garrison[0] = 5;
                     Houses[2].corpsList[0] = 5;
                   },
                   {"corps 5: of house 2 inside the player's band (0-63)"}},
        BrokenCase{"TooManySoldiers", [] { Generals[11].soldiers = 501; }, {"general 11: soldiers 501 above 500"}},
        BrokenCase{"TooManySoldiersWithAGeneralYetToAppear",
                   [] {
                     // A general that has not appeared yet is still held to the 500 limit.
                     Generals[300].appearYear = 70;
                     Generals[300].appearProvince = 0;
                     Generals[300].soldiers = 65329;
                   },
                   {"general 300: soldiers 65329 above 500"}},
        BrokenCase{"GunsAboveSoldiers",
                   [] {
                     // 21 guns exceed min(250, 20) = 20.
                     Generals[11].soldiers = 20;
                     Generals[11].guns = 21;
                   },
                   {"general 11: guns 21 above min(250, soldiers)"}},
        BrokenCase{"LevelAboveItsMaximum", [] { Castles[2].level = 6; }, {"castle 2: level 6 outside 1-5"}},
        BrokenCase{"LevelZero", [] { Castles[2].level = 0; }, {"castle 2: level 0 outside 1-5"}},
        BrokenCase{"TooManyProvisions", [] { Castles[2].provisions = 101; }, {"castle 2: provisions 101 above 100"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
