// Battles as the program fights them in the first scenario: one battle of two computer houses, a
// battle at the player's castle fought row by row while his battles are not left to the computer,
// and a game folder without the battle picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/main_steps.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "support/battle_orders.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/generated_save.h"
#include "support/turn_rows.h"
#include "support/world_snapshot.h"

namespace {

// The world tables and the game state, to run a phase again from the same world.
struct WorldCopy {
  void Restore() const {
    tables.Restore();
    Game = game;
  }
  WorldSnapshot tables;
  GameState game = Game;
};

uintmax_t HistorySize() { return std::filesystem::file_size("KANIME.BIN"); }

class BattlesOfTheFirstScenario : public GameAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [] { return FirstLivingHouse(); }));
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      if (run.caption == "合戦") {
        battleVisible.push_back(run.window.IsWindowVisible());
        attackersSeen.push_back(Castles[BattleWork.castle].attackers[0]);
        return;
      }
      if (battleOpen()) shownInBattle.push_back(run.caption);
      if (battleOpen() && !provincePictured && Ui.openFlags[OpenFlag::ProvinceMap])
        provincePictured = Frame().GrabToPng(ArtifactPath("battle_province_view.png"));
      if (run.resourceId == DialogSortie) run.window.GrabToPng(ArtifactPath("battle_dialog_9_in_the_game.png"));
      if (run.caption != "確認") reports.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
    ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
    ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == LastIndependentsStep; })) << Seasons().problem();
  }
  bool battleOpen() const { return Client().battlePalette != nullptr; }
  void RunToTheEndChecks() {
    ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == MainStep::EndChecks; })) << Seasons().problem();
  }

  std::vector<bool> battleVisible;
  std::vector<uint16_t> attackersSeen;
  std::vector<std::string> shownInBattle;
  std::vector<std::string> reports;
  bool provincePictured = false;
};

TEST_F(BattlesOfTheFirstScenario, ABattleOfTwoComputerHousesRunsUnseenInOneTick) {
  const AttackOrder attack = FindAttack(false);
  ASSERT_NE(attack.corps, NoCorps);
  GiveOnlyOrder(attack);
  RuntimeSrand(1234);
  const auto before = std::make_unique<WorldCopy>();
  const uintmax_t history = HistorySize();
  RunToTheEndChecks();
  EXPECT_EQ(attackersSeen, std::vector<uint16_t>{attack.corps});
  ASSERT_EQ(battleVisible, std::vector<bool>{false});
  EXPECT_TRUE(shownInBattle.empty());
  EXPECT_EQ(Ui.inputEnabled, 1);
  EXPECT_EQ(Client().battlePalette, nullptr);
  EXPECT_FALSE(Client().Sequencer().IsState(1)) << "the main script runs on";
  for (std::size_t c = 0; c < CastleCount; ++c)
    for (uint16_t slot : Castles[c].attackers) EXPECT_EQ(slot, NoCorps) << c;
  if (Corps[attack.corps].members[0] != NoGeneral) {
    EXPECT_EQ(Corps[attack.corps].targetCastle, NoCastle);
    EXPECT_EQ(Corps[attack.corps].flags & CorpsFlag::Acted, 0);
  }
  EXPECT_EQ(HistorySize(), history) << "a battle no player takes part in is never recorded";
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  EXPECT_EQ(reports, std::vector<std::string>{});

  // The same world and seed fight the same battle.
  const auto after = std::make_unique<WorldCopy>();
  before->Restore();
  RuntimeSrand(1234);
  Client().BattlePhase();
  EXPECT_TRUE(WorldSnapshot() == after->tables);
}

// The player is told of the attack on his castle and looks at its province for a moment, is asked
// whether his defenders come out, and sees the province again once the battle is over.
TEST_F(BattlesOfTheFirstScenario, WithTheSwitchOffThePlayerWatchesTheDefenceOfHisCastle) {
  const AttackOrder attack = FindAttack(true);
  ASSERT_NE(attack.corps, NoCorps);
  GiveOnlyOrder(attack);
  Ui.computerFightsPlayerBattles = 0;
  // The scenario's castle places on the province maps (the save brings the tiny world's), for the picture.
  std::filesystem::copy_file(GeneratedGamePath() + "/SENZYUTU.BIN", "SENZYUTU.BIN",
                             std::filesystem::copy_options::overwrite_existing);
  const uintmax_t history = HistorySize();
  RunToTheEndChecks();
  Ui.computerFightsPlayerBattles = 1;
  ASSERT_EQ(battleVisible, std::vector<bool>{false});
  EXPECT_EQ(std::count(shownInBattle.begin(), shownInBattle.end(), "野戦"), 1) << "dialog 9, once";
  EXPECT_EQ(BattleWork.viewMode, ViewPlayerDefends);
  for (std::size_t c = 0; c < CastleCount; ++c)
    for (uint16_t slot : Castles[c].attackers) EXPECT_EQ(slot, NoCorps) << c;
  const uint16_t headCastle = Corps[Generals[Houses[Game.playerHouse].headGeneral].corps].castle;
  if (attack.target == headCastle) {
    EXPECT_EQ(HistorySize(), history + sizeof(HistoryRecord)) << "the head defends";
  }
  // The pause after the attack is told, the province's text and its pause, dialog 9; at the end
  // the province's pause once more.
  ASSERT_GE(reports.size(), 5u);
  EXPECT_EQ(reports[0], ": ");
  EXPECT_NE(reports[1].find("城に攻め込まれました"), std::string::npos) << reports[1];
  EXPECT_EQ(reports[2], ": ");
  EXPECT_EQ(reports[3], "野戦: ");
  EXPECT_EQ(reports.back(), ": ");
  EXPECT_EQ(Game.uiMode, 0);
  EXPECT_TRUE(provincePictured);
  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == MainStep::Military; })) << Seasons().problem();
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

TEST_F(BattlesOfTheFirstScenario, WithoutTheBattlePictureTheGameEndsWithTheErrorBox) {
  folder.Remove("FIELD/BATTLE.BMP");
  GiveOnlyOrder(FindAttack(false));
  ASSERT_TRUE(RunUntil([&] { return app->MainWindowClosed(); }));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), "エラー: ゲーム中に問題が発生しました。終了します");
  EXPECT_EQ(Client().battlePalette, nullptr);
}

}  // namespace
