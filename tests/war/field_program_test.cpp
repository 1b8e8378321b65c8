// Field battles in the whole program: the defenders come out and the battle window, unseen, fights
// the field battle to its end, for the computer's houses and, with the switch off, the player's,
// whose frame the window system cannot close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_invariants.h"
#include "support/battle_driver.h"
#include "support/game_app.h"
#include "support/table_snapshot.h"
#include "support/tiny_world.h"
#include "war/battle_window.h"
#include "war/close_requests.h"
#include "war/field_check.h"
#include "war/field_trace.h"
#include "war/siege_world.h"

namespace {

class FieldProgram : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
    Game.flowGame = 1;
    Game.playerHouse = 4;
    modals.Always([this](ModalRun& run) {
      if (driver.Answer(run)) return;
      captions.push_back(run.caption);
      if (run.window.IsWindowVisible()) ++visible;
    });
    FieldTrace = &counts;
  }
  void TearDown() override {
    FieldTrace = nullptr;
    Ui.computerFightsPlayerBattles = 1;
    GameAppTest::TearDown();
  }
  // Defenders much stronger than the attackers: they always come out. House 2's head serves away
  // from the battle, in the player's band when house 2 is the player's.
  void StrongDefenders() {
    Castles[8].ownerHouse = Defender;
    AddCorps(Defender, Game.playerHouse == Defender ? 15 : 75, 8, {{DefenderHead, 10, 0, 1}});
    AddCorps(Defender, 70, BattleCastleId, {{210, 200, 20}, {211, 200}, {212, 200}, {213, 200}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 60, 0, 1}, {101, 60, 30}});
    March(64);
  }
  int64_t FieldBattles() const {
    int64_t n = 0;
    for (int64_t r : counts.results) n += r;
    return n;
  }

  FieldTraceCounts counts;
  BattleDriver driver;  // the player's palettes and orders
  std::vector<std::string> captions;
  int visible = 0;
};

TEST_F(FieldProgram, TheComputersDefendersComeOutAndFightInOneUnseenTick) {
  StrongDefenders();
  Client().OpenBattle(BattleCastleId);
  EXPECT_EQ(captions, std::vector<std::string>{"合戦"});
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(BattleWork.viewMode, ViewNoHumanSide);
  EXPECT_EQ(FieldBattles(), 1);
  for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
  EXPECT_EQ(TakeFieldWorkProblems(), std::vector<std::string>{});
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

TEST_F(FieldProgram, WithTheSwitchOffThePlayerCommandsHisFieldBattleThroughTheWindow) {
  Ui.computerFightsPlayerBattles = 0;
  Game.playerHouse = Defender;
  StrongDefenders();
  Client().OpenBattle(BattleCastleId);
  EXPECT_EQ(captions.front(), "合戦");
  EXPECT_EQ(BattleWork.viewMode, ViewPlayerDefends);
  EXPECT_EQ(FieldBattles(), 1);
  EXPECT_EQ(driver.formations, 1) << "his formation palette";
  EXPECT_GE(driver.halfRounds, 1) << "his orders by clicks";
  EXPECT_GT(counts.orders[3], 0) << "both sides were ordered forward";
  for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
  EXPECT_EQ(TakeFieldWorkProblems(), std::vector<std::string>{});
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

// The same battle from the same world and seed, fought once untouched and once with the close
// requests mid-orders, ends alike: the soldiers the set-up moved into the units all went back to
// the generals or fell as the battle decided, and the attackers left the castle.
TEST_F(FieldProgram, ACloseRequestOnThePlayersBattleFrameMidOrdersChangesNothing) {
  Ui.computerFightsPlayerBattles = 0;
  Game.playerHouse = Defender;
  StrongDefenders();
  Frame().Show(true);
  const auto start = std::make_unique<TableSnapshot>();
  Seed(11);
  Client().OpenBattle(BattleCastleId);
  const auto untouched = std::make_unique<TableSnapshot>();
  const int halfRounds = driver.halfRounds;

  start->Restore();
  Seed(11);
  CloseRequests closes;
  Client().OpenBattle(BattleCastleId);
  EXPECT_TRUE(closes.sent) << "the battle waited on the player's orders with its frame shown";
  EXPECT_TRUE(closes.stillShown);
  EXPECT_EQ(FieldBattles(), 2);
  EXPECT_EQ(driver.halfRounds, 2 * halfRounds) << "the orders went on to the battle's end";
  EXPECT_TRUE(untouched->Unchanged()) << "the battle ended as the untouched one did";
  for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

}  // namespace
