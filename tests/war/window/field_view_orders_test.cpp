// The player's side of the field: the deployment, the unit commands' enables, the target pick and
// its picker, a click's orders, and what a redraw repaints.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/field_dib.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/field_view_world.h"
#include "war/field/field_battle.h"
#include "war/field/unit_label.h"
#include "war/window/field_view.h"

namespace {

using FieldOrders = FieldViewTest;

TPoint PostBCell(int n) {
  const TRect r = PostBClient::CellRect(n);
  return TPoint(r.left + 10, r.top + 10);
}

// Every rectangle a window's surface was asked to repaint.
class SurfacePaintRecorder : public QObject {
 public:
  explicit SurfacePaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) rects.push_back(r);
    }
    return false;
  }
  std::vector<QRect> rects;
};

// The deployment fills the positions left to right, at lane c + 1 and row 5 + depth, whatever the
// formation's fill order; a placed unit is refused and a right click drops the first click.
TEST_F(FieldOrders, TheDeploymentFillsTheColumnsLeftToRight) {
  BattleWork.sides[0].unitCount = 3;  // 鶴翼の陣 uses columns 1, 3 and 2: depths 1, 1, 2
  std::vector<int> prompted;
  int selectedAfterRefusal = 0, selectedAfterRightClick = 0;
  modals.Then([&](ModalRun& run) {
    PostBClient& board = static_cast<PostBPalette&>(run.window).Client();
    prompted.push_back(board.CurrentColumn());
    board.EvLButtonUp(0, PostBCell(4));
    board.EvRButtonUp(0, TPoint(0, 0));
    selectedAfterRightClick = board.SelectedCell();
    board.EvLButtonUp(0, PostBCell(2));
    board.EvLButtonUp(0, PostBCell(2));
    prompted.push_back(board.CurrentColumn());
    board.EvLButtonUp(0, PostBCell(2));  // placed already: refused
    board.EvLButtonUp(0, PostBCell(0));
    selectedAfterRefusal = board.SelectedCell();
    prompted.push_back(board.CurrentColumn());
    board.EvLButtonUp(0, PostBCell(0));
    board.EvLButtonUp(0, PostBCell(7));  // the second click may hit any cell
    prompted.push_back(board.CurrentColumn());
    board.EvLButtonUp(0, PostBCell(5));
    board.EvLButtonUp(0, PostBCell(5));
  });
  PostBPalette deployment(&Battle());
  deployment.Client().SetSide(0);
  deployment.Client().SetFormation(1);
  // The formation palette's pictures rebuild the battle's pattern; the clicks keep their own.
  BuildFormationPattern(4, 5);
  deployment.Execute();
  EXPECT_EQ(selectedAfterRightClick, -1);
  EXPECT_EQ(selectedAfterRefusal, -1);
  EXPECT_EQ(prompted, (std::vector<int>{1, 2, 2, 3}));
  struct Placed {
    int column, unit, row;
  } expected[] = {{1, 2, 6}, {2, 0, 7}, {3, 5, 6}};
  for (const Placed& p : expected) {
    const BattleColumn& c = BattleWork.columns[0][p.column];
    EXPECT_EQ(c.unit, p.unit) << p.column;
    EXPECT_EQ(c.gridColumn, p.column + 1);
    EXPECT_EQ(c.gridRow, p.row);
    EXPECT_EQ(BattleWork.grid[p.column + 1][p.row], p.column);
    EXPECT_EQ(BattleWork.units[0][p.unit].column, p.column);
    EXPECT_EQ(BattleWork.units[0][p.unit].acted, 1);
  }
  EXPECT_EQ(BattleWork.columns[0][0].unit, BattleEmptyCell) << "positions marked 3 are never prompted";
  EXPECT_EQ(BattleWork.columns[0][4].unit, BattleEmptyCell);
}

TEST_F(FieldOrders, WithOneUnitTheDeploymentClosesAfterOnePlacement) {
  BattleWork.sides[0].unitCount = 1;
  modals.Then([&](ModalRun& run) {
    PostBClient& board = static_cast<PostBPalette&>(run.window).Client();
    board.EvLButtonUp(0, PostBCell(3));
    board.EvLButtonUp(0, PostBCell(3));
  });
  PostBPalette deployment(&Battle());
  deployment.Client().SetFormation(0);
  deployment.Execute();
  EXPECT_EQ(BattleWork.columns[0][1].unit, 3);
  EXPECT_EQ(BattleWork.columns[0][1].gridRow, 6);
}

