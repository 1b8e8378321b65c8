// The commands' rules with the recording windows in place of the screen: the click modes each map
// view takes and gives back, where a corps move's click on a province moves the focus, which
// castle 軍団編成 opens the organisation window on and how its pick redraws the list, how the two
// information lists are run, which kind of list a corps command's targets are, which house grid
// each diplomatic command runs around which envoy, what the house report is told, and when the
// house grid makes way for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/click_modes.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/world_tables.h"
#include "platform/window.h"
#include "support/game_app.h"
#include "support/list_world.h"
#include "support/modal_script.h"
#include "support/recording_command_windows.h"
#include "ui/confirm.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace command_windows_test {

using Log = std::vector<std::string>;

class CommandWindowsRules : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    list_world::BuildHouseWorld();
    auto recording = std::make_unique<RecordingCommandWindows>();
    windows = recording.get();
    Client().SetCommandWindows(std::move(recording));
  }

  RecordingCommandWindows* windows = nullptr;
};

std::string Modes(int left, int right) { return "map modes " + std::to_string(left) + " " + std::to_string(right); }
std::string Mark(int32_t mode) { return "mark mode " + std::to_string(mode); }

struct MapView {
  const char* name;
  void (TGxMDIClient::*start)();
  void (TGxMDIClient::*end)();
  Log started;  // what the start asks of the windows
  Log ended;
};

// A view the right click could not end would keep the player in it; one that did not give the left
// click back would leave the map deaf to province picks for the rest of the turn.
TEST_F(CommandWindowsRules, EachMapViewTakesItsClicksAndGivesThePickBackWhenItEnds) {
  const Log pickBack = {Modes(MapClickMode::SelectProvince, MapClickMode::None)};
  const MapView views[] = {
      {"国情報", &TGxMDIClient::CmdProvinceInfo, &TGxMDIClient::ProvinceInfoCancel,
       {Modes(MapClickMode::ProvinceInfo, MapClickMode::ProvinceInfo), Mark(MarkMode::Inert)},
       {Modes(MapClickMode::SelectProvince, MapClickMode::None), Mark(MarkMode::CastleInfo)}},
      {"自国領", &TGxMDIClient::CmdShowOwnProvinces, &TGxMDIClient::CancelOwnProvincesView,
       {Modes(MapClickMode::None, MapClickMode::OwnProvincesView)}, pickBack},
      {"同盟国", &TGxMDIClient::CmdShowAlliedProvinces, &TGxMDIClient::CancelAlliedProvincesView,
       {Modes(MapClickMode::None, MapClickMode::AlliedProvincesView)}, pickBack},
      {"従属国", &TGxMDIClient::CmdShowVassalProvinces, &TGxMDIClient::CancelVassalProvincesView,
       {Modes(MapClickMode::None, MapClickMode::VassalProvincesView)}, pickBack},
      {"鉄炮国", &TGxMDIClient::CmdShowGunProvinces, &TGxMDIClient::CancelGunProvincesView,
       {Modes(MapClickMode::None, MapClickMode::GunProvincesView)}, pickBack},
  };
  for (const MapView& view : views) {
    SCOPED_TRACE(view.name);
    windows->log.clear();
    (Client().*view.start)();
    EXPECT_EQ(windows->log, view.started);
    windows->log.clear();
    (Client().*view.end)();
    EXPECT_EQ(windows->log, view.ended);
  }
}

// 領内移動 with the corps picked in 尾張 (province 0): only 美濃 (1) and 尾張 itself are reachable.
struct ProvinceClick {
  const char* name;
  uint8_t focused;  // the province in focus before the click
  int clicked;      // the province under the click, -1 the sea
  bool nationalMap;
  uint8_t picked;  // GameState.pickProvince after it
  uint8_t focusedAfter;
  Log asked;
};

