// A new player's first season of the first scenario, played through the main script as he would:
// in the military turn he recruits, reorganises a castle's corps and builds on a castle, each from
// the command palette, its list and the organisation window, then ends the turn with 終了; the
// politics turn waits for him; the next season begins with the data check quiet.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_window.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/season_player.h"
#include "support/turn_rows.h"
#include "tests/support/military_tabs.h"
#include "tests/support/scenario_provinces.h"
#include "windows/cmd_palette.h"
#include "windows/list_palette.h"
#include "windows/organize_palette.h"

namespace {

class FirstTurnsOfANewGame : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  ListClient& List() const { return Client().listPalette->Client(); }
  void Give(int tab, int button) {
    Commands().ClickTab(UsrCmd::TabControlId, tab);
    Commands().PressButton(UsrCmd::FirstCommandButton + button);
  }
  void ClickLine(int line) { Click(List(), QPointF(100, 30 + 20 * line)); }
  // What the organisation window does when it opens.
  std::function<void(ModalRun&)> organise;
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }

  // 兵の募集: the question, three units for the first general who can take them, 決定.
  void Recruit() {
    const uint8_t cp = Houses[Game.playerHouse].cp;
    Give(LevyTab, 0);  // its question is answered 決定
    ASSERT_TRUE(ListOpen()) << "the province has recruits to hand out";
    EXPECT_EQ(Provinces[Game.curProvince].recruitDone, 1);
    EXPECT_EQ(Houses[Game.playerHouse].cp, cp - 1);
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1);
    const uint16_t general = Game.listRows[Game.listTop + line].id;
    const uint16_t soldiers = Generals[general].soldiers;
    for (int i = 0; i < 3; ++i) ClickLine(line);
    EXPECT_EQ(+Game.listRows[Game.listTop + line].amount, 3);
    PumpWaitingMessages();
    EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("first_turn_recruit.png")));
    List().decideButton->Click();
    OneLoopPass();
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(+Generals[general].soldiers, soldiers + 3);
  }

  // 軍団編成: a castle with two generals or more, one of them moved to another corps slot, 終了.
  void Organise() {
    const uint8_t cp = Houses[Game.playerHouse].cp;
    Give(CorpsTab, 0);
    ASSERT_TRUE(ListOpen());
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1) << "a castle of the focused province holds two generals";
    bool moved = false;
    organise = [&](ModalRun& run) {
      OrganizeClient& organize = static_cast<OrganizePalette&>(run.window).Client();
      // Any general moves; a lone leader cannot found a corps, so he joins or swaps.
      const auto hasCorps = [](int cell) { return Game.listRows[cell / 4 * 4].id != 0xFFFF; };
      const int from = Game.listRows[0].id != 0xFFFF && Game.listRows[0].state == 0 ? 0 : -1;
      const bool loneLeader = Game.listRows[1].id == 0xFFFF;
      int to = -1;
      for (int cell = 4; cell < 12 && to == -1; ++cell)
        if (Game.listRows[cell].state == 0 && (!loneLeader || hasCorps(cell))) to = cell;
      for (int cell : {from, to}) {
        if (cell == -1) break;
        const TRect r = OrganizeClient::GetCellRect(cell);
        QWidget* surface = organize.Host()->Surface();
        const QPointF at(r.left + 40, r.top + 10);
        QMouseEvent release(QEvent::MouseButtonRelease, at, surface->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &release);
      }
      moved = organize.moved == 1;
      PumpWaitingMessages();
      EXPECT_TRUE(run.window.GrabToPng(ArtifactPath("first_turn_organise.png")));
      organize.doneButton->Click();
    };
    ClickLine(line);
    organise = nullptr;
    EXPECT_TRUE(moved) << "a general changed corps";
    EXPECT_EQ(Houses[Game.playerHouse].cp, cp - 1) << "a move costs the command's CP";
    EXPECT_EQ(+Game.cpTotal, 0);
    ASSERT_TRUE(ListOpen()) << "the castle list is back for the next castle";
    List().finishButton->Click();
    OneLoopPass();
  }

  // 城の普請: one level on the first castle that can take it, 決定.
  void BuildOnACastle() {
    Give(CastleTab, 0);
    ASSERT_TRUE(ListOpen());
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1);
    const uint16_t castle = Game.listRows[Game.listTop + line].id;
    const uint8_t level = Castles[castle].level;
    const uint32_t money = Houses[Game.playerHouse].money;
    ClickLine(line);
    List().decideButton->Click();
    OneLoopPass();
    EXPECT_EQ(Castles[castle].level, level + 1);
    EXPECT_EQ(Castles[castle].actionCount, 1);
    EXPECT_LT(+Houses[Game.playerHouse].money, money);
  }
};

TEST_F(FirstTurnsOfANewGame, ThePlayerGivesMilitaryCommandsAndBothTurnsWaitForHisEnd) {
  std::vector<std::string> reports;
  NewGameAnswers answers;
  // New retainers are taken on and questions answered 決定; the data check must not speak.
  answers.take = [&](ModalRun& run) {
    if (run.caption != "軍団編成" || !organise) return false;
    organise(run);
    return true;
  };
  answers.dataCheckReports = &reports;
  ASSERT_TRUE(StartNewGameAs(Owari, answers));

  SeasonPlayer player(*app);
  int militaryTurns = 0, politicsTurns = 0;
  uint8_t firstSeason = 0;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase == PlayerPhase::Military) {
      if (militaryTurns++ > 0) return;
      firstSeason = Game.season;
      Recruit();
      Organise();
      BuildOnACastle();
      EXPECT_EQ(Ui.commandBusy, 0) << "every command has ended";
      return;
    }
    if (phase != PlayerPhase::Politics) return;
    ++politicsTurns;
    Ticks(20);
    EXPECT_EQ(CurrentStep(), PoliticsHold) << "the politics turn waits for 終了";
    EXPECT_TRUE(Ui.openFlags[OpenFlag::Command]);
  };
  const SeasonPlayer::Outcome outcome = player.Play(1);
  ASSERT_EQ(outcome.problem, "");
  ASSERT_EQ(outcome.seasons, 1);
  EXPECT_EQ(militaryTurns, 1);
  EXPECT_EQ(politicsTurns, 1);

  ASSERT_TRUE(player.RunUntil([&] {
    return Client().Sequencer().MaskedCode(WholeCodeMask) == MilitaryHold && Ui.openFlags[OpenFlag::Command];
  })) << player.problem();
  EXPECT_NE(Game.season, firstSeason) << "the next season has begun";
  EXPECT_EQ(Provinces[Game.curProvince].recruitDone, 0) << "a new turn recruits afresh";
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
}

}  // namespace