// The formation button stores the player's formation, so a computer attacker counters this one.
TEST_F(FieldOrders, TheFormationButtonStoresTheFormation) {
  BattleWork.sides[0].unitCount = 2;
  BattleWork.sides[0].formation = 4;
  modals.Then([](ModalRun& run) {
    for (TWindow* child : static_cast<SelZinPalette&>(run.window).Client().Children()) {
      if (auto* button = dynamic_cast<TButton*>(child); button && button->Id() == 102) button->Click();
    }
  });
  modals.Then([](ModalRun& run) {
    PostBClient& board = static_cast<PostBPalette&>(run.window).Client();
    for (int cell : {0, 0, 1, 1}) board.EvLButtonUp(0, PostBCell(cell));
  });
  const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&BattleWork.sides[1]),
                                    reinterpret_cast<uint8_t*>(&BattleWork.sides[1] + 1));
  Battle().AskFormation(0);
  EXPECT_EQ(BattleWork.sides[0].formation, 2);
  const std::vector<uint8_t> after(reinterpret_cast<uint8_t*>(&BattleWork.sides[1]),
                                   reinterpret_cast<uint8_t*>(&BattleWork.sides[1] + 1));
  EXPECT_TRUE(after == before) << "the other side's record is left as it was";
  EXPECT_EQ(BattleWork.columns[0][1].gridRow, 6);
  EXPECT_EQ(BattleWork.columns[0][3].gridRow, 6);
  EXPECT_TRUE(Battle().Command().IsState(2)) << "a running sequencer runs again";
}

// Which of the six commands a unit may take (attack, charge, guns, forward, back, swap).
TEST_F(FieldOrders, TheCommandEnables) {
  struct Case {
    const char* name;
    void (*arrange)();
    uint8_t cell;
    const char* on;
  } cases[] = {
      {"facing an enemy", [] { MoveColumnTo(1, 1, 4); }, 1, "111011"},
      {"an enemy ahead-left only", [] { MoveColumnTo(1, 0, 4); }, 1, "101011"},
      {"nobody near", [] {}, 1, "001111"},
      {"no guns", [] {}, 0, "000111"},
      {"low spirit", [] { MoveColumnTo(1, 1, 4), BattleWork.units[0][1].spirit = 30; }, 1, "101011"},
      {"in rain", [] { MoveColumnTo(1, 1, 4), BattleWork.weatherEffect = 1; }, 1, "110011"},
      {"on the back row, no reserve", [] { MoveColumnTo(0, 1, 7), BattleWork.units[0][5].acted = 1; }, 1, "001100"},
      {"acted", [] { BattleWork.units[0][1].acted = 1; }, 1, "000000"},
      {"the detached unit beside an enemy", [] { FieldViewTest::Place(0, 5, 5, 0, 2); }, 5, "010110"},
      {"the detached unit on row 0", [] { FieldViewTest::Place(0, 5, 5, 0, 0); }, 5, "000010"},
  };
  for (const Case& c : cases) {
    ResetBattle();
    PlaceLines(5);
    c.arrange();
    Battle().SetCommandEnables(c.cell);
    std::string on;
    for (uint8_t off : BattleWork.commandOff) on += off ? '0' : '1';
    EXPECT_EQ(on, c.on) << c.name;
  }
}