TEST_F(CommandWindowsRules, ACorpsMoveFocusesOnlyAReachableProvinceAndTheListFollowsOnlyAtHome) {
  constexpr uint8_t Owari = 0, Mino = 1, Plain = 4, Reachable = 6, Untouched = 9;
  const ProvinceClick clicks[] = {
      {"the sea", Owari, -1, true, NoProvince, Owari, {}},
      {"the focused province", Owari, Owari, true, Owari, Owari, {}},
      {"a province out of reach", Owari, 5, true, 5, Owari, {}},
      {"a reachable province", Owari, Mino, true, Mino, Mino, {"list follows 0", "reload map"}},
      {"home again", Mino, Owari, true, Owari, Owari, {"list follows 1", "reload map"}},
      {"no national map", Owari, Mino, false, Untouched, Owari, {}},
  };
  for (const ProvinceClick& click : clicks) {
    SCOPED_TRACE(click.name);
    for (ProvinceRecord& p : Provinces) p.mapColour = Plain;
    Provinces[Owari].mapColour = Provinces[Mino].mapColour = Reachable;
    BattleWork.moveProvince = Owari;
    Game.curProvince = click.focused;
    Game.pickProvince = Untouched;
    windows->nationalMap = click.nationalMap;
    windows->provinceAt = [&click](const TPoint&) { return click.clicked; };
    windows->log.clear();
    Client().MoveCorpsSwitchProvince({100, 100});
    EXPECT_EQ(+Game.pickProvince, +click.picked);
    EXPECT_EQ(+Game.curProvince, +click.focusedAfter);
    EXPECT_EQ(windows->log, click.asked);
  }
}

// The castle list's rows: castle 2 清洲 at entry 0, castle 3 那古野 at entry 1, then no entry.
struct OrganisationPick {
  const char* name;
  uint8_t states[3];
  Log asked;
  uint8_t stateAfter[3];
};

TEST_F(CommandWindowsRules, TheOrganisationWindowOpensOnTheFirstPickedCastleAndTakesThePickOff) {
  const OrganisationPick picks[] = {
      {"none picked", {0, 0, 0}, {}, {0, 0, 0}},
      {"the second picked", {1, RowPicked | 1, 0}, {"organisation window 3"}, {1, 0, 0}},
      {"both picked", {RowPicked, RowPicked, 0}, {"organisation window 2"}, {0, RowPicked, 0}},
      {"only the empty entry picked", {0, 0, RowPicked}, {}, {0, 0, RowPicked}},
  };
  for (const OrganisationPick& pick : picks) {
    SCOPED_TRACE(pick.name);
    const uint16_t ids[3] = {2, 3, NoListEntry};
    for (int entry = 0; entry < 3; ++entry) Game.listRows[entry] = {ids[entry], pick.states[entry], 0, 0, 0, 0};
    windows->log.clear();
    Client().OpenOrganizePalette();
    EXPECT_EQ(windows->log, pick.asked);
    for (int entry = 0; entry < 3; ++entry) EXPECT_EQ(+Game.listRows[entry].state, +pick.stateAfter[entry]) << entry;
  }
}

struct InformationList {
  const char* name;
  void (TGxMDIClient::*start)();
  OpenFlag::Slot open;
  Log asked;
};

// The player's house has corps 64 (four generals) and 66 (one). A list already open is not opened
// over itself.
TEST_F(CommandWindowsRules, EachInformationListIsCountedThenRunAndNeverOpenedTwice) {
  const InformationList lists[] = {
      {"軍団情報", &TGxMDIClient::CmdCorpsInfo, OpenFlag::CorpsList, {"open 軍団一覧", "count 2", "run corps list"}},
      {"武将情報", &TGxMDIClient::CmdGeneralInfo, OpenFlag::GeneralList,
       {"open 武将一覧", "count 5", "run general list"}},
  };
  for (const InformationList& list : lists) {
    SCOPED_TRACE(list.name);
    windows->log.clear();
    (Client().*list.start)();
    EXPECT_EQ(windows->log, list.asked);
    Ui.openFlags[list.open] = 1;
    windows->log.clear();
    (Client().*list.start)();
    EXPECT_EQ(windows->log, Log{});
    Ui.openFlags[list.open] = 0;
  }
}

