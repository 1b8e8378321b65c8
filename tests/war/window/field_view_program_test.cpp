// The player's field battle as the program fights it in the first scenario: his strongest corps
// attacks a neighbour's castle, the defenders come out, and he forms, deploys and orders by clicks;
// the window system's close of the battle frame meanwhile changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/main_steps.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "support/battle_driver.h"
#include "support/battle_orders.h"
#include "support/close_requests.h"
#include "support/game_app.h"
#include "support/generated_save.h"
#include "support/turn_rows.h"
#include "war/field/field_trace.h"
#include "war/window/battle_window.h"

namespace {

class PlayersFieldBattleThroughTheWindow : public GameAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [] { return FirstLivingHouse(); }));
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      if (field.Answer(run)) return;
      if (run.caption == "合戦") {
        framesShown.push_back(run.window.IsWindowVisible());
        return;
      }
      run.window.CloseWindow(IDOK);
    });
    ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
    ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == LastIndependentsStep; })) << Seasons().problem();
  }
  // The corps of the player's head marches on the castle of the neighbour that borders it, both
  // sides at full strength, so that the defenders, as strong as the attack, come out to meet it;
  // the season is played to its end checks through the battle window. The castle attacked,
  // NoCastle when none borders his.
  uint16_t FightTheNeighbour() {
    const AttackOrder neighbour = FindAttack(true);
    if (neighbour.corps == NoCorps) return NoCastle;
    const uint16_t own = Generals[Houses[Game.playerHouse].headGeneral].corps;
    const uint16_t target = Corps[neighbour.corps].castle;
    for (uint16_t corps : {own, Castles[target].garrison[0], Castles[target].garrison[1], Castles[target].garrison[2]})
      if (corps != NoCorps)
        for (uint16_t g : Corps[corps].members)
          if (g != NoGeneral) Generals[g].soldiers = Game.soldierCap;
    GiveOnlyOrder({own, target});
    Ui.computerFightsPlayerBattles = 0;
    RuntimeSrand(5);
    EXPECT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == MainStep::EndChecks; })) << Seasons().problem();
    Ui.computerFightsPlayerBattles = 1;
    return target;
  }

  BattleDriver field;
  std::vector<bool> framesShown;
};

TEST_F(PlayersFieldBattleThroughTheWindow, ThePlayerAttacksAndTheDefendersComeOut) {
  ASSERT_NE(FightTheNeighbour(), NoCastle);
  const int16_t result = BattleWork.result;
  EXPECT_EQ(field.formations, 1) << "the defenders came out and the player formed";
  EXPECT_EQ(BattleWork.sides[0].formation, 0) << "横陣";
  EXPECT_GE(field.halfRounds, 1) << "result " << result;
  EXPECT_GE(field.attacks + field.forwards, 1) << "orders given by clicks";
  EXPECT_EQ(BattleClient::Active(), nullptr);
  EXPECT_EQ(Ui.inputEnabled, 1);
  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == MilitaryHead; })) << Seasons().problem();
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

// The window system's close of the battle frame, asked while the battle waits on the player's
// orders, leaves the frame shown and the battle to its end: the orders go on, the field battle
// ends as fought, the attackers leave the castle and the season goes on.
TEST_F(PlayersFieldBattleThroughTheWindow, ACloseRequestOnTheBattleFrameMidOrdersChangesNothing) {
  FieldTraceCounts counts;
  FieldTrace = &counts;
  CloseRequests closes;
  const uint16_t target = FightTheNeighbour();
  FieldTrace = nullptr;
  ASSERT_NE(target, NoCastle);
  EXPECT_TRUE(closes.sent) << "the battle waited on the player's orders with its frame shown";
  EXPECT_TRUE(closes.stillShown);
  EXPECT_GE(field.halfRounds, 1);
  int64_t decided = 0;
  for (std::size_t r = 2; r < counts.results.size(); ++r) decided += counts.results[r];
  EXPECT_EQ(decided, 1) << "the field battle was fought to a withdrawal or a rout";
  EXPECT_EQ(BattleClient::Active(), nullptr) << "the battle ended";
  for (uint16_t slot : Castles[target].attackers) EXPECT_EQ(slot, NoCorps);
  EXPECT_EQ(Ui.inputEnabled, 1);
  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == MilitaryHead; })) << Seasons().problem();
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

}  // namespace