// The picker's board: the targets of an attack, the hover that outlives the picker, and a click
// at x = 40 + 32c that falls into cell c + 1.
TEST_F(FieldOrders, ThePickerLightsTheHoveredTargetAndTakesItsClick) {
  PlaceLines(5);
  MoveColumnTo(1, 1, 4);  // ahead of column 1 (lane 2, row 5), with columns 0 and 2 ahead-left and right
  BattleWork.pickHover[0] = BattleWork.pickHover[1] = BattleWork.pickHover[2] = 0;
  std::vector<int> shown;
  modals.Then([&](ModalRun& run) {
    auto& picker = static_cast<MarkClient&>(*static_cast<MarkPalette&>(run.window).GetClientWindow());
    shown.push_back(picker.Shown(2, 4));                             // a target: 4
    picker.EvMouseMove(0, TPoint(8 + 5, 32 + 5));                    // cell (0, 0): the remembered index, nothing
    picker.EvMouseMove(0, TPoint(40 + 32 * 1, 32 + 32 * 4 + 5));     // x = 40 + 32: lane 2
    shown.push_back(picker.Shown(2, 4));                             // lit: 5
    picker.EvMouseMove(0, TPoint(8 + 32 * 4 + 5, 32 + 32 * 2 + 5));  // lane 4, row 2: no target
    shown.push_back(picker.Shown(2, 4));                             // back to 4
    shown.push_back(picker.Shown(4, 2));                             // an enemy not in reach: 6
    picker.EvLButtonUp(0, TPoint(8 + 32 * 4 + 5, 32 + 32 * 2 + 5));  // ignored
    picker.EvMouseMove(0, TPoint(40 + 32 * 1, 32 + 32 * 4 + 5));
    picker.EvLButtonUp(0, TPoint(40 + 32 * 1, 32 + 32 * 4 + 5));  // the lit target is taken
  });
  const int target = Battle().PickTarget(1, ActionAttack);
  EXPECT_EQ(shown, (std::vector<int>{4, 5, 4, 6}));
  EXPECT_EQ(target, 1);
  EXPECT_EQ(BattleWork.pickHover[2], 2 + 6 * 4) << "kept for the next opening";
  EXPECT_EQ(std::memcmp(BattleWork.shownGrid, BattleWork.grid, sizeof BattleWork.grid), 0) << "restored";
  // The next opening starts from the remembered cell: moving onto it changes nothing.
  std::vector<int> again;
  modals.Then([&](ModalRun& run) {
    auto& picker = static_cast<MarkClient&>(*static_cast<MarkPalette&>(run.window).GetClientWindow());
    picker.EvMouseMove(0, TPoint(40 + 32 * 1, 32 + 32 * 4 + 5));
    again.push_back(picker.Shown(2, 4));
    static_cast<MarkPalette&>(run.window).CloseWindow(IDCANCEL);
  });
  EXPECT_EQ(Battle().PickTarget(1, ActionAttack), -1) << "closed: no target";
  EXPECT_EQ(again, (std::vector<int>{4}));
}

// In fog the picker shows only the enemies next to one's own units; gun fire at a hidden enemy in
// the lane goes through the cell ahead.
TEST_F(FieldOrders, TheGunTargetsInFog) {
  PlaceLines(5);
  BattleWork.weatherEffect = 2;
  MoveColumnTo(1, 0, 4);  // seen from column 0 and 1
  std::vector<int> shown;
  modals.Then([&](ModalRun& run) {
    auto& picker = static_cast<MarkClient&>(*static_cast<MarkPalette&>(run.window).GetClientWindow());
    for (int lane = 0; lane < 6; ++lane) shown.push_back(picker.Shown(lane, 4));
    shown.push_back(picker.Shown(3, 2));  // column 2's enemy, hidden
    shown.push_back(picker.Shown(3, 5));  // the gunner
    picker.EvLButtonUp(0, TPoint(8 + 32 * 3 + 5, 32 + 32 * 4 + 5));
  });
  EXPECT_EQ(Battle().PickTarget(2, ActionGuns), 2) << "the cell ahead stands for the hidden enemy";
  EXPECT_EQ(shown, (std::vector<int>{0, 6, 0, 10, 0, 0, 0, 1})) << "lane 1's enemy is seen but out of reach";
}

// Escape leaves the picker as its close box does: no target, whichever window the keyboard focus is
// in, the picker's own or the battle window under it.
TEST_F(FieldOrders, EscapeClosesThePickerWithNoTarget) {
  PlaceLines(5);
  MoveColumnTo(1, 1, 4);
  for (bool onThePicker : {true, false}) {
    SCOPED_TRACE(onThePicker ? "the picker" : "the battle window");
    bool picking = false;
    modals.Then([&](ModalRun& run) {
      picking = dynamic_cast<MarkPalette*>(&run.window) != nullptr;
      QWidget* focus = onThePicker ? run.window.Host()->Surface() : Battle().Host()->Surface();
      QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
    });
    EXPECT_EQ(Battle().PickTarget(1, ActionAttack), -1);
    EXPECT_TRUE(picking);
    EXPECT_EQ(UiChoice, -1);
  }
}

// A closed picker opens the unit window again; an executed command ends the loop.
TEST_F(FieldOrders, TheUnitWindowReopensOnlyAfterACancelledPick) {
  PlaceLines(5);
  MoveColumnTo(1, 1, 4);
  BattleWork.awaitingOrders = 1;  // a click reaches the loop only while the orders are open
  int unitWindows = 0;
  bool closeAll = false;
  modals.Always([&](ModalRun& run) {
    if (closeAll) {
      ++unitWindows;
      run.window.CloseWindow(IDCANCEL);
    } else if (run.resourceId == DialogUnitOrders) {
      ++unitWindows;
      static_cast<TDialog&>(run.window).PressButton(unitWindows < 3 ? 101 : 105);
    } else {
      run.window.CloseWindow(IDCANCEL);  // the picker: no target
    }
  });
  Battle().PlayerUnitCommand(1);
  EXPECT_EQ(unitWindows, 3) << "two cancelled picks, then 後退";
  unitWindows = 0;
  closeAll = true;
  Battle().PlayerUnitCommand(2);
  EXPECT_EQ(unitWindows, 1) << "closed: no command";
  Battle().PlayerUnitCommand(0x81);
  EXPECT_EQ(unitWindows, 2) << "an enemy's window, once";
}

