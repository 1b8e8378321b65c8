// A new player's first politics turn in the first scenario, through the main script: 使者派遣 from
// the command palette, its corps list, the house grid and the result grid; then 同盟破棄 with an
// ally; then 終了, and the next season begins with the checks quiet.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "app/gx_window.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/season_player.h"
#include "support/turn_rows.h"
#include "tests/support/cell_clicks.h"
#include "tests/support/scenario_provinces.h"
#include "windows/cmd_palette.h"
#include "windows/daim_list_clients.h"
#include "windows/list_palette.h"

namespace {

constexpr int DiplomacyTab = 2;  // the politics phase's 外交: 使者派遣, 大名従属, 大名臣従, 同盟破棄
constexpr int SendEnvoyButton = 0, BreakAllianceButton = 3;

void ClickCell(DaimListClient& grid, int house) { Release(grid, Middle(DaimListClient::CellRect(house))); }

// The first house the grid offers (row state 0) that is not tied to the player, -1 for none.
int FirstOfferedHouse() {
  for (int h = 0; h < static_cast<int>(HouseCount); ++h)
    if (Game.listRows[h].state == 0 && FindRelatedHouse(Game.playerHouse, static_cast<uint8_t>(h)) == NoSlot) return h;
  return -1;
}

class DiplomacyTurn : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  ListClient& List() const { return Client().listPalette->Client(); }
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }
  void Give(int button) {
    Commands().ClickTab(UsrCmd::TabControlId, DiplomacyTab);
    Commands().PressButton(UsrCmd::FirstCommandButton + button);
  }
  // A corps of the focused province that can go.
  void ClickAnEnvoy() {
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1) << "an idle corps besides the head's in the focused province";
    Release(List(), QPointF(100, 30 + 20 * line));
  }

  // 使者派遣: the grid, a house it offers, 決定, the result grid.
  void SendEnvoy() {
    Give(SendEnvoyButton);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Client().listPalette->Title(), "軍団一覧(使者派遣)");
    int target = -1;
    uint8_t before = 0;
    gridAction = [&](ModalRun& run) {
      auto& grid = static_cast<DaimListPalette&>(run.window).Client();
      if (dynamic_cast<Com36InfoDaimListClient*>(&grid)) {
        PumpWaitingMessages();
        EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("diplomacy_envoy_result_grid.png")));
        run.window.CloseWindow(0);
        return;
      }
      PumpWaitingMessages();
      EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("diplomacy_envoy_grid.png")));
      EXPECT_EQ(grid.cells[Game.playerHouse].colour, ListLineColour(6)) << "own house yellow";
      target = FirstOfferedHouse();
      ASSERT_NE(target, -1);
      before = Houses[Game.playerHouse].attitude[target];
      ClickCell(grid, target);
    };
    ClickAnEnvoy();
    gridAction = nullptr;
    ASSERT_NE(target, -1);
    OneLoopPass();
    EXPECT_FALSE(ListOpen()) << "both lists close after the envoy";
    EXPECT_EQ(Houses[target].negotiated, 1);
    EXPECT_GT(Houses[Game.playerHouse].attitude[target], before == 100 ? 99 : before);
  }

  // 同盟破棄 with the player's ally.
  void BreakAlliance(uint8_t ally) {
    Give(BreakAllianceButton);
    ASSERT_TRUE(ListOpen());
    gridAction = [&](ModalRun& run) {
      auto& grid = static_cast<DaimListPalette&>(run.window).Client();
      ASSERT_EQ(Game.listRows[ally].state, 0) << "the ally is offered";
      ClickCell(grid, ally);
    };
    ClickAnEnvoy();
    gridAction = nullptr;
    OneLoopPass();
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(FindRelatedHouse(Game.playerHouse, ally), NoSlot);
    EXPECT_EQ(FindRelatedHouse(ally, Game.playerHouse), NoSlot);
  }

  std::function<void(ModalRun&)> gridAction;
};

TEST_F(DiplomacyTurn, ThePlayerSendsAnEnvoyAndBreaksAnAllianceThenTheSeasonGoesOn) {
  std::vector<std::string> reports, questions;
  NewGameAnswers answers;
  answers.look = [&](ModalRun& run) {
    if (run.resourceId == DialogConfirm) questions.push_back(run.text);
  };
  answers.take = [&](ModalRun& run) {
    if (!gridAction || !dynamic_cast<DaimListPalette*>(&run.window)) return false;
    gridAction(run);
    return true;
  };
  answers.dataCheckReports = &reports;
  ASSERT_TRUE(StartNewGameAs(Owari, answers));

  SeasonPlayer player(*app);
  bool played = false;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Politics || played) return;
    played = true;
    const uint8_t me = Game.playerHouse;
    SendEnvoy();
    // The ally to break with: one of the house's own not yet dealt with this turn, or one made now
    // in the save when it has none.
    uint8_t ally = NoHouse;
    for (std::size_t i = 0; i < RelatedHouseSlots && ally == NoHouse; ++i)
      if (Houses[me].relationKind[i] == RelationKind::Alliance && Houses[Houses[me].relatedHouses[i]].negotiated == 0)
        ally = Houses[me].relatedHouses[i];
    if (ally == NoHouse) {
      for (uint8_t h = 0; h < HouseCount && ally == NoHouse; ++h)
        if (h != me && Houses[h].headGeneral != NoGeneral && Houses[h].overlord == h && Houses[h].negotiated == 0 &&
            MakeAlliance(me, h))
          ally = h;
      MarkCastleRelations(me);
    }
    // The province may hold one idle corps besides the head's, and the envoy has acted: it stands
    // ready again for the second command.
    for (uint16_t corps : Houses[me].corpsList)
      if (corps < CorpsCount) Corps[corps].flags &= static_cast<uint8_t>(~CorpsFlag::Acted);
    Commands().RefreshButtons();
    ASSERT_TRUE(Commands().IsControlEnabled(UsrCmd::FirstCommandButton + BreakAllianceButton))
        << "reason " << int(Game.reasonCodes[39]) << " cp " << int(Houses[me].cp) << " money "
        << uint32_t{Houses[me].money};
    ASSERT_NE(ally, NoHouse);
    BreakAlliance(ally);
    EXPECT_EQ(Ui.commandBusy, 0);
    EXPECT_EQ(HouseRelationProblems().size(), 0u);
  };
  const SeasonPlayer::Outcome outcome = player.Play(1);
  ASSERT_EQ(outcome.problem, "");
  EXPECT_TRUE(played);
  ASSERT_TRUE(player.RunUntil([&] {
    return Client().Sequencer().MaskedCode(WholeCodeMask) == MilitaryHold && Ui.openFlags[OpenFlag::Command];
  })) << player.problem();
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  ASSERT_GE(questions.size(), 2u);
  EXPECT_NE(questions[0].find("に使者を送ります"), std::string::npos);
}

}  // namespace
