// The opening and the close of the player's battle as he sees them: the attack told, the battle
// province's map for a pause and the focused province his again afterwards, dialog 9 asking whether
// his defenders come out, dialog 10 when his attack has no troops.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "support/battle_driver.h"
#include "support/field_view_world.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/tiny_houses.h"
#include "support/tiny_world.h"
#include "ui/inform.h"
#include "war/battle/battle_setup.h"
#include "war/window/battle_window.h"
#include "windows/province_map_palette.h"

namespace {

// Oda's corps 64 stands before Takeda's castle 6; the player is one of the two.
class PlayersBattleSeen : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildTinyWorld(1560, 2);
    Castles[6].attackers[0] = 64;
    Castles[2].garrison[0] = NoCorps;
    for (uint16_t g : {10, 11, 20}) Generals[g].soldiers = 40;
    BattleWork.castle = 6;
    Ui.computerFightsPlayerBattles = 0;
    modals.Always([this](ModalRun& run) {
      if (dynamic_cast<WaitWindow*>(&run.window)) {
        const bool map = Ui.openFlags[OpenFlag::ProvinceMap] != 0;
        waits.push_back({map, map ? Client().senPalette->Client().markMode : -1, Game.curProvince, Game.uiMode});
        return;
      }
      if (run.resourceId == DialogSortie) {
        auto& dialog = static_cast<TDialog&>(run.window);
        sortie = {dialog.IsControlVisible(IDOK), dialog.IsControlVisible(1005), dialog.ControlText(1000)};
        EXPECT_TRUE(BattleClient::Active()->Command().IsState(1)) << "the steps hold";
        const char* picture = sortie.asked ? "battle_dialog_9_asked.png" : "battle_dialog_9_no_troops.png";
        EXPECT_TRUE(run.window.GrabToPng(ArtifactPath(picture)));
        dialog.PressButton(!sortie.asked ? 101 : sayYes ? IDOK : IDCANCEL);
        return;
      }
      if (field.Answer(run)) return;
      if (run.caption == "合戦") return;
      if (run.resourceId == DialogRetreat) {
        auto& dialog = static_cast<TDialog&>(run.window);
        dialog.PressButton(dialog.IsControlVisible(104) ? 104 : 105);
        return;
      }
      if (!dynamic_cast<Inform*>(&run.window)) {
        run.window.CloseWindow(IDOK);
      } else if (BattleWork.round == 1 && !fieldPictured && BattleWork.viewMode == ViewPlayerDefends) {
        fieldPictured = BattleClient::Active()->TopWindow()->GrabToPng(ArtifactPath("battle_field_second_round.png"));
      }
    });
  }
  void TearDown() override { Ui.computerFightsPlayerBattles = 1; }
  void RunBattle() {
    Client().KillTimer(1);
    BattlePalette palette(&Client(), "合戦");
    palette.Execute();
  }

  struct Wait {
    bool mapOpen;
    int32_t markMode;
    uint8_t curProvince;
    uint8_t uiMode;
  };
  struct Sortie {
    bool asked = false, noneShown = false;
    std::string firstLine;
  } sortie;
  std::vector<Wait> waits;
  bool sayYes = true;
  bool fieldPictured = false;
  BattleDriver field;
};