std::string Kind(const char* what, int kind) { return std::string(what) + " " + std::to_string(kind); }

struct TargetList {
  const char* name;
  uint16_t (TGxMDIClient::*list)();
  int kind;
};

// The second list of a corps command is built and drawn as its own kind: another kind would fill
// the rows with ids of the wrong table and draw them through the wrong formatter.
TEST_F(CommandWindowsRules, EachTargetListIsBuiltAndShownAsItsOwnKind) {
  const TargetList lists[] = {
      {"武将引抜", &TGxMDIClient::PoachGeneralListGenerals, ListKind::Generals},
      {"隣国工作", &TGxMDIClient::SubvertProvinceListProvinces, ListKind::Provinces},
  };
  for (const TargetList& list : lists) {
    SCOPED_TRACE(list.name);
    windows->log.clear();
    (Client().*list.list)();
    EXPECT_EQ(windows->log, (Log{Kind("build list", list.kind), Kind("show list", list.kind)}));
  }
}

struct OrganisationCastlePick {
  const char* name;
  bool listOpen;
  uint8_t cp;
  uint16_t taken;  // what the pick returns, 0 when taken
  Log asked;
};

// 軍団編成's castle list: castle 3 那古野 at entry 0, castle 2 清洲 (four generals) at entry 1. A
// taken pick redraws its entry and the castle footers, only while the list is open.
TEST_F(CommandWindowsRules, ATakenCastlePickRedrawsItsEntryAndTheFootersOfAnOpenList) {
  const OrganisationCastlePick picks[] = {
      {"taken", true, 3, 0, {Kind("show entry", ListKind::Castles) + " 1", Kind("show footers", ListKind::Castles)}},
      {"taken with the list gone", false, 3, 0, {}},
      {"refused for want of CP", true, 0, 1, {}},
  };
  for (const OrganisationCastlePick& pick : picks) {
    SCOPED_TRACE(pick.name);
    Game.listRows[0] = {3, 0, 0, 0, 0, 0};
    Game.listRows[1] = {2, 0, 0, 0, 0, 0};
    Houses[Game.playerHouse].cp = pick.cp;
    windows->listOpen = pick.listOpen;
    windows->log.clear();
    EXPECT_EQ(Client().OrganizeCorpsPick(1), pick.taken);
    EXPECT_EQ(windows->log, pick.asked);
  }
}

struct EnvoyGrid {
  void (TGxMDIClient::*start)();
  uint16_t (TGxMDIClient::*openHouses)();
  CommandId command;
  const char* title;
};

// Corps 66 is the envoy picked in the command's list (entry 1; entry 0 holds corps 64 unpicked). A
// grid handed the wrong command would carry out another command's execute on the picked house.
TEST_F(CommandWindowsRules, EachDiplomaticCommandRunsItsOwnHouseGridAroundThePickedEnvoyAndNoneOverAnother) {
  const EnvoyGrid grids[] = {
      {&TGxMDIClient::CmdRequestReinforcement, &TGxMDIClient::RequestReinforcementOpenHouses,
       CommandId::RequestReinforcement, "大名一覧(援軍要請)"},
      {&TGxMDIClient::CmdSendEnvoy, &TGxMDIClient::SendEnvoyOpenHouses, CommandId::SendEnvoy, "大名一覧(使者派遣)"},
      {&TGxMDIClient::CmdSubordinateHouse, &TGxMDIClient::SubordinateHouseOpenHouses, CommandId::SubordinateHouse,
       "大名一覧(大名従属)"},
      {&TGxMDIClient::CmdVassalizeHouse, &TGxMDIClient::VassalizeHouseOpenHouses, CommandId::VassalizeHouse,
       "大名一覧(大名臣従)"},
      {&TGxMDIClient::CmdBreakAlliance, &TGxMDIClient::BreakAllianceOpenHouses, CommandId::BreakAlliance,
       "大名一覧(同盟破棄)"},
  };
  for (const EnvoyGrid& grid : grids) {
    SCOPED_TRACE(grid.title);
    (Client().*grid.start)();
    for (ListRow& row : Game.listRows) row = {NoListEntry, 0, 0, 0, 0, 0};
    Game.listRows[0] = {64, 0, 0, 0, 0, 0};
    Game.listRows[1] = {66, RowPicked, 0, 0, 0, 0};
    windows->log.clear();
    EXPECT_EQ((Client().*grid.openHouses)(), 1) << "no house was dealt with";
    EXPECT_EQ(windows->log, (Log{"open envoy grid " + std::to_string(Id(grid.command)) + " " + grid.title + " envoy 66",
                                 "fill command house grid", "run house grid"}));
    Ui.openFlags[OpenFlag::HouseList] = 1;
    windows->log.clear();
    EXPECT_EQ((Client().*grid.openHouses)(), 1);
    EXPECT_EQ(windows->log, Log{});
    Ui.openFlags[OpenFlag::HouseList] = 0;
  }
}

