// A new player's first politics turn in the first scenario, played through the main script as he
// would, as the house of 駿河 whose land reaches over three provinces: 治水開墾 from the 内政 tab;
// then 領内移動 from the 配備 tab, once in 駿河 by a corps row and a castle icon of the province map,
// and once from 遠江 after bringing up another province on the national map; then 終了. The next
// season begins with the data check quiet.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "app/gx_window.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/season_player.h"
#include "support/turn_rows.h"
#include "tests/support/scenario_provinces.h"
#include "windows/cmd_palette.h"
#include "windows/domestic_list_clients.h"
#include "windows/list_palette.h"
#include "windows/province_map_palette.h"

namespace {

// The politics phase's tabs.
constexpr int DomesticTab = 0;  // 治水開墾, 楽市楽座, 鉱山開発
constexpr int DeployTab = 1;    // 領内移動, 援軍要請

// A castle on the province map that the moving corps may go to: reachable, not its start, with a
// free third garrison entry; NoCastle when none.
uint16_t MoveTarget() {
  for (const CastleMarker& marker : ProvinceMap.markers) {
    if (marker.castle >= CastleCount) continue;
    const CastleRecord& c = Castles[marker.castle];
    if (c.mapMark == 0 && c.ownerHouse == Game.playerHouse && c.garrison[2] == NoCorps &&
        c.routeCost < 100 - Corps[BattleWork.moveCorps].fatigue)
      return marker.castle;
  }
  return NoCastle;
}

// A province shown as reachable other than the focused one; NoProvince when none.
uint8_t OtherReachableProvince() {
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    if (p != Game.curProvince && Provinces[p].mapColour == 6) return p;
  return NoProvince;
}

class DomesticTurn : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  ListClient& List() const { return Client().listPalette->Client(); }
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }
  void Give(int tab, int button) {
    Commands().ClickTab(UsrCmd::TabControlId, tab);
    ASSERT_TRUE(Commands().IsControlEnabled(UsrCmd::FirstCommandButton + button)) << "the command is offered";
    Commands().PressButton(UsrCmd::FirstCommandButton + button);
  }
  void ClickLine(int line) { Click(List(), QPointF(100, 30 + 20 * line)); }
  void ClickCastle(uint16_t castle) {
    for (const CastleMarker& marker : ProvinceMap.markers)
      if (marker.castle == castle)
        return Click(Client().senPalette->Client(), QPointF(marker.x8 * 8 + 12, marker.y8 * 8 + 12));
    ADD_FAILURE() << "castle " << castle << " has no icon";
  }
  void ClickProvince(uint8_t province) {
    TGxWindow& map = *Client().MapWindow();
    for (int y = 0; y < TGxWindow::MapHeight; y += 2)
      for (int x = 0; x < TGxWindow::MapWidth; x += 2)
        if (map.ProvinceAt({x, y}) == province) {
          const TPoint scroll = map.ScrollPosition();
          return Click(map, QPointF(x - scroll.x, y - scroll.y));
        }
    ADD_FAILURE() << "province " << +province << " has no land";
  }

  // 治水開墾 by the first corps that can go, 決定.
  void Irrigate() {
    const uint16_t koku = Provinces[Game.curProvince].koku;
    const uint8_t cp = Houses[Game.playerHouse].cp;
    Give(DomesticTab, 0);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Client().listPalette->Title(), "軍団一覧(治水開墾)");
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1);
    PumpWaitingMessages();
    EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("domestic_corps_list.png")));
    ClickLine(line);
    OneLoopPass();
    EXPECT_FALSE(ListOpen()) << "the work is done and its list closed";
    EXPECT_EQ(Provinces[Game.curProvince].floodWorkDone, 1);
    EXPECT_GE(Provinces[Game.curProvince].koku, koku);
    EXPECT_EQ(Houses[Game.playerHouse].cp, cp - 2);
    EXPECT_EQ(Ui.commandBusy, 0);
  }

  // Picks the first corps that can move; true when one was taken.
  bool PickAMover() {
    const int line = FirstPickableLine();
    if (line == -1) return false;
    ClickLine(line);
    return static_cast<Com32ListClient&>(List()).waitingForCorps == 0;
  }
  // Moves the picked corps to a castle of the focused province's map, 決定.
  void MoveToACastleHere() {
    const uint16_t corps = static_cast<uint16_t>(BattleWork.moveCorps);
    const uint16_t target = MoveTarget();
    ASSERT_NE(target, NoCastle) << "a castle of the province can take the corps";
    const uint8_t fatigue = Corps[corps].fatigue;
    const uint8_t routeCost = Castles[target].routeCost;
    ClickCastle(target);
    OneLoopPass();
    EXPECT_EQ(Corps[corps].castle, target);
    EXPECT_EQ(Corps[corps].fatigue, fatigue + routeCost);
    EXPECT_TRUE(Corps[corps].flags & CorpsFlag::Acted);
    EXPECT_EQ(static_cast<Com32ListClient&>(List()).waitingForCorps, 1) << "the list waits for the next corps";
  }

  void FinishList() {
    List().finishButton->Click();
    OneLoopPass();
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Ui.commandBusy, 0);
    EXPECT_EQ(Client().MapWindow()->leftMode, MapClickMode::SelectProvince);
    for (const CastleRecord& castle : Castles) ASSERT_EQ(castle.mapMark, 0);
  }

  // 領内移動 in the seat's province: a corps row, then a castle icon.
  void MoveCorpsAtHome() {
    const uint8_t home = Game.curProvince;
    Give(DeployTab, 0);
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Client().listPalette->Title(), "軍団一覧(領内移動)");
    ASSERT_TRUE(PickAMover()) << "a corps of the seat's province can move";
    MoveToACastleHere();
    EXPECT_EQ(Game.curProvince, home);
    FinishList();
  }

  // 領内移動 from a neighbouring province: the player focuses it on the national map, picks a corps
  // there, brings up another province where the corps can go, and moves it to a castle of that one.
  void MoveCorpsFromANeighbour(uint8_t start) {
    ClickProvince(start);
    ASSERT_EQ(Game.curProvince, start) << "the player's province takes the focus";
    Give(DeployTab, 0);
    ASSERT_TRUE(ListOpen());
    ASSERT_TRUE(PickAMover()) << "a corps of the province can move";
    const uint8_t other = OtherReachableProvince();
    ASSERT_NE(other, NoProvince) << "the house's castles reach into another province";
    ClickProvince(other);
    EXPECT_EQ(Game.curProvince, other) << "the national map brought the province up";
    // As a player would, the two palettes are dragged aside to see the national map's colours.
    const auto moveTo = [](TWindow& palette, int left, int top) {
      const TRect r = palette.GetWindowRect();
      palette.MoveWindow(TRect(left, top, left + r.right - r.left, top + r.bottom - r.top));
    };
    moveTo(*Client().senPalette, 644, 130);
    moveTo(*Client().listPalette, 330, 420);
    PumpWaitingMessages();
    EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("domestic_move_pick_castle.png")));
    MoveToACastleHere();
    EXPECT_EQ(Game.curProvince, start) << "after the move the focus is back where the command began";
    FinishList();
    EXPECT_EQ(Game.curProvince, start);
  }
};

TEST_F(DomesticTurn, ThePlayerReclaimsLandAndMovesCorpsThenTheNextSeasonBegins) {
  // Questions are answered 決定; the data check must not speak.
  std::vector<std::string> reports;
  NewGameAnswers answers;
  answers.dataCheckReports = &reports;
  ASSERT_TRUE(StartNewGameAs(Suruga, answers));
  ASSERT_EQ(Game.curProvince, Suruga);

  SeasonPlayer player(*app);
  int politicsTurns = 0;
  uint8_t firstSeason = 0;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Politics || politicsTurns++ > 0) return;
    firstSeason = Game.season;
    Irrigate();
    MoveCorpsAtHome();
    MoveCorpsFromANeighbour(Totomi);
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
