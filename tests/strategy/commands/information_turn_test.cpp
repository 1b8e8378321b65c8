// A new player's first military turn of the first scenario, played through the main script as he
// would: 国情報 on a foreign province (espionage, a castle of it, then the right click), 大名情報 on
// another house with its 同盟国 view, 軍団情報 and 武将情報 with a click on a row each, and the
// 鉄炮国 view ended by the right click; then 終了, and the season goes on with the checks quiet.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_window.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/province_map.h"
#include "model/season_tables.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/season_player.h"
#include "support/turn_rows.h"
#include "tests/support/cell_clicks.h"
#include "tests/support/scenario_provinces.h"
#include "windows/castle_info_palette.h"
#include "windows/cmd_palette.h"
#include "windows/command_tables.h"
#include "windows/daim_list_clients.h"
#include "windows/info_corps_list.h"
#include "windows/info_general_list.h"
#include "windows/info_house_palette.h"
#include "windows/profile_palette.h"
#include "windows/province_map_palette.h"

namespace {

// Plays a new game as Owari through the main script and, at the player's first military turn, runs
// five information commands in a fixed order: province info, house info, corps info, general info,
// then the gun-province view. Modal windows are answered by whichever `action` callback the
// current helper has set, and each helper clears it once its command returns. After each command
// the test checks the command-point and money costs, the map's click modes and `Ui.commandBusy`.
// The season is then run on until the command palette is open at MilitaryHold, and no data-check
// report or world invariant problem may appear.
constexpr uint8_t IntelligenceGroup = 7;
// Indices are offsets from `UsrCmd::FirstCommandButton` within the tab that is selected.
// `GunProvincesButton` shares the value 3 with `GeneralInfoButton` but is pressed under
// `StatusGroup`.
constexpr int HouseInfoButton = 0, ProvinceInfoButton = 1, CorpsInfoButton = 2, GeneralInfoButton = 3;
constexpr int GunProvincesButton = 3;

// Returns the group's position among the current phase's tabs, or -1 when the phase has no tab for
// it; `Give` passes that -1 straight to `ClickTab`.
int TabOf(uint8_t group) {
  const std::vector<uint8_t> tabs = PhaseTabs(Game.phase);
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] == group) return static_cast<int>(i);
  return -1;
}

