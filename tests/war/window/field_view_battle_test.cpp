// A field battle of the player's fought through the battle window: his formation and deployment
// by clicks, then each half-round an order by clicks and 命令終了 by a right click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/battle_driver.h"
#include "support/game_app.h"
#include "support/tiny_houses.h"
#include "support/tiny_world.h"
#include "ui/inform.h"
#include "war/battle/battle_steps.h"
#include "war/field/field_check.h"
#include "war/window/battle_window.h"

namespace {

// Oda's corps 64 (the player's) stands before Takeda's castle 6, whose corps comes out to meet it.
class PlayersFieldBattle : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    Arrange();
    modals.Always([this](ModalRun& run) {
      if (dynamic_cast<WaitWindow*>(&run.window) && BattleWork.awaitingOrders) {  // a strike's wait
        waitPanels.push_back(BattleClient::Active()->PanelKind());
        run.window.CloseWindow(IDOK);
        return;
      }
      if (driver.Answer(run)) return;
      if (run.caption == "合戦") return;
      others.push_back(run.caption + ":" + run.text);
      run.window.CloseWindow(IDOK);
    });
  }
  void TearDown() override { Ui.computerFightsPlayerBattles = 1; }
  void Arrange() {
    BuildTinyWorld(1560, 2);
    Castles[6].attackers[0] = 64;
    Castles[2].garrison[0] = NoCorps;
    for (uint16_t g : {10, 11}) Generals[g].soldiers = 40;
    Generals[20].soldiers = 120;
    Generals[20].military = Generals[10].military = Generals[11].military = 60;
    BattleWork.castle = 6;
    Game.playerHouse = Oda;
    Ui.computerFightsPlayerBattles = 0;
  }
  uint32_t RunBattle() {
    Client().KillTimer(1);
    BattlePalette palette(&Client(), "合戦");
    palette.Execute();
    return palette.Client().Command().StepCode();
  }
  BattleDriver driver;
  std::vector<std::string> others;
  std::vector<int> waitPanels;  // the centre panel's kind during each wait on the field
};

TEST_F(PlayersFieldBattle, ThePlayerFormsDeploysAndOrdersEachHalfRound) {
  TakeFieldWorkProblems();
  const uint32_t last = RunBattle();
  EXPECT_EQ(last, BattleStep::End) << "the battle ran to its end";
  EXPECT_EQ(driver.formations, 1);
  EXPECT_EQ(BattleWork.sides[0].formation, 0) << "横陣";
  EXPECT_GE(driver.halfRounds, 1);
  EXPECT_GE(driver.attacks, 1) << "攻撃 with a target click";
  EXPECT_EQ(BattleWork.awaitingOrders, 0);
  EXPECT_TRUE(TakeFieldWorkProblems().empty());
  EXPECT_NE(BattleWork.result, ResultFieldBattle);
}

// With the battle pictures on, each of the player's strikes is shown in the centre panel for two
// waits, before and after its losses; with them off nothing waits, and the battle is the same.
TEST_F(PlayersFieldBattle, TheBattlePicturesShowEachStrikeAndChangeNothingElse) {
  Game.battleAnim = 0;
  RuntimeSrand(1234);
  RunBattle();
  EXPECT_TRUE(waitPanels.empty());
  const int16_t plainResult = BattleWork.result;
  const int plainAttacks = driver.attacks;

  Arrange();
  Game.battleAnim = 1;
  RuntimeSrand(1234);
  RunBattle();
  EXPECT_EQ(BattleWork.result, plainResult);
  EXPECT_EQ(driver.attacks, 2 * plainAttacks) << "the driver counts both runs";
  ASSERT_EQ(waitPanels.size(), 2u * plainAttacks);
  for (int kind : waitPanels) EXPECT_EQ(kind, 0) << "an attack's picture";
  EXPECT_EQ(BattleClient::Active(), nullptr) << "the window is gone";
}

}  // namespace
