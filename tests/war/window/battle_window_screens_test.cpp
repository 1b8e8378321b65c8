// Pictures of the whole screen while the battle's dialogs and palettes are open, each where the
// player meets it: the army's and a unit's orders on the click that opened them, the column pick
// and the siege's dialogs centred on the screen, the palettes centred on their opener. Written to
// the build's artifacts folder as battle_screen_*.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "gfx/field_dib.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/field_view_world.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "war/field/field_battle.h"
#include "war/field/unit_actions.h"
#include "war/siege/siege_groups.h"
#include "war/window/battle_step_dialogs.h"
#include "war/window/battle_window.h"
#include "war/window/field_view.h"

namespace {

// Pending messages are pumped first, so the latest painting is on the screen when the whole screen
// is saved.
void GrabScreen(const char* name) {
  PumpWaitingMessages();
  EXPECT_TRUE(GrabScreenToPng(ArtifactPath(name))) << name;
}

TPoint Centre(const TRect& r) { return TPoint(r.left + r.Width() / 2, r.top + r.Height() / 2); }

// One pixel of slack each way, because Centre halves with integer division: a width of 301 puts
// the centre 150 from the left.
void ExpectCentredOn(const TRect& window, const TPoint& at, const char* what) {
  const TPoint c = Centre(window);
  EXPECT_LE(std::abs(c.x - at.x), 1) << what << ": x " << c.x << " against " << at.x;
  EXPECT_LE(std::abs(c.y - at.y), 1) << what << ": y " << c.y << " against " << at.y;
}

// The whole field is cleared and the name copied without its terminator. The zero padding after it
// ends the text.
void Name(char* field, std::size_t size, const char* name) {
  std::memset(field, 0, size);
  std::memcpy(field, name, std::strlen(name));
}

// The field of FieldViewTest in clear weather with four units a side, the player's orders open:
// the names a player would read in the dialogs' headers.
class FieldScreens : public FieldViewTest {
 protected:
  // The field is named, then lines of four units a side are placed and drawn with both sides' five
  // columns. The command is paused with orders awaited and both click kinds taken, so the clicks
  // in these tests open the order windows.
  void SetUp() override {
    FieldViewTest::SetUp();
    Name(Provinces[1].name, sizeof Provinces[1].name, "尾張");
    Name(Castles[6].name, sizeof Castles[6].name, "清洲");
    Game.era = 7;  // 永禄
    Game.eraYear = 3;
    PlaceLines(4);
    Frame().Show(true);
    palette->Show(true);
    Battle().LoadBackdrop();
    Battle().RedrawField(1);
    for (uint8_t side = 0; side < 2; ++side)
      for (int c = 0; c < 5; ++c) Battle().DrawColumn(side, c);
    BattleWork.awaitingOrders = 1;
    Battle().Command().Pause();
    Battle().SetClicksTaken(1, 1);
    PumpWaitingMessages();
  }
  // The pointer goes to a point of the battle window's client; its place on the screen.
  TPoint PointTo(const TPoint& client) const {
    // A client point becomes a screen point by adding the battle window's top-left corner. The
    // pointer is moved there, so dialogs that open at the pointer open at the click.
    const TRect at = Battle().GetWindowRect();
    const TPoint screen(at.left + client.x, at.top + client.y);
    SetCursorPos(screen);
    return screen;
  }
  // Where a click picks the unit of a grid cell.
  static TPoint UnitPoint(int lane, int row) {
    // UnitHitBoxes is indexed by row first, then lane. The click goes to the box's integer centre.
    const FieldBox& box = UnitHitBoxes[row][lane];
    return TPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  }
};

// The four handlers run in this order. In dialog 12, 104 opens the forces list (closed at once),
// then 103 opens dialog 13. There 105 opens the roster, where cell 4 is clicked twice. AllUsed
// proves each handler ran.
TEST_F(FieldScreens, TheArmysOrdersOpenOnTheRightClickAndWhatTheyOpenOverThem) {
  const TPoint click = PointTo(TPoint(420, 200));
  TRect orders;
  TRect columns;
  modals.Then([&](ModalRun& run) {
    EXPECT_EQ(run.resourceId, DialogArmyOrders);
    orders = run.window.GetWindowRect();
    ExpectCentredOn(orders, click, "dialog 12 on the click");
    GrabScreen("battle_screen_12_army_orders.png");
    auto& dialog = static_cast<TDialog&>(run.window);
    dialog.PressButton(104);
    dialog.PressButton(103);
  });
  modals.Then([&](ModalRun& run) {
    EXPECT_EQ(run.caption, "戦力一覧");
    ExpectCentredOn(run.window.GetWindowRect(), Centre(orders), "the forces over dialog 12");
    GrabScreen("battle_screen_forces.png");
    run.window.CloseWindow(IDCANCEL);
  });
  modals.Then([&](ModalRun& run) {
    EXPECT_EQ(run.resourceId, DialogSortieColumn);
    columns = run.window.GetWindowRect();
    ExpectCentredOn(columns, Centre(DesktopWindowRect()), "dialog 13 on the screen");
    GrabScreen("battle_screen_13_sortie_column.png");
    static_cast<TDialog&>(run.window).PressButton(105);
  });
  modals.Then([&](ModalRun& run) {
    ExpectCentredOn(run.window.GetWindowRect(), Centre(columns), "the roster over dialog 13");
    SelBClient& roster = static_cast<SelBPalette&>(run.window).Client();
    roster.EvLButtonUp(0, CellCentre(SelBClient::CellRect(4)));
    GrabScreen("battle_screen_roster_pick.png");
    roster.EvLButtonUp(0, CellCentre(SelBClient::CellRect(4)));
  });
  // The right click lands on the same client point the pointer was moved to, so dialog 12 should
  // centre on it.
  Battle().EvRButtonUp(0, TPoint(420, 200));
  EXPECT_EQ(BattleWork.columns[0][4].unit, 4) << "the reserve unit went out into the fifth column";
  EXPECT_TRUE(modals.AllUsed());
}

TEST_F(FieldScreens, AUnitsWindowOpensOnTheClickOnIt) {
  struct UnitClick {
    int lane, row;
    int dialog;
    const char* picture;
  } clicks[] = {
      {2, 5, DialogUnitOrders, "battle_screen_14_unit_orders.png"},
      {3, 2, DialogEnemyUnit, "battle_screen_15_enemy_unit.png"},
  };
  // Each pass queues its own handler before clicking. The lambda's references to c and click stay
  // valid because the modal run ends within the same pass.
  for (const UnitClick& c : clicks) {
    const TPoint at = UnitPoint(c.lane, c.row);
    const TPoint click = PointTo(at);
    modals.Then([&](ModalRun& run) {
      EXPECT_EQ(run.resourceId, c.dialog);
      ExpectCentredOn(run.window.GetWindowRect(), click, c.picture);
      GrabScreen(c.picture);
      run.window.CloseWindow(IDCANCEL);
    });
    Battle().FieldLeftClick(at);
  }
  EXPECT_TRUE(modals.AllUsed());
}

// The formation and the deployment as the battle asks for them, on a fresh battle window.
TEST_F(FieldScreens, ThePalettesOpenCentredOnTheBattleWindowsClient) {
  // A fresh battle window replaces the fixture's. The first side is given five units, the number
  // the deployment below places.
  ResetBattle();
  palette = std::make_unique<BattlePalette>(&Client(), "合戦");
  palette->Create();
  Battle().KillTimer(BattleClient::TimerId);
  BattleWork.sides[0].unitCount = 5;
  TPoint battle;
  modals.Then([&](ModalRun& run) {
    // The battle window's centre is read inside the first handler, once the window stands, and the
    // second handler reuses it.
    battle = Centre(Battle().GetWindowRect());
    ExpectCentredOn(run.window.GetWindowRect(), battle, "the formations");
    GrabScreen("battle_screen_formation.png");
    // Command 101 on the formation palette chooses a formation, after which the deployment palette
    // opens as the second modal.
    static_cast<SelZinPalette&>(run.window).Client().EvCommand(101);
  });
  modals.Then([&](ModalRun& run) {
    ExpectCentredOn(run.window.GetWindowRect(), battle, "the deployment");
    PostBClient& board = static_cast<PostBPalette&>(run.window).Client();
    // The ten clicks are five pairs, on cells 3, 1, 0, 4 and 5, one pair per unit. The half-done
    // picture is taken after the fifth click, in the middle of the pair on cell 0.
    for (int cell : {3, 3, 1, 1, 0}) board.EvLButtonUp(0, CellCentre(PostBClient::CellRect(cell)));
    GrabScreen("battle_screen_deployment_half_done.png");
    for (int cell : {0, 4, 4, 5, 5}) board.EvLButtonUp(0, CellCentre(PostBClient::CellRect(cell)));
  });
  Battle().AskFormation(0);
  EXPECT_TRUE(modals.AllUsed());
  GrabScreen("battle_screen_deployed.png");
}

TEST_F(FieldScreens, ThePickerLightsTheTargetUnderThePointer) {
  const TPoint battle = Centre(Battle().GetWindowRect());
  MoveColumnTo(1, 1, 4);
  MoveColumnTo(1, 2, 4);
  Battle().RedrawField(0);
  modals.Then([&](ModalRun& run) {
    ExpectCentredOn(run.window.GetWindowRect(), battle, "the picker");
    auto& picker = *static_cast<MarkPalette&>(run.window).GetClientWindow();
    // The hover point is 5 pixels into the cell at column 3, row 4 of a grid of 32-pixel cells
    // whose origin is (8, 32).
    picker.EvMouseMove(0, TPoint(8 + 32 * 3 + 5, 32 + 32 * 4 + 5));
    GrabScreen("battle_screen_picker_hovered_target.png");
    run.window.CloseWindow(IDCANCEL);
  });
  // PickTarget opens the picker modally, and the handler closes it with IDCANCEL once the picture
  // is taken.
  Battle().PickTarget(1, ActionAttack);
  EXPECT_TRUE(modals.AllUsed());
}

// The siege of SiegeTables in the siege view, its generals named as in a game.
class SiegeScreens : public GameAppTest, public SiegeTables {
 protected:
  // This is the siege of SiegeView plus the defender's corps 71, with the province, the castle and
  // all seven generals named so the pictures read as in a game.
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
    Name(Provinces[1].name, sizeof Provinces[1].name, "駿河");
    Name(Castles[BattleCastleId].name, sizeof Castles[BattleCastleId].name, "駿府");
    AddCorps(Defender, 70, BattleCastleId, {{DefenderHead, 40}, {211, 20}});
    AddCorps(Defender, 71, BattleCastleId, {{212, 30}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 30}, {101, 30}});
    AddCorps(Attacker, 65, Home, {{102, 30}});
    AddCorps(Attacker, 66, Home, {{103, 30}});
    for (uint16_t corps : {64, 65, 66}) March(corps);
    const struct {
      uint16_t id;
      const char* name;
    } names[] = {{AttackerHead, "織田  信長"}, {101, "柴田  勝家"}, {102, "丹羽  長秀"}, {103, "滝川  一益"},
                 {DefenderHead, "今川  義元"}, {211, "朝比奈泰朝"}, {212, "岡部  元信"}};
    for (const auto& n : names) Name(Generals[n.id].name, sizeof Generals[n.id].name, n.name);
    Frame().Show(true);
  }
  void TearDown() override { palette.reset(); }
  BattleClient& View() { return palette->Client(); }
  // The siege view as the side sees it, the frame on the screen.
  void ShowSiege(int16_t viewMode) {
    // The player's house follows the view mode: the defender for ViewPlayerDefends, otherwise the
    // attacker.
    Game.playerHouse = viewMode == ViewPlayerDefends ? Defender : Attacker;
    SetUpBattle(viewMode);
    Name(BattleWork.sides[AttackerSide()].name, sizeof BattleWork.sides[0].name, "織田軍");
    Name(BattleWork.sides[DefenderSide()].name, sizeof BattleWork.sides[0].name, "今川軍");
    // Each call builds a new palette, so the siege scene is shown on a window created for that
    // view mode.
    palette = std::make_unique<BattlePalette>(&Client(), "合戦");
    palette->Create();
    View().KillTimer(BattleClient::TimerId);
    View().ShowSiegeScene();
    PumpWaitingMessages();
  }
  std::unique_ptr<BattlePalette> palette;
};