// The battle province's map is shown in mark mode 5 during the pauses after the attack is told and
// after the battle; between them and afterwards it is closed, and the player's focused province is
// current with its own castle positions; the map is left alone again (uiMode 0).
TEST_F(PlayersBattleSeen, TheProvinceMapShowsForAPauseBeforeAndAfterTheBattle) {
  for (uint8_t player : {Oda, Takeda}) {
    BuildTinyWorld(1560, 2);
    Castles[6].attackers[0] = 64;
    Castles[2].garrison[0] = NoCorps;
    for (uint16_t g : {10, 11, 20}) Generals[g].soldiers = 40;
    Game.playerHouse = player;
    waits.clear();
    const uint8_t battleProvince = FindCastleProvince(6);
    const uint8_t focused = battleProvince == 0 ? 1 : 0;
    Game.curProvince = focused;
    Client().Sequencer().ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap, focused * sizeof ProvinceMap);
    const ProvinceMapRecord focusedMap = ProvinceMap;
    MarkCastleRelations(Takeda == player ? Oda : Takeda);  // the attacker's view, as the phase leaves it
    RunBattle();
    ASSERT_GE(waits.size(), 3u) << +player;
    EXPECT_FALSE(waits[0].mapOpen) << "the pause after the attack is told";
    for (const Wait& w : {waits[1], waits.back()}) {
      EXPECT_TRUE(w.mapOpen);
      EXPECT_EQ(w.markMode, MarkMode::Inert);
      EXPECT_EQ(w.curProvince, battleProvince);
    }
    EXPECT_EQ(waits[1].uiMode, 1);
    for (std::size_t i = 2; i + 1 < waits.size(); ++i) EXPECT_FALSE(waits[i].mapOpen) << i;
    EXPECT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 0);
    EXPECT_EQ(Client().senPalette, nullptr);
    EXPECT_EQ(Game.curProvince, focused);
    EXPECT_EQ(std::memcmp(&ProvinceMap, &focusedMap, sizeof ProvinceMap), 0) << "its castles, not the battle's";
    EXPECT_EQ(Game.uiMode, 0);
    for (uint16_t c = 0; c < CastleCount; ++c)
      EXPECT_TRUE(Castles[c].ownerHouse != player || Castles[c].relation == CastleRelation::Own) << c;
  }
}

// Dialog 9 asks when the defenders have troops: はい fights the field battle, いいえ goes to the
// siege at once; without troops it only tells, with 確認, and the siege follows.
TEST_F(PlayersBattleSeen, TheDefendingPlayerIsAskedWhetherToComeOut) {
  struct Case {
    bool yes;
    uint16_t defenderSoldiers;
    bool asked;
    int formations;
  } cases[] = {{true, 40, true, 1}, {false, 40, true, 0}, {true, 0, false, 0}};
  for (const Case& c : cases) {
    BuildTinyWorld(1560, 2);
    Castles[6].attackers[0] = 64;
    Castles[2].garrison[0] = NoCorps;
    for (uint16_t g : {10, 11}) Generals[g].soldiers = 40;
    Generals[20].soldiers = c.defenderSoldiers;
    Game.playerHouse = Takeda;
    sayYes = c.yes;
    sortie = {};
    field.formations = 0;
    RunBattle();
    EXPECT_EQ(sortie.asked, c.asked);
    EXPECT_EQ(sortie.noneShown, !c.asked) << "野戦可能な武将がいません";
    EXPECT_NE(sortie.firstLine.find("に攻め込まれました"), std::string::npos);
    EXPECT_EQ(field.formations, c.formations) << "a field battle only after はい";
  }
}

using PlayersWithdrawal = FieldViewTest;

// An attack that brings at most one soldier falls back before the field: the player is told in
// dialog 10, a computer attacker's withdrawal is a notice; either way the result is 2.
TEST_F(PlayersWithdrawal, AnAttackWithoutTroopsFallsBack) {
  std::vector<std::string> seen;
  modals.Always([&](ModalRun& run) {
    seen.push_back(run.resourceId == DialogWithdrawNotice ? "dialog 10" : run.caption);
    if (run.resourceId == DialogWithdrawNotice) {
      EXPECT_TRUE(Battle().Command().IsState(1)) << "the steps hold";
      EXPECT_TRUE(run.window.GrabToPng(ArtifactPath("battle_dialog_10_as_shown.png")));
      static_cast<TDialog&>(run.window).PressButton(IDOK);
    }
  });
  Ui.computerFightsPlayerBattles = 0;
  struct Case {
    uint8_t player;
    const char* shown;
  } cases[] = {{1, "dialog 10"}, {2, "織田軍は、退却しました"}};
  for (const Case& c : cases) {
    seen.clear();
    Game.playerHouse = c.player;
    BattleWork.viewMode = c.player == 1 ? ViewPlayerAttacks : ViewPlayerDefends;
    BattleWork.result = ResultFieldBattle;
    BattleWork.sides[0].soldiers = 1;
    WithdrawStep();
    EXPECT_EQ(BattleWork.result, ResultAttackersWithdraw);
    EXPECT_EQ(seen, std::vector<std::string>{c.shown});
  }
  Ui.computerFightsPlayerBattles = 1;
}

}  // namespace