// The loop opens no window once the orders have ended, nor for a column entry whose unit has no
// general, whose window would have no lines.
TEST_F(FieldOrders, TheUnitLoopOpensNothingOnceTheOrdersEndedOrForAUnitWithoutAGeneral) {
  PlaceLines(5);
  int windows = 0;
  modals.Always([&](ModalRun& run) {
    ++windows;
    run.window.CloseWindow(IDCANCEL);
  });
  const struct Case {
    const char* what;
    uint8_t awaitingOrders;
    bool general;
    int windows;
  } cases[] = {{"the orders open", 1, true, 1}, {"the orders ended", 0, true, 0}, {"no general", 1, false, 0}};
  const uint8_t unit = BattleWork.columns[0][1].unit;
  const int16_t general = BattleWork.units[0][unit].general;
  for (const Case& c : cases) {
    BattleWork.awaitingOrders = c.awaitingOrders;
    BattleWork.units[0][unit].general = c.general ? general : -1;
    windows = 0;
    Battle().PlayerUnitCommand(1);
    EXPECT_EQ(windows, c.windows) << c.what;
  }
  char lines[3][160];
  std::memset(lines, 'x', sizeof lines);
  UnitWindowLines(0, unit, lines);
  for (const auto& line : lines) EXPECT_STREQ(line, "");
}

// A click on the label strips acts as on the unit; the enemy's detached unit and empty strips
// do nothing. An undecided click returns at once, leaving the sequencer paused on the orders.
TEST_F(FieldOrders, TheFieldClicks) {
  PlaceLines(3);
  Place(1, 5, 5, 6, 3);
  BattleWork.awaitingOrders = 1;
  Battle().Command().Pause();
  std::vector<std::string> lines;
  modals.Always([&](ModalRun& run) {
    lines.push_back(static_cast<TDialog&>(run.window).ControlText(1000));
    run.window.CloseWindow(IDCANCEL);
  });
  struct Click {
    TPoint at;
    size_t windows;
  } clicks[] = {
      {TPoint(130, 370), 1},  // side 0's column 1 strip
      {TPoint(400, 370), 1},  // column 3's strip is empty
      {TPoint(20, 10), 2},    // side 1's column 0 strip
      {TPoint(600, 20), 2},   // side 1's column 4 strip is empty
  };
  for (const Click& c : clicks) {
    Battle().FieldLeftClick(c.at);
    EXPECT_EQ(lines.size(), c.windows) << c.at.x << "," << c.at.y;
  }
  char label[16];
  UnitLabel(0, 1, label);
  EXPECT_EQ(lines[0].substr(0, std::strlen(label)), label);
  EXPECT_FALSE(Battle().Command().IsState(2)) << "still paused on the orders";
  EXPECT_EQ(BattleWork.awaitingOrders, 1);
}

// A click whose strike decides the battle ends the orders and lets the battle go on; a click that
// decides nothing leaves it waiting.
TEST_F(FieldOrders, OnlyADecidingClickResumesTheBattle) {
  Place(0, 1, 1, 2, 5);
  Place(1, 1, 1, 2, 4);
  BattleWork.units[1][1].soldiers = 1;
  BattleWork.units[1][1].spirit = 1;
  BattleWork.awaitingOrders = 1;
  Battle().Command().Pause();
  modals.Always([](ModalRun& run) {
    if (run.resourceId == DialogUnitOrders) {
      static_cast<TDialog&>(run.window).PressButton(101);
    } else {
      static_cast<MarkPalette&>(run.window).GetClientWindow()->EvLButtonUp(0, TPoint(8 + 32 * 2 + 5, 32 + 32 * 4 + 5));
    }
  });
  Battle().FieldLeftClick(TPoint(130, 370));
  EXPECT_EQ(BattleWork.result, ResultDefendersRouted);
  EXPECT_EQ(BattleWork.awaitingOrders, 0);
  EXPECT_TRUE(Battle().Command().IsState(2)) << "resumed";
}

