// A new player's first season of the first scenario as the house of 尾張, one command of each kind
// given through the command palette, its lists, the province map and the house grid: after each
// execute and at each command's end, the house and province palettes show what the command left.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/province_click.h"
#include "support/season_player.h"
#include "ui/info_palettes.h"
#include "windows/cmd_palette.h"
#include "windows/command_tables.h"
#include "windows/daim_list_clients.h"
#include "windows/domestic_list_clients.h"
#include "windows/list_palette.h"
#include "windows/province_map_palette.h"

namespace {

constexpr uint8_t Owari = 16;

void Release(TWindow& window, QPointF at) {
  QWidget* surface = window.Host()->Surface();
  QMouseEvent event(QEvent::MouseButtonRelease, at, surface->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &event);
}

// The three lines as a palette built now would draw them.
template <class Lines>
std::vector<std::string> FreshLines() {
  Lines fresh;
  return {fresh.Line(0), fresh.Line(1), fresh.Line(2)};
}

std::vector<std::string> LinesOf(const InfoLinesClient& client) {
  return {client.Line(0), client.Line(1), client.Line(2)};
}

class PalettesThroughCommands : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }

  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  ListClient& List() const { return Client().listPalette->Client(); }
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }
  bool Ended() const { return Ui.commandBusy == 0 && !Client().listPalette && !Client().parkedListPalette; }

  // Presses the command's button on the tab of the current phase that holds it.
  void Give(uint8_t commandId) {
    for (int tab = 0; tab < UsrCmd::MaxTabs; ++tab) {
      const uint8_t group = TabGroup(Game.phase, tab);
      if (group == NoGroup) break;
      const CommandGroup& g = CommandGroups[group];
      if (commandId < g.firstId || commandId >= g.firstId + g.count) continue;
      Commands().ClickTab(UsrCmd::TabControlId, tab);
      const int button = UsrCmd::FirstCommandButton + commandId - g.firstId;
      ASSERT_TRUE(Commands().IsControlEnabled(button)) << "command " << +commandId << " is offered";
      Commands().PressButton(button);
      return;
    }
    ADD_FAILURE() << "no tab of phase " << +Game.phase << " holds command " << +commandId;
  }
  void ClickLine(int line) { Click(List(), QPointF(100, 30 + 20 * line)); }
  void ClickFirstPickableLine() {
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1) << "the list offers an entry";
    ClickLine(line);
  }
  // A click on the icon of a castle of the province map.
  void ClickCastleIcon(uint16_t castle) {
    for (const CastleMarker& marker : ProvinceMap.markers)
      if (marker.castle == castle)
        return Click(Client().senPalette->Client(), QPointF(marker.x8 * 8 + 12, marker.y8 * 8 + 12));
    ADD_FAILURE() << "castle " << castle << " has no icon";
  }
  void Finish() {
    List().finishButton->Click();
    OneLoopPass();
    ASSERT_TRUE(Ended());
  }

  // What the player reads on the house and province palettes is what he has now.
  void ExpectPalettesUpToDate(const std::string& moment) {
    ASSERT_TRUE(Ui.openFlags[OpenFlag::House] && Ui.openFlags[OpenFlag::Province]);
    EXPECT_EQ(LinesOf(Client().daimPalette->Client()), FreshLines<DaimClient>()) << moment << ": 大名情報";
    EXPECT_EQ(LinesOf(Client().kuniPalette->Client()), FreshLines<KuniClient>()) << moment << ": 国内情報";
    ++moments;
  }

  // ---- the military turn

  // 兵の募集: its question spends a CP before the list opens; three units to one general, 決定.
  void Recruit() {
    Give(12);
    ASSERT_TRUE(ListOpen());
    ExpectPalettesUpToDate("兵の募集's list opened");
    const int line = FirstPickableLine();
    ASSERT_NE(line, -1);
    for (int i = 0; i < 3; ++i) ClickLine(line);
    List().decideButton->Click();
    OneLoopPass();
    ASSERT_TRUE(Ended());
    ExpectPalettesUpToDate("兵の募集 decided");
  }

  // 城の普請: a level on the first castle that takes it, 決定.
  void BuildOnACastle() {
    Give(24);
    ASSERT_TRUE(ListOpen());
    ClickFirstPickableLine();
    List().decideButton->Click();
    OneLoopPass();
    ASSERT_TRUE(Ended());
    ExpectPalettesUpToDate("城の普請 decided");
  }

  // ---- the politics turn

  // The first of 治水開墾, 楽市楽座 and 鉱山開発 on offer: one corps row, and the work is done.
  void DevelopTheProvince() {
    uint8_t work = 28;
    while (work < 30 && Game.reasonCodes[work] != 0) ++work;
    Give(work);
    ASSERT_TRUE(ListOpen());
    ClickFirstPickableLine();
    OneLoopPass();
    ASSERT_TRUE(Ended());
    ExpectPalettesUpToDate("a domestic work done");
  }

  // 領内移動: a corps row and a castle icon; the list stays open for the next corps.
  void MoveACorps() {
    Give(32);
    ASSERT_TRUE(ListOpen());
    ClickFirstPickableLine();
    ASSERT_EQ(static_cast<Com32ListClient&>(List()).waitingForCorps, 0) << "a corps of the province can move";
    uint16_t target = NoCastle;
    for (const CastleMarker& marker : ProvinceMap.markers) {
      if (marker.castle >= CastleCount) continue;
      const CastleRecord& c = Castles[marker.castle];
      if (c.mapMark == 0 && c.ownerHouse == Game.playerHouse && c.garrison[2] == NoCorps &&
          c.routeCost < 100 - Corps[BattleWork.moveCorps].fatigue) {
        target = marker.castle;
        break;
      }
    }
    ASSERT_NE(target, NoCastle) << "a castle of the province takes the corps";
    const uint16_t corps = static_cast<uint16_t>(BattleWork.moveCorps);
    ClickCastleIcon(target);
    OneLoopPass();
    ASSERT_EQ(Corps[corps].castle, target);
    ASSERT_TRUE(ListOpen());
    ExpectPalettesUpToDate("領内移動 moved a corps, its list open");
    Finish();
    ExpectPalettesUpToDate("領内移動 finished");
  }

  // 使者派遣: a corps row, then a house of the grid; the result grid is closed.
  void SendAnEnvoy() {
    Give(36);
    ASSERT_TRUE(ListOpen());
    gridAction = [&](ModalRun& run) {
      auto& grid = static_cast<DaimListPalette&>(run.window).Client();
      if (dynamic_cast<Com36InfoDaimListClient*>(&grid)) return run.window.CloseWindow(0);
      for (int h = 0; h < static_cast<int>(HouseCount); ++h)
        if (Game.listRows[h].state == 0 && FindRelatedHouse(Game.playerHouse, static_cast<uint8_t>(h)) == NoSlot) {
          const TRect r = DaimListClient::CellRect(h);
          return Release(grid, QPointF((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0));
        }
      ADD_FAILURE() << "the grid offers a house";
      run.window.CloseWindow(0);
    };
    ClickFirstPickableLine();
    gridAction = nullptr;
    OneLoopPass();
    ASSERT_TRUE(Ended());
    ExpectPalettesUpToDate("使者派遣 sent");
  }

  // ---- the operations turn

  // 作戦行動: corps rows until one has a castle to attack on the province map, then its icon; the
  // list stays open for the next order.
  void OrderAnAttack() {
    Give(44);
    ASSERT_TRUE(ListOpen());
    uint16_t target = NoCastle;
    for (int line : PickableLines()) {
      ClickLine(line);
      for (const CastleMarker& marker : ProvinceMap.markers) {
        const uint16_t c = marker.castle;
        if (c < CastleCount && c != BattleWork.orderCastle && Castles[c].mapMark == 0 &&
            Castles[c].ownerHouse != Game.playerHouse && Castles[c].relation == 1) {
          target = c;
          break;
        }
      }
      if (target != NoCastle) break;
      List().OnRowRight(line);  // the corps is taken back
    }
    ASSERT_NE(target, NoCastle) << "a corps with a target on the province map";
    const uint16_t ordered = static_cast<uint16_t>(BattleWork.orderCorps);
    ClickCastleIcon(target);
    ASSERT_EQ(Corps[ordered].targetCastle, target);
    ASSERT_TRUE(ListOpen());
    ExpectPalettesUpToDate("作戦行動 ordered a corps, its list open");
    Finish();
    ExpectPalettesUpToDate("作戦行動 finished");
  }

  // 総動員: its question alone.
  void Mobilise() {
    if (Game.season > 1) return;  // spring and summer only
    Give(48);
    ASSERT_TRUE(Ended());
    ExpectPalettesUpToDate("総動員 given");
  }

  // 城の破壊 or 兵糧減少: a corps row, then a castle of the second list, 決定.
  void Sabotage(uint8_t commandId, const char* name) {
    Give(commandId);
    ASSERT_TRUE(ListOpen());
    ClickFirstPickableLine();
    ASSERT_NE(Client().parkedListPalette, nullptr) << "the castle list is open";
    ClickFirstPickableLine();
    for (int pass = 0; pass < 3; ++pass) OneLoopPass();
    ASSERT_TRUE(Ended());
    ExpectPalettesUpToDate(std::string(name) + " done");
  }

  std::function<void(ModalRun&)> gridAction;
  int moments = 0;
};