TEST_F(SiegeScreens, TheDefendersRetreatOpensCentredOnTheScreenWithABorderOnly) {
  ShowSiege(ViewPlayerDefends);
  BattleWork.holdOrRetreat[0] = DefenderHolds;
  BattleWork.holdOrRetreat[1] = DefenderHolds;
  BattleWork.holdOrRetreat[2] = DefenderNoChoice;
  modals.Then([&](ModalRun& run) {
    ExpectCentredOn(run.window.GetWindowRect(), Centre(DesktopWindowRect()), "dialog 16");
    GrabScreen("battle_screen_16_retreat.png");
    run.window.CloseWindow(IDOK);
  });
  {
    RetreatWin retreat(&View());
    retreat.SetMaxRetreat(1);
    retreat.Execute();
  }
  EXPECT_TRUE(modals.AllUsed());
}

TEST_F(SiegeScreens, TheSiegeCommandOpensCentredOnTheScreenWithABorderOnly) {
  ShowSiege(ViewPlayerAttacks);
  View().SetCaption(0, 184, 176, "城を攻撃します");
  modals.Then([&](ModalRun& run) {
    ExpectCentredOn(run.window.GetWindowRect(), Centre(DesktopWindowRect()), "dialog 17");
    GrabScreen("battle_screen_17_siege_command.png");
    run.window.CloseWindow(IDCANCEL);
  });
  {
    // Dialog 17 is parented to the siege view, yet it must centre on the desktop rather than on
    // the view.
    KojoComWin method(&View());
    method.Execute();
  }
  EXPECT_TRUE(modals.AllUsed());
}

}  // namespace