// 大名情報's grid is filled with every living house, no level kept and no command's verdicts, before
// it runs; a grid already open is left alone.
TEST_F(CommandWindowsRules, TheHouseInfoGridIsFilledWithEveryHouseBeforeItRunsAndNoneOpensOverAnother) {
  windows->log.clear();
  Client().CmdHouseInfo();
  EXPECT_EQ(windows->log, (Log{"open house grid 大名一覧(諜報)", "fill house grid 0 0", "run house grid"}));
  Ui.openFlags[OpenFlag::HouseList] = 1;
  windows->log.clear();
  Client().CmdHouseInfo();
  EXPECT_EQ(windows->log, Log{});
  Ui.openFlags[OpenFlag::HouseList] = 0;
}

// The report's third button shows the overlord's share only for a house that serves one: 北条 (4)
// serves 上杉 (3), 徳川 (5) the player's 織田 (1); 上杉 and 織田 serve none. The fourth line names
// the house whose territory the map shows.
TEST_F(CommandWindowsRules, TheHouseReportKnowsWhetherTheHouseServesAnOverlordAndTheFocusReturnsToThePlayer) {
  struct Report {
    uint8_t house;
    const char* asked;
  };
  const Report reports[] = {
      {1, "house report     織田家の支配状況 overlord 0"},
      {3, "house report     上杉家の支配状況 overlord 0"},
      {4, "house report     北条家の支配状況 overlord 1"},
      {5, "house report     徳川家の支配状況 overlord 1"},
  };
  for (const Report& report : reports) {
    SCOPED_TRACE(+report.house);
    windows->log.clear();
    Client().ShowHouseInfo(report.house);
    EXPECT_EQ(windows->log, Log{report.asked});
    EXPECT_EQ(windows->reportLines.size(), 3u);
    EXPECT_EQ(+Game.actingHouse, +Game.playerHouse);
  }
}

// The player's own house picked in 大名情報's grid: asked about, its report takes the grid's place
// and gives it back; a pick the player takes back leaves the grid where it is.
TEST_F(CommandWindowsRules, AHousePickedInTheHouseGridMakesWayForItsReportOnlyOnceThePlayerAgrees) {
  struct Answer {
    const char* name;
    int button;
    Log asked;
  };
  const Answer answers[] = {
      {"決定", IDOK, {"house grid aside", "house report     織田家の支配状況 overlord 0", "house grid back"}},
      {"中止", IDCANCEL, {}},
  };
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.name);
    ModalScript modals;
    modals.Press(ConfirmDialogId, answer.button);
    windows->log.clear();
    Client().HouseInfoPick(Game.playerHouse);
    EXPECT_EQ(windows->log, answer.asked);
    EXPECT_TRUE(modals.AllUsed());
  }
}

}  // namespace command_windows_test
}  // namespace