class InformationTurn : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  TGxWindow& Map() const { return *Client().MapWindow(); }
  // The tab is clicked before the button, so the button index is read against that group's
  // commands.
  void Give(uint8_t group, int button) {
    Commands().ClickTab(UsrCmd::TabControlId, TabOf(group));
    Commands().PressButton(UsrCmd::FirstCommandButton + button);
  }
  // The first point of the province's land on the national map.
  TPoint PointOf(uint8_t province) const {
    // Only even coordinates are probed, so a province whose land lies only on odd points yields
    // {-1, -1}; callers treat a negative x as "not on the map".
    for (int y = 0; y < TGxWindow::MapHeight; y += 2)
      for (int x = 0; x < TGxWindow::MapWidth; x += 2)
        if (Map().ProvinceAt({x, y}) == province) return {x, y};
    return {-1, -1};
  }
  HouseRecord& Player() const { return Houses[Game.playerHouse]; }

  // 国情報: a province the player holds nothing of, 決定, a castle of it in the view, then the
  // right click.
  void InspectAForeignProvince() {
    // Snapshot for the cost check below: a province lookup must take exactly one command point and
    // `RankFee(InfoFees, rank)` of money.
    const uint8_t home = Game.curProvince;
    const uint8_t cp = Player().cp;
    const uint32_t money = Player().money;
    Give(IntelligenceGroup, ProvinceInfoButton);
    EXPECT_STREQ(Game.cmdTitle, "［軍備： 国情報 ］");
    EXPECT_EQ(Map().leftMode, MapClickMode::ProvinceInfo);
    EXPECT_EQ(Map().rightMode, MapClickMode::ProvinceInfo);
    // Picks the lowest-numbered province with map colour 4 that has a probed point on the map.
    uint8_t foreign = NoProvince;
    for (uint8_t p = 0; p < ProvinceCount && foreign == NoProvince; ++p)
      if (Provinces[p].mapColour == 4 && PointOf(p).x >= 0) foreign = p;
    ASSERT_NE(foreign, NoProvince);
    int castlesOpened = 0;
    uint8_t viewed = NoProvince;
    // Any modal other than the province view is closed with IDOK. The view records
    // `Game.curProvince`, which during the view is the inspected province. It then clicks 12
    // pixels in from the first castle whose `CastlePosition` returns 0, and `break` means at most
    // one castle is clicked.
    action = [&](ModalRun& run) {
      auto* view = dynamic_cast<InfoSenPalette*>(&run.window);
      if (!view) return run.window.CloseWindow(IDOK);
      viewed = Game.curProvince;
      SenClient& map = view->Client();
      EXPECT_EQ(map.markMode, MarkMode::ProvinceInfo);
      const ProvinceRecord& p = Provinces[Game.curProvince];
      for (uint16_t c = p.firstCastle; c <= p.lastCastle; ++c) {
        int x = 0, y = 0;
        if (map.mapDib->CastlePosition(c, x, y) != 0) continue;
        Click(map, QPointF(x + 12, y + 12));
        // Counts the click only if the castle palette it opened shows that same castle.
        castlesOpened += map.castlePalette && map.castlePalette->Client().castle == c;
        break;
      }
      // The statistics strip repainted alone, as when a palette over it goes.
      PumpWaitingMessages();
      map.InvalidateRect(SenClient::InfoStripRect(), false);
      PumpWaitingMessages();
      EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("information_province_view.png")));
      run.window.CloseWindow(0);
    };
    // The left click runs the whole modal view inside this call, so `action` can be cleared as
    // soon as it returns.
    Map().EvLButtonUp(0, PointOf(foreign));
    action = nullptr;
    EXPECT_EQ(viewed, foreign);
    EXPECT_EQ(castlesOpened, 1) << "a castle of the province shows its information";
    // No modal captioned with the device-copy failure may have appeared while the strip was
    // repainted.
    EXPECT_EQ(std::count(modals.Captions().begin(), modals.Captions().end(), "BitMap - SetDIBitsToDevice"), 0)
        << "the strip's repaint reports nothing";
    EXPECT_EQ(Player().cp, cp - 1);
    EXPECT_EQ(uint32_t{Player().money}, money - RankFee(InfoFees, Player().rank));
    // The province the view switched to must be restored to the home province once the view
    // closes.
    EXPECT_EQ(Game.curProvince, home);
    // The command stays busy after the view closes; only the right click below ends it.
    EXPECT_EQ(Ui.commandBusy, 1) << "the command waits for the right click";

    Map().EvRButtonUp(0, PointOf(home));
    EXPECT_EQ(Game.curProvince, home);
    EXPECT_EQ(Game.pickProvince, home);
    EXPECT_EQ(Map().leftMode, MapClickMode::SelectProvince);
    EXPECT_EQ(Map().rightMode, MapClickMode::None);
    EXPECT_EQ(Ui.commandBusy, 0);
    // The mark-mode check applies only when the province map palette happens to be open.
    if (Ui.openFlags[OpenFlag::ProvinceMap]) {
      EXPECT_EQ(Client().senPalette->Client().markMode, MarkMode::CastleInfo);
    }
  }

  // 大名情報: another house, 決定, the report's 同盟国 view, then the grid closed.
  void LookAtAnotherHouse() {
    const uint8_t me = Game.playerHouse;
    const uint8_t cp = Player().cp;
    uint8_t other = NoHouse;
    // Chooses the lowest-numbered house, other than the player's, that has a head general.
    for (uint8_t h = 0; h < HouseCount && other == NoHouse; ++h)
      if (h != me && Houses[h].headGeneral != NoGeneral) other = h;
    ASSERT_NE(other, NoHouse);
    std::string message, allyView;
    int reports = 0;
    // The list grid selects `other` by clicking the middle of its cell and closes. The report
    // captures the message text both before and after pressing the ally button, so both views can
    // be checked.
    action = [&](ModalRun& run) {
      if (auto* grid = dynamic_cast<Com08DaimListPalette*>(&run.window)) {
        EXPECT_EQ(grid->Title(), "大名一覧(諜報)");
        Click(grid->Client(), Middle(DaimListClient::CellRect(other)));
        return run.window.CloseWindow(0);
      }
      if (auto* report = dynamic_cast<DaimInfoPalette*>(&run.window)) {
        ++reports;
        EXPECT_EQ(Game.actingHouse, other);
        message = LastMessage.text;
        PumpWaitingMessages();
        EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("information_house_report.png")));
        report->Client().allyButton->Click();
        allyView = LastMessage.text;
        return run.window.CloseWindow(0);
      }
      run.window.CloseWindow(IDOK);
    };
    Give(IntelligenceGroup, HouseInfoButton);
    action = nullptr;
    EXPECT_EQ(reports, 1);
    EXPECT_NE(message.find("家の支配状況   [自国領]"), std::string::npos) << message;
    EXPECT_NE(allyView.find("家の支配状況   [同盟国]"), std::string::npos) << allyView;
    EXPECT_EQ(Player().cp, cp - 1);
    // While the report is open `actingHouse` is the inspected house; it must return to the
    // player's afterwards.
    EXPECT_EQ(Game.actingHouse, me);
    EXPECT_EQ(Ui.commandBusy, 0);
    EXPECT_EQ(Ui.openFlags[OpenFlag::HouseList], 0);
  }

  // 軍団情報: the list, a click on its first entry.
  void ListTheCorps() {
    bool shown = false;
    action = [&](ModalRun& run) {
      auto* list = dynamic_cast<GunListPalette*>(&run.window);
      if (!list) return run.window.CloseWindow(IDOK);
      shown = true;
      PumpWaitingMessages();
      EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("information_corps_list.png")));
      Click(list->Client(), Middle(GunListClient::EntryRect(0)));
    };
    Give(IntelligenceGroup, CorpsInfoButton);
    action = nullptr;
    EXPECT_TRUE(shown);
    // Clicking entry 0 moves the current province to the one holding that corps' castle.
    EXPECT_EQ(Game.curProvince, FindCastleProvince(Corps[Game.listRows[0].id].castle));
    EXPECT_EQ(Ui.commandBusy, 0);
  }

  // 武将情報: sorted by age, a click on the first row.
  void ListTheGenerals() {
    uint16_t first = NoGeneral;
    action = [&](ModalRun& run) {
      auto* list = dynamic_cast<BListPalette*>(&run.window);
      if (!list) return run.window.CloseWindow(IDOK);
      // Sorting by column 2 happens before the first row is read, so `first` is the top row of the
      // sorted list.
      list->Client().columns[2]->Click();  // 年齢
      first = Game.listRows[0].id;
      PumpWaitingMessages();
      EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("information_general_list.png")));
      Click(list->Client(), Middle(BListClient::RowRect(0)));
    };
    Give(IntelligenceGroup, GeneralInfoButton);
    action = nullptr;
    ASSERT_NE(first, NoGeneral);
    // Rows end at id 0xFFFF. Every later row must be no older than the first, so the first row
    // holds the greatest age.
    for (int i = 1; Game.listRows[i].id != 0xFFFF; ++i)
      EXPECT_LE(Generals[Game.listRows[i].id].age, Generals[first].age);
    EXPECT_EQ(Ui.openFlags[OpenFlag::Profile], 1) << "the general's profile is shown";
    EXPECT_EQ(Ui.commandBusy, 0);
  }

  // 鉄炮国: the map, then the right click. The player has closed the palettes over the map first.
  void ShowTheGunProvinces() {
    // Both palettes are closed and one loop pass lets the closing be processed before the status
    // command is given.
    if (Ui.openFlags[OpenFlag::Profile]) Client().profilePalette->CloseWindow();
    if (Ui.openFlags[OpenFlag::ProvinceMap]) Client().senPalette->CloseWindow();
    OneLoopPass();
    Give(StatusGroup, GunProvincesButton);
    EXPECT_EQ(Map().leftMode, MapClickMode::None);
    EXPECT_EQ(Map().rightMode, MapClickMode::GunProvincesView);
    PumpWaitingMessages();
    EXPECT_TRUE(Frame().GrabToPng(ArtifactPath("information_gun_provinces.png")));
    // The right click's position does not matter here; it only ends the view.
    Map().EvRButtonUp(0, {10, 10});
    EXPECT_EQ(Map().leftMode, MapClickMode::SelectProvince);
    EXPECT_EQ(Map().rightMode, MapClickMode::None);
    EXPECT_EQ(Ui.commandBusy, 0);
  }

  // Handler for the modal currently being run; null hands modals back to the new-game answers' own
  // handling.
  std::function<void(ModalRun&)> action;
};

