// The computer houses' operations turns and the independents' phase in the running program: a
// saved game of the first scenario at 上級, played from its politics phase to the next season's
// military phase, the player's turns ended by 終了.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/event_access.h"
#include "model/game_state.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "strategy/turns/living_houses.h"
#include "support/game_app.h"
#include "support/generated_save.h"
#include "support/turn_rows.h"

namespace {

constexpr uint32_t OperationsTurn = 0x07010000;
constexpr uint32_t IndependentsGrowth = 0x08010000;
constexpr uint16_t HouseCorpsEnd = 320;

bool Shows(const char* text) { return std::string(LastMessage.text).find(text) != std::string::npos; }

class OperationsAndIndependentsInPlay : public GameAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [] {
      Game.difficulty = 2;
      return FirstLivingHouse();
    }));
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      if (run.caption == "合戦") return;  // the battle window runs on its own
      if (run.caption != "確認") reports.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
  }
  std::vector<std::string> reports;
};

TEST_F(OperationsAndIndependentsInPlay, HousesOrderAttacksTheIndependentsMoveAndTheNextSeasonStartsClean) {
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  bool thinkingShown = false;
  // To the first highlight of the independents' growth, with its message on the line.
  ASSERT_TRUE(Seasons().RunUntil(
      [&] {
        const uint32_t step = CurrentStep();
        if (step == OperationsTurn && Game.actingHouse != Game.playerHouse && Shows("家の作戦思考中"))
          thinkingShown = true;
        return step == StepPlayEvents && Game.phase == 5 && Shows("独立勢力思考中");
      },
      2'000'000))
      << Seasons().problem();
  EXPECT_TRUE(thinkingShown) << "a computer house's operations turn showed its message";
  Ticks(2);
  PumpWaitingMessages();
  EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("independents_thinking.png")));

  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == LastIndependentsStep; }, 2'000'000))
      << Seasons().problem();
  int orders = 0, independentTargets = 0;
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (h == Game.playerHouse || !IsLivingHouse(h)) continue;
    EXPECT_EQ(Houses[h].aiOpsCp, 0) << int(h);
    EXPECT_EQ(uint32_t{Houses[h].aiOpsMoney}, 0u) << int(h);
    for (uint16_t c : Houses[h].corpsList) orders += c < CorpsCount && Corps[c].targetCastle != NoCastle;
  }
  for (uint16_t c = HouseCorpsEnd; c < CorpsCount; ++c)
    independentTargets += Corps[c].members[0] != NoGeneral && Corps[c].targetCastle != NoCastle;
  EXPECT_GT(orders, 0) << "computer houses ordered attacks";
  EXPECT_GT(independentTargets, 0) << "independents chose targets in autumn or at 上級";
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});

  // The battles carry the orders out; the next season begins with none.
  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == MilitaryHead; }, 2'000'000)) << Seasons().problem();
  for (const CorpsRecord& corps : Corps) {
    if (corps.members[0] == NoGeneral) continue;
    EXPECT_EQ(corps.targetCastle, NoCastle);
    EXPECT_EQ(corps.flags & CorpsFlag::Acted, 0);
  }
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
}

}  // namespace