TEST_F(PalettesThroughCommands, ShowWhatEachKindOfCommandLeftThePlayer) {
  ProvinceClick click(*Client().MapWindow(), Owari, 500);
  modals.Press(DialogStart, 101)
      .Press(DialogScenario, 101)
      .Press(DialogHouseChoice, 101)
      .Press(DialogConfirm, IDOK)
      .Press(DialogDifficulty, 101);
  modals.Always([&](ModalRun& run) {
    if (run.caption == "合戦") return;  // the battle window runs on its own
    if (gridAction && dynamic_cast<DaimListPalette*>(&run.window)) return gridAction(run);
    run.window.CloseWindow(IDOK);  // questions 決定
  });
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));

  SeasonPlayer player(*app);
  std::vector<PlayerPhase> played;
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (!played.empty() && played.back() == PlayerPhase::Operations) return;
    played.push_back(phase);
    switch (phase) {
      case PlayerPhase::Military:
        Recruit();
        BuildOnACastle();
        break;
      case PlayerPhase::Politics:
        DevelopTheProvince();
        MoveACorps();
        SendAnEnvoy();
        break;
      case PlayerPhase::Operations:
        OrderAnAttack();
        Mobilise();
        Sabotage(52, "城の破壊");
        break;
    }
  };
  ASSERT_TRUE(player.RunUntil([&] { return !played.empty() && played.back() == PlayerPhase::Operations; }))
      << player.problem();
  EXPECT_EQ(played, (std::vector<PlayerPhase>{PlayerPhase::Military, PlayerPhase::Politics, PlayerPhase::Operations}));
  EXPECT_EQ(moments, 11) << "every moment was checked";
}

}  // namespace
