// Whole battles through the battle window, from the set-up to the outcome and the history log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_invariants.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/grab_over.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "ui/inform.h"
#include "war/window/battle_window.h"

namespace {

class SiegeBattle : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
    Game.flowGame = 1;
    Game.playerHouse = 4;  // a house with nothing left
    Houses[3].headGeneral = Houses[3].heirs[0] = 300;
    Castles[30].ownerHouse = 3;
    AddCorps(3, 67, 30, {{300, 10, 0, 1}});
    Castles[8].ownerHouse = Defender;
    Generals[AttackerHead].status = 1;
    modals.Always([this](ModalRun& run) {
      if (dynamic_cast<Inform*>(&run.window)) {  // the battle's notices and waits end by themselves
        notices.push_back(run.caption);
        return;
      }
      captions.push_back(run.caption);
      if (run.resourceId == DialogSortie) {
        static_cast<TDialog&>(run.window).PressButton(IDCANCEL);  // いいえ: the defenders stay in
        return;
      }
      if (run.resourceId == DialogRetreat) {
        // Asked over the siege view; the defending player lets every corps hold.
        BattleClient* battle = BattleClient::Active();
        retreatOverSiege = battle && battle->DisplayMode() == 1;
        GrabOver(Frame(), run.window, "battle_siege_defender.png");
        auto& dialog = static_cast<TDialog&>(run.window);
        dialog.PressButton(dialog.IsControlVisible(104) ? 104 : 105);
        return;
      }
      if (run.window.IsWindowVisible()) ++visible;
    });
  }
  std::size_t LogSize() const {
    std::ifstream in(folder.Path() + "/KANIME.BIN", std::ios::binary | std::ios::ate);
    return static_cast<std::size_t>(in.tellg());
  }

  std::vector<std::string> captions;
  std::vector<std::string> notices;  // the battle's notices, in order
  int visible = 0;
  bool retreatOverSiege = false;
};

TEST_F(SiegeBattle, AHouseStarvesACastleAndTakesItInOneTick) {
  // House 2's head serves in a castle of its own away from the battle.
  AddCorps(Defender, 75, 8, {{DefenderHead, 10, 0, 1}});
  Castles[Refuge].ownerHouse = 3;  // nowhere to fall back to: no talks, the castle falls
  Castles[BattleCastleId].provisions = 1;
  AddCorps(Defender, 70, BattleCastleId, {{210, 20, 0, 0, 0}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 100, 0, 1}, {101, 100}});
  Corps[64].flags = CorpsFlag::Acted;
  Corps[64].targetCastle = BattleCastleId;
  March(64);
  const std::size_t logBefore = LogSize();

  Client().OpenBattle(BattleCastleId);

  EXPECT_EQ(captions, std::vector<std::string>{"合戦"});
  EXPECT_EQ(visible, 0);
  const CastleRecord& castle = Castles[BattleCastleId];
  EXPECT_EQ(castle.ownerHouse, Attacker);
  EXPECT_EQ(+castle.garrison[0], 64);
  EXPECT_EQ(+Corps[64].castle, BattleCastleId);
  EXPECT_EQ(Corps[64].flags & CorpsFlag::Acted, 0);
  EXPECT_EQ(+Corps[64].targetCastle, NoCastle);
  for (uint16_t slot : castle.attackers) EXPECT_EQ(slot, NoCorps);
  EXPECT_EQ(castle.provisions, 10);
  // The defending corps gave itself up (loyalty 0) and moved in with the attackers.
  const uint16_t taken = Generals[210].corps;
  EXPECT_EQ(+Castles[BattleCastleId].garrison[1], taken);
  EXPECT_EQ(+Corps[taken].castle, BattleCastleId);
  EXPECT_NE(std::find(std::begin(Houses[Attacker].corpsList), std::end(Houses[Attacker].corpsList), taken),
            std::end(Houses[Attacker].corpsList));
  EXPECT_EQ(LogSize(), logBefore) << "no record of a battle the player is not in";
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

TEST_F(SiegeBattle, ThePlayersCastleIsFoughtRowByRowAndTheBattleRecorded) {
  Ui.computerFightsPlayerBattles = 0;
  Game.playerHouse = Defender;
  // The player's corps are numbered 0-63.
  AddCorps(Defender, 15, 8, {{DefenderHead, 10, 0, 1}});
  AddCorps(Defender, 10, BattleCastleId, {{210, 20}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 100, 0, 1}, {101, 100}});
  March(64);
  const std::size_t logBefore = LogSize();

  Client().OpenBattle(BattleCastleId);

  // The frame opens hidden; the player keeps his corps in the castle, and the siege shows the frame,
  // asks him who retreats over the siege view, then tells him his corps holds out.
  EXPECT_EQ(captions, (std::vector<std::string>{"合戦", "野戦", ""}));
  EXPECT_TRUE(retreatOverSiege);
  EXPECT_NE(std::find(notices.begin(), notices.end(), "    Gen210軍団は篭城しました"), notices.end())
      << "%12s pads the name";
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(BattleWork.viewMode, ViewPlayerDefends);
  for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
  // A head leads on one side: the battle is notable.
  EXPECT_EQ(LogSize(), logBefore + 540);
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

}  // namespace
