// The field battle's order dialogs over a hand-made battle: the whole army's orders, the column a
// reserve unit goes to, a unit's commands and the roster pick.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "resources/resource_ids.h"
#include "support/field_view_world.h"
#include "war/window/field_view.h"

namespace {

using FieldDialogs = FieldViewTest;

// A click on roster cell n of the roster pick.
TPoint SelBCell(int n) {
  const TRect r = SelBClient::CellRect(n);
  return TPoint(r.left + 10, r.top + 10);
}

SelBClient& RosterOf(ModalRun& run) { return static_cast<SelBPalette&>(run.window).Client(); }

TEST_F(FieldDialogs, ALabelLineTakesUpTo49Bytes) {
  const std::string fits(49, 'a'), tooLong(50, 'b');
  Battle().SetMessageLine(3, fits.c_str(), 0x123456);
  EXPECT_EQ(Battle().LabelText(3), fits);
  EXPECT_EQ(Battle().LabelColour(3), 0x123456u);
  Battle().SetMessageLine(3, tooLong.c_str(), 0x654321);
  EXPECT_EQ(Battle().LabelText(3), fits) << "50 bytes change nothing";
  EXPECT_EQ(Battle().LabelColour(3), 0x123456u) << "the colour neither";
}

TEST_F(FieldDialogs, EndOrdersClosesTheOrders) {
  PlaceLines(5);
  BattleWork.awaitingOrders = 1;
  modals.Press(DialogArmyOrders, 101);
  AllGunCmdWindow orders(&Battle());
  orders.Execute();
  EXPECT_EQ(BattleWork.awaitingOrders, 0);
  EXPECT_EQ(BattleWork.result, ResultFieldBattle);
}

// 全軍退却 confirmed gives the field to the enemy by the player's part; 中止 changes nothing.
TEST_F(FieldDialogs, RetreatAllGivesTheFieldAndCancelChangesNothing) {
  struct Case {
    uint8_t playerDefends;
    bool confirm;
    int16_t result;
    uint8_t awaiting;
  } cases[] = {
      {1, true, ResultDefendersWithdraw, 0},
      {0, true, ResultAttackersWithdraw, 0},
      {0, false, ResultFieldBattle, 1},
  };
  for (const Case& c : cases) {
    BattleWork.defenderSide = c.playerDefends ? 0 : 1;
    BattleWork.attackerSide = c.playerDefends ? 1 : 0;
    BattleWork.result = ResultFieldBattle;
    BattleWork.awaitingOrders = 1;
    int16_t resultAfterConfirm = -1;
    uint8_t awaitingAfterConfirm = 9;
    std::string question;
    modals.Then([&](ModalRun& run) {
      auto& dialog = static_cast<TDialog&>(run.window);
      dialog.PressButton(102);
      resultAfterConfirm = BattleWork.result;
      awaitingAfterConfirm = BattleWork.awaitingOrders;
      if (!c.confirm) dialog.PressButton(101);  // still open: the orders end by hand
    });
    modals.Then([&](ModalRun& run) {
      question = run.caption + ":" + run.text;
      run.window.CloseWindow(c.confirm ? IDOK : IDCANCEL);
    });
    AllGunCmdWindow orders(&Battle());
    orders.Execute();
    EXPECT_EQ(question, "退却確認:全軍退却します");
    EXPECT_EQ(resultAfterConfirm, c.result) << int(c.playerDefends) << c.confirm;
    EXPECT_EQ(awaitingAfterConfirm, c.awaiting);
  }
}

// 予備出陣 needs a reserve unit that can go and a place for it; the column dialog enables each place.
TEST_F(FieldDialogs, SortieNeedsAReserveAndAPlace) {
  struct Case {
    const char* name;
    int columnsFilled;
    int enemyOnRow6;  // side 1's column standing on row 6, -1 none
    bool fog;
    bool detachedOut;
    bool reserveReady;
    bool sortieOn;
    const char* columnButtons;  // 101-106, '1' enabled
  } cases[] = {
      {"all columns full, clear", 5, -1, false, false, true, true, "000001"},
      {"all columns full, fog", 5, -1, true, false, true, false, "000000"},
      {"full, detached already out", 5, -1, false, true, true, false, "000000"},
      {"no reserve ready", 3, -1, false, false, false, false, "000111"},
      {"an enemy on row 6 bars its neighbours", 2, 3, false, false, true, true, "000001"},
      {"fog, a free column", 3, -1, true, false, true, true, "000110"},
  };
  for (const Case& c : cases) {
    ResetBattle();
    PlaceLines(5);
    for (int k = c.columnsFilled; k < 5; ++k) {
      const int u = BattleWork.columns[0][k].unit;
      BattleWork.grid[k + 1][5] = BattleEmptyCell;
      BattleWork.columns[0][k] = {BattleEmptyCell, BattleEmptyCell, BattleEmptyCell, 0};
      BattleWork.units[0][u].column = UnitColumnReserve;
    }
    if (c.enemyOnRow6 >= 0) {
      BattleWork.grid[c.enemyOnRow6 + 1][2] = BattleEmptyCell;
      Place(1, c.enemyOnRow6, c.enemyOnRow6, c.enemyOnRow6 + 1, 6);
    }
    // The enemy's detached unit in its own lane bars nothing.
    Place(1, 5, 5, 6, 6);
    BattleWork.weatherEffect = c.fog ? 2 : 0;
    if (c.detachedOut) Place(0, 5, 5, 0, 7);
    for (BattleUnit& u : BattleWork.units[0]) {
      if (u.column == UnitColumnReserve && !c.reserveReady) u.acted = 1;
    }
    bool sortieOn = false;
    std::string buttons;
    modals.Then([&](ModalRun& run) {
      auto& dialog = static_cast<TDialog&>(run.window);
      sortieOn = dialog.IsControlEnabled(103);
      dialog.PressButton(101);
    });
    AllGunCmdWindow orders(&Battle());
    orders.Execute();
    modals.Then([&](ModalRun& run) {
      auto& dialog = static_cast<TDialog&>(run.window);
      for (int id = 101; id <= 106; ++id) buttons += dialog.IsControlEnabled(id) ? '1' : '0';
      run.window.CloseWindow(IDCANCEL);
    });
    SelectUnitWindow columns(&orders, &Battle());
    columns.Execute();
    EXPECT_EQ(sortieOn, c.sortieOn) << c.name;
    EXPECT_EQ(buttons, c.columnButtons) << c.name;
  }
}

// The header names the date, the place and both sides.
TEST_F(FieldDialogs, TheArmyOrdersShowTheDateThePlaceAndTheSides) {
  Game.year = 1560;
  Game.season = 2;
  std::string lines[3];
  modals.Then([&](ModalRun& run) {
    auto& dialog = static_cast<TDialog&>(run.window);
    for (int i = 0; i < 3; ++i) lines[i] = dialog.ControlText(1000 + i);
    dialog.PressButton(101);
  });
  AllGunCmdWindow orders(&Battle());
  orders.Execute();
  EXPECT_EQ(lines[0].substr(0, 7), "1560年 ");
  EXPECT_NE(lines[1].find("城"), std::string::npos);
  EXPECT_NE(lines[2].find("織田軍"), std::string::npos);
  EXPECT_NE(lines[2].find("武田軍"), std::string::npos);
}

// A reserve unit sent to a free column stands on its back row; a roster closed by its close box
// places nothing and leaves the army's orders open.
TEST_F(FieldDialogs, SortieOfAReserveUnit) {
  PlaceLines(3);
  BattleWork.awaitingOrders = 1;
  bool openAfterCancel = false;
  modals.Then([&](ModalRun& run) {
    auto& dialog = static_cast<TDialog&>(run.window);
    dialog.PressButton(103);  // the roster is closed: nothing placed
    openAfterCancel = BattleWork.columns[0][3].unit == BattleEmptyCell && UiChoice == -1;
    dialog.PressButton(103);  // now unit 4 goes to column 3
  });
  modals.Press(DialogSortieColumn, 104);
  modals.Then([](ModalRun& run) { run.window.CloseWindow(IDCANCEL); });
  modals.Press(DialogSortieColumn, 104);
  modals.Then([](ModalRun& run) {
    RosterOf(run).EvLButtonUp(0, SelBCell(4));
    RosterOf(run).EvLButtonUp(0, SelBCell(4));
  });
  AllGunCmdWindow orders(&Battle());
  orders.Execute();
  EXPECT_TRUE(openAfterCancel);
  EXPECT_EQ(BattleWork.columns[0][3].unit, 4);
  EXPECT_EQ(BattleWork.columns[0][3].gridColumn, 4);
  EXPECT_EQ(BattleWork.columns[0][3].gridRow, 7);
  EXPECT_EQ(BattleWork.grid[4][7], 3);
  EXPECT_EQ(BattleWork.units[0][4].column, 3);
  EXPECT_EQ(BattleWork.units[0][4].acted, 1);
  EXPECT_EQ(BattleWork.shownGrid[4][7], 3) << "the field is redrawn";
  EXPECT_EQ(BattleWork.awaitingOrders, 1) << "a sortie does not end the orders";
}

// The roster pick takes a reserve unit with spirit that has not acted; a right click drops the first
// click; a closed roster leaves -1.
TEST_F(FieldDialogs, TheRosterPickRefusesRoutedAndActedUnits) {
  PlaceLines(2);
  BattleWork.units[0][2].spirit = 0;
  BattleWork.units[0][3].acted = 1;
  int selectedAfter[4] = {};
  modals.Then([&](ModalRun& run) {
    SelBClient& roster = RosterOf(run);
    roster.EvLButtonUp(0, SelBCell(2));
    roster.EvLButtonUp(0, SelBCell(2));
    selectedAfter[0] = roster.SelectedCell();  // routed: refused, the selection dropped
    roster.EvLButtonUp(0, SelBCell(3));
    roster.EvLButtonUp(0, SelBCell(3));
    selectedAfter[1] = roster.SelectedCell();  // acted
    roster.EvLButtonUp(0, SelBCell(0));
    roster.EvLButtonUp(0, SelBCell(0));
    selectedAfter[2] = roster.SelectedCell();  // on the field
    roster.EvLButtonUp(0, SelBCell(11));       // an empty cell selects nothing
    selectedAfter[3] = roster.SelectedCell();
    roster.EvLButtonUp(0, SelBCell(4));
    roster.EvRButtonUp(0, TPoint(0, 0));  // cancelled
    EXPECT_EQ(roster.SelectedCell(), -1);
    EXPECT_EQ(UiChoice, -1);
    roster.EvLButtonUp(0, SelBCell(5));
    roster.EvLButtonUp(0, SelBCell(0));  // the second click may hit any cell
  });
  SelBPalette roster(&Battle());
  roster.Client().SetSlot(SelBClient::SwapSlot);
  roster.Execute();
  for (int s : selectedAfter) EXPECT_EQ(s, -1);
  EXPECT_EQ(UiChoice, 5);
}

TEST_F(FieldDialogs, TheUnitWindowClosedByItsBoxGivesNoCommand) {
  modals.Then([](ModalRun& run) { static_cast<TDialog&>(run.window).EvSysCommand(SC_CLOSE); });
  modals.Then([](ModalRun& run) {
    auto& dialog = static_cast<TDialog&>(run.window);
    dialog.PressButton(101);  // disabled: nothing
    dialog.PressButton(105);
  });
  for (int expected : {-1, 4}) {
    ComWin window(&Battle());
    window.SetLine(0, std::string(159, 'x').c_str());
    window.SetLine(1, std::string(160, 'y').c_str());
    window.SetButtonEnabled(0, false);
    UiChoice = -1;
    window.Execute();
    EXPECT_EQ(UiChoice, expected);
  }
}

}  // namespace
