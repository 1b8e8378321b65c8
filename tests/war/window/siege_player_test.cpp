// The player's choices in his siege: the defenders' retreat and the besieger's method, each in its
// dialog, with the battle's steps held only when they ran.
#include "war/siege/siege_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "war/siege/siege.h"
#include "war/siege/siege_groups.h"
#include "war/window/battle_step_dialogs.h"
#include "war/window/battle_window.h"

namespace {

class SiegePlayer : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
    AddCorps(Defender, 70, BattleCastleId, {{DefenderHead, 20}, {211, 20}});
    AddCorps(Defender, 71, BattleCastleId, {{212, 20}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 300}, {101, 300}, {102, 300}, {103, 300}});
    March(64);
    Ui.computerFightsPlayerBattles = 0;
  }
  void TearDown() override { Ui.computerFightsPlayerBattles = 1; }
  // Answers the next modal run with the dialog's buttons, noting whether the battle was paused.
  void Answer(int resourceId, std::vector<int> buttons) {
    modals.Then([this, resourceId, buttons](ModalRun& run) {
      EXPECT_EQ(run.resourceId, resourceId);
      if (BattleClient* battle = BattleClient::Active()) pausedInside = !battle->Command().IsState(2);
      for (int id : buttons) static_cast<TDialog&>(run.window).PressButton(id);
      if (run.window.IsWindowVisible()) run.window.EvCommand(IDCANCEL);
    });
  }
  bool pausedInside = false;
};

TEST_F(SiegePlayer, TheDefendingPlayerMarksHisRetreatInTheDialog) {
  Game.playerHouse = Defender;
  SetUpBattle(ViewPlayerDefends);
  Answer(DialogRetreat, {102, 104});
  ChooseHoldOrRetreat();
  EXPECT_TRUE(modals.AllUsed());
  EXPECT_EQ(BattleWork.holdOrRetreat[0], DefenderHolds);
  EXPECT_EQ(BattleWork.holdOrRetreat[1], DefenderRetreats);
  EXPECT_FALSE(HasLeader(DefenderSide(), 1)) << "the marked corps has left the castle";
}

TEST_F(SiegePlayer, TheBesiegingPlayerChoosesHisMethodOrNone) {
  Game.playerHouse = Attacker;
  SetUpBattle(ViewPlayerAttacks);
  Houses[Attacker].money = 5000;
  Answer(DialogSiegeCommand, {102});
  ChooseSiegeMethod();
  EXPECT_EQ(BattleWork.siegeMethod, SiegeEncircle);
  Answer(DialogSiegeCommand, {});
  ChooseSiegeMethod();
  EXPECT_EQ(BattleWork.siegeMethod, SiegeNoMethod) << "closed without a button";
}

// A dialog opened while the orders keep the steps paused must leave them paused; one opened from a
// running step holds them meanwhile and lets them run again after.
TEST_F(SiegePlayer, TheDialogResumesOnlyWhatItPaused) {
  Game.playerHouse = Attacker;
  SetUpBattle(ViewPlayerAttacks);
  BattlePalette palette(&Client(), "合戦");
  palette.Create();
  palette.Client().KillTimer(1);
  GxCommand& steps = palette.Client().Command();
  ASSERT_EQ(BattleClient::Active(), &palette.Client());

  Answer(DialogSiegeCommand, {101});
  PlayerSiegeMethod();
  EXPECT_TRUE(pausedInside);
  EXPECT_TRUE(steps.IsState(2)) << "running again";

  steps.Pause();
  Answer(DialogSiegeCommand, {101});
  PlayerSiegeMethod();
  EXPECT_TRUE(steps.IsState(1)) << "still paused, as the orders left it";
}

}  // namespace