TEST_F(InformationTurn, ThePlayerLooksAroundInHisFirstTurnAndTheSeasonGoesOn) {
  std::vector<std::string> reports;
  NewGameAnswers answers;
  // Returning false when no helper has set `action` leaves the modal to the default answers.
  answers.take = [&](ModalRun& run) {
    if (!action) return false;
    action(run);
    return true;
  };
  answers.dataCheckReports = &reports;
  ASSERT_TRUE(StartNewGameAs(Owari, answers));

  SeasonPlayer player(*app);
  bool played = false;
  // `played` keeps the commands to the first military phase only; later player turns pass through
  // untouched.
  player.atPlayerTurn = [&](PlayerPhase phase) {
    if (phase != PlayerPhase::Military || played) return;
    played = true;
    InspectAForeignProvince();
    LookAtAnotherHouse();
    ListTheCorps();
    ListTheGenerals();
    ShowTheGunProvinces();
  };
  const SeasonPlayer::Outcome outcome = player.Play(1);
  // An empty problem string means the played season reported nothing wrong.
  ASSERT_EQ(outcome.problem, "");
  EXPECT_TRUE(played);
  ASSERT_TRUE(player.RunUntil([&] {
    // Stops once the sequencer's code under `WholeCodeMask` is MilitaryHold with the command
    // palette open, i.e. the game is again waiting for player commands.
    return Client().Sequencer().MaskedCode(WholeCodeMask) == MilitaryHold && Ui.openFlags[OpenFlag::Command];
  })) << player.problem();
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

}  // namespace