// The army's 命令終了 ends the orders before their row closes the clicks: a click on a unit that
// arrives meanwhile opens no window and repaints nothing of the field.
TEST_F(FieldOrders, AClickAfterTheOrdersEndedOpensAndRepaintsNothing) {
  PlaceLines(5);
  Frame().Show(true);
  palette->Show(true);
  Battle().RedrawField(1);
  for (int c = 0; c < 5; ++c) Battle().DrawColumn(0, c);
  BattleWork.awaitingOrders = 1;
  Battle().SetClicksTaken(1, 1);
  int windows = 0;
  modals.Always([&](ModalRun& run) {
    ++windows;
    if (run.resourceId == DialogArmyOrders) {
      static_cast<TDialog&>(run.window).PressButton(101);
    } else {
      run.window.CloseWindow(IDCANCEL);
    }
  });
  QWidget* surface = Battle().Host()->Surface();
  const auto post = [surface](QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(130, 370);  // side 0's column 1 strip
    QCoreApplication::postEvent(surface, new QMouseEvent(type, at, surface->mapToGlobal(at), button,
                                                         type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                                                         Qt::NoModifier));
  };
  post(QEvent::MouseButtonPress, Qt::RightButton);
  post(QEvent::MouseButtonRelease, Qt::RightButton);
  PumpWaitingMessages();
  ASSERT_EQ(windows, 1) << "the army's orders";
  ASSERT_EQ(BattleWork.awaitingOrders, 0);
  SurfacePaintRecorder recorder(surface);
  post(QEvent::MouseButtonPress, Qt::LeftButton);
  post(QEvent::MouseButtonRelease, Qt::LeftButton);
  PumpWaitingMessages();
  EXPECT_EQ(windows, 1) << "no unit window";
  EXPECT_TRUE(recorder.rects.empty());
}

// A redraw after a move repaints only the two sprite rectangles, and the column's strip.
TEST_F(FieldOrders, AMoveRepaintsOnlyItsSpritesAndItsStrip) {
  PlaceLines(5);
  Frame().Show(true);
  palette->Show(true);
  Battle().RedrawField(1);
  for (int c = 0; c < 5; ++c) Battle().DrawColumn(0, c);
  PumpWaitingMessages();
  ASSERT_TRUE(Battle().IsWindowVisible());
  SurfacePaintRecorder recorder(Battle().Host()->Surface());
  const TRect from = Battle().Field().EraseUnit(3, 5, 2);  // what the sprite covers, drawn again
  Battle().Field().DrawUnit(3, 5, 2);
  MoveColumnTo(0, 2, 4);
  Battle().RedrawField(0);
  Battle().DrawColumn(0, 2);
  const TRect to = Battle().Field().EraseUnit(3, 4, 2);
  Battle().Field().DrawUnit(3, 4, 2);
  PumpWaitingMessages();
  QRegion expected;
  for (const TRect& r : {from, to, TRect(256, 356, 384, 400)}) expected += QRect(r.left, r.top, r.Width(), r.Height());
  QRegion painted;
  for (const QRect& r : recorder.rects) painted += r;
  EXPECT_FALSE(recorder.rects.empty());
  EXPECT_EQ(painted, expected);
}

// No drawing changes a side's record or a general's.
TEST_F(FieldOrders, DrawingChangesNoRecord) {
  PlaceLines(5);
  std::memcpy(Generals[12].name, GaijiFamilyNames[0].stored, 6);  // a family name that grows when shown
  std::memcpy(BattleWork.sides[0].name, GaijiFamilyNames[1].stored, 6);
  const std::vector<uint8_t> sides(reinterpret_cast<uint8_t*>(BattleWork.sides),
                                   reinterpret_cast<uint8_t*>(BattleWork.sides) + sizeof BattleWork.sides);
  const std::vector<uint8_t> generals(reinterpret_cast<uint8_t*>(Generals),
                                      reinterpret_cast<uint8_t*>(Generals) + sizeof Generals);
  palette->Show(true);
  for (int c = 0; c < 5; ++c) {
    Battle().DrawColumn(0, c);
    Battle().DrawColumn(1, c);
  }
  Battle().ShowStrikePanel(0, 2, 1, 2, 0);
  Battle().RedrawField(1);
  PumpWaitingMessages();
  EXPECT_EQ(std::memcmp(sides.data(), BattleWork.sides, sides.size()), 0);
  EXPECT_EQ(std::memcmp(generals.data(), Generals, generals.size()), 0);
}

}  // namespace
