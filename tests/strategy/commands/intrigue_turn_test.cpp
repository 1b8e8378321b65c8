// A new player's first politics turn of the first scenario, played through the main script as he
// would: 武将引抜 from the palette's 工作 tab (a corps, 閉じる, another corps, then a general), then
// 隣国工作 (a corps, then a province), then 終了; the next season begins with the data check quiet.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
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
#include "tests/support/scenario_provinces.h"
#include "windows/cmd_palette.h"
#include "windows/list_palette.h"
#include "windows/two_level_lists.h"

namespace {

constexpr int IntrigueTab = 3;  // 武将引抜, 隣国工作, 朝廷使者

class IntrigueTurnOfANewGame : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  ListPalette* Lists() const { return Client().listPalette; }
  ListClient& List() const { return Lists()->Client(); }
  void Give(int button) {
    Commands().ClickTab(UsrCmd::TabControlId, IntrigueTab);
    Commands().PressButton(UsrCmd::FirstCommandButton + button);
  }
  void ClickLine(int line) { Click(List(), QPointF(100, 30 + 20 * line)); }
  bool Ended() const { return Ui.commandBusy == 0 && !Lists() && !Client().parkedListPalette; }

  // 武将引抜: a corps, 閉じる, another corps, then a general, 決定.
  void PoachAGeneral() {
    ASSERT_EQ(Game.reasonCodes[40], 0) << "武将引抜 is offered";
    const uint8_t cp = Houses[Game.playerHouse].cp;
    Give(0);
    ASSERT_NE(Lists(), nullptr);
    EXPECT_EQ(Lists()->Title(), "軍団一覧(武将引抜)");
    ListPalette* corpsList = Lists();
    const TRect place = corpsList->GetWindowRect();
    std::vector<int> corps = PickableLines();
    ASSERT_FALSE(corps.empty());
    ClickLine(corps.front());
    ASSERT_EQ(Client().parkedListPalette, corpsList);
    EXPECT_EQ(Lists()->Title(), "武将一覧(武将引抜)");
    List().finishButton->Click();
    OneLoopPass();
    ASSERT_EQ(Lists(), corpsList);
    EXPECT_EQ(corpsList->GetWindowRect(), place);
    EXPECT_STREQ(List().leftFooter, " ＣＰ    3");

    ClickLine(corps.back());
    ASSERT_EQ(Client().parkedListPalette, corpsList) << "another corps opens the generals again";
    const uint16_t actor = static_cast<TargetListClient&>(List()).Corps();
    const std::vector<int> generals = PickableLines();
    ASSERT_FALSE(generals.empty()) << "a general of another house stands nearby";
    PumpWaitingMessages();
    EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("intrigue_poach_generals.png")));
    ClickLine(generals.front());
    OneLoopPass();
    OneLoopPass();
    EXPECT_TRUE(Ended()) << "both lists closed and the command ended";
    EXPECT_EQ(Houses[Game.playerHouse].cp, cp - 3);
    EXPECT_EQ(Corps[actor].flags & CorpsFlag::Acted, CorpsFlag::Acted);
  }

  // A click on the national map, on the first point of the province's land.
  void ClickProvince(uint8_t province) {
    TGxWindow& map = *Client().MapWindow();
    for (int y = 0; y < TGxWindow::MapHeight; y += 2)
      for (int x = 0; x < TGxWindow::MapWidth; x += 2)
        if (map.ProvinceAt({x, y}) == province) return map.EvLButtonUp(0, {x, y});
  }
  // The corps that lured the general has acted: the player turns to another province of his, where
  // a corps is free for 隣国工作.
  void FocusAProvinceForSubversion() {
    for (uint8_t p = 0; p < ProvinceCount && Game.reasonCodes[41] != 0; ++p)
      if (p != Game.curProvince && Provinces[p].ownerHouse == Game.playerHouse) ClickProvince(p);
  }

  // 隣国工作: a corps, then a province, 決定.
  void SubvertAProvince() {
    FocusAProvinceForSubversion();
    ASSERT_EQ(Game.reasonCodes[41], 0) << "隣国工作 is offered";
    const uint8_t cp = Houses[Game.playerHouse].cp;
    Give(1);
    ASSERT_NE(Lists(), nullptr);
    const std::vector<int> corps = PickableLines();
    ASSERT_FALSE(corps.empty());
    ClickLine(corps.front());
    EXPECT_EQ(Lists()->Title(), "国一覧(隣国工作)");
    EXPECT_FALSE(List().pageButton->IsWindowEnabled());
    const std::vector<int> provinces = PickableLines();
    ASSERT_FALSE(provinces.empty());
    PumpWaitingMessages();
    EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("intrigue_subvert_provinces.png")));
    // A province of another lord, as a player would choose.
    int target = provinces.front();
    for (int line : provinces)
      if (Provinces[Game.listRows[Game.listTop + line].id].ownerHouse != Game.playerHouse) target = line;
    const uint8_t province = static_cast<uint8_t>(Game.listRows[Game.listTop + target].id);
    ClickLine(target);
    OneLoopPass();
    OneLoopPass();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Houses[Game.playerHouse].cp, cp - 2);
    EXPECT_GE(Provinces[province].residents, 30);
  }
};

TEST_F(IntrigueTurnOfANewGame, ThePlayerLuresAGeneralAndStirsUpAProvinceThenEndsHisTurn) {
  // As 今川, a house of rank enough for the intrigues.
  // Questions are answered 決定; the data check must not speak.
  std::vector<std::string> reports;
  NewGameAnswers answers;
  answers.dataCheckReports = &reports;
  ASSERT_TRUE(StartNewGameAs(Suruga, answers));

  SeasonPlayer player(*app);
  int politicsTurns = 0;
  uint8_t firstSeason = 0;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Politics || politicsTurns++ > 0) return;
    firstSeason = Game.season;
    PoachAGeneral();
    SubvertAProvince();
  };
  const SeasonPlayer::Outcome outcome = player.Play(1);
  ASSERT_EQ(outcome.problem, "");
  ASSERT_EQ(outcome.seasons, 1);
  EXPECT_EQ(politicsTurns, 1);

  ASSERT_TRUE(player.RunUntil([&] {
    return Client().Sequencer().MaskedCode(WholeCodeMask) == MilitaryHold && Ui.openFlags[OpenFlag::Command];
  })) << player.problem();
  EXPECT_NE(Game.season, firstSeason) << "the next season has begun";
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
}

}  // namespace
