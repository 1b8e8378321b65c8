// Pictures of the field battle's dialogs and palettes as the player sees them, written to the
// build's artifacts folder.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cstring>
#include <string>

#include "model/battle_work.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/field_view_world.h"
#include "support/game_folder.h"
#include "war/field/field_battle.h"
#include "war/window/field_view.h"

namespace {

using FieldPictures = FieldViewTest;

void Grab(ModalRun& run, const char* name) {
  PumpWaitingMessages();
  EXPECT_TRUE(run.window.GrabToPng(ArtifactPath(name))) << name;
}

TEST_F(FieldPictures, TheOrderDialogs) {
  PlaceLines(4);
  Frame().Show(true);
  palette->Show(true);
  modals.Then([](ModalRun& run) {
    Grab(run, "field_dialog12_army_orders.png");
    static_cast<TDialog&>(run.window).PressButton(103);
    static_cast<TDialog&>(run.window).PressButton(101);
  });
  modals.Then([](ModalRun& run) {
    Grab(run, "field_dialog13_sortie_column.png");
    run.window.CloseWindow(IDCANCEL);
  });
  AllGunCmdWindow orders(&Battle());
  orders.Execute();
  modals.Then([](ModalRun& run) {
    Grab(run, "field_dialog14_unit_orders.png");
    run.window.CloseWindow(IDCANCEL);
  });
  Battle().SetCommandEnables(1);
  ComWin unit(&Battle());
  char lines[3][160] = {};
  UnitWindowLines(0, 1, lines);
  for (int n = 0; n < 3; ++n) unit.SetLine(n, lines[n]);
  for (int n = 0; n < 6; ++n) unit.SetButtonEnabled(n, BattleWork.commandOff[n] == 0);
  unit.Execute();
  modals.Then([](ModalRun& run) {
    Grab(run, "field_dialog15_enemy_unit.png");
    run.window.CloseWindow(IDCANCEL);
  });
  ComWin2 enemy(&Battle());
  UnitWindowLines(1, 2, lines);
  for (int n = 0; n < 3; ++n) enemy.SetLine(n, lines[n]);
  enemy.Execute();
}

TEST_F(FieldPictures, ThePalettes) {
  Frame().Show(true);
  palette->Show(true);
  BattleWork.sides[0].unitCount = 5;
  modals.Then([](ModalRun& run) {
    Grab(run, "field_palette_formation.png");
    run.window.CloseWindow(IDOK);
  });
  {
    SelZinPalette formation(&Battle());
    formation.Execute();
  }
  modals.Then([](ModalRun& run) {
    PostBClient& board = static_cast<PostBPalette&>(run.window).Client();
    for (int cell : {3, 3, 1, 1, 0}) board.EvLButtonUp(0, CellCentre(PostBClient::CellRect(cell)));
    Grab(run, "field_palette_deployment_half_done.png");
    for (int cell : {0, 4, 4, 5, 5}) board.EvLButtonUp(0, CellCentre(PostBClient::CellRect(cell)));
  });
  {
    PostBPalette deployment(&Battle());
    deployment.Client().SetFormation(1);
    deployment.Execute();
  }
  BattleWork.units[0][5].spirit = 0;
  modals.Then([](ModalRun& run) {
    static_cast<SelBPalette&>(run.window).Client().EvLButtonUp(0, CellCentre(SelBClient::CellRect(2)));
    Grab(run, "field_palette_roster_pick.png");
    run.window.CloseWindow(IDCANCEL);
  });
  {
    SelBPalette roster(&Battle());
    roster.Client().SetSlot(2);
    roster.Execute();
  }
  modals.Then([](ModalRun& run) {
    Grab(run, "field_palette_forces.png");
    run.window.CloseWindow(IDCANCEL);
  });
  {
    ForcePalette forces(&Battle(), "戦力一覧");
    forces.Execute();
  }
}

TEST_F(FieldPictures, ThePickerWithAHoveredTarget) {
  Frame().Show(true);
  palette->Show(true);
  PlaceLines(5);
  Place(0, 5, 5, 0, 6);
  MoveColumnTo(1, 1, 4);
  MoveColumnTo(1, 2, 4);
  modals.Then([](ModalRun& run) {
    auto& picker = static_cast<MarkClient&>(*static_cast<MarkPalette&>(run.window).GetClientWindow());
    picker.EvMouseMove(0, TPoint(8 + 32 * 3 + 5, 32 + 32 * 4 + 5));
    Grab(run, "field_picker_hovered_target.png");
    run.window.CloseWindow(IDCANCEL);
  });
  Battle().PickTarget(1, ActionAttack);
}

// The field in each weather, both lines drawn with their strips; in fog the enemy stands hidden but
// where a unit of the player's is below it.
TEST_F(FieldPictures, TheFieldInEachWeather) {
  Frame().Show(true);
  palette->Show(true);
  const char* names[4] = {"clear", "rain", "fog", "snow"};
  for (uint8_t effect = 0; effect < 4; ++effect) {
    ResetBattle();
    PlaceLines(5);
    MoveColumnTo(1, 1, 4);
    BattleWork.weatherEffect = effect;
    std::memset(BattleWork.shownGrid, 0xFF, sizeof BattleWork.shownGrid);
    Battle().LoadBackdrop();
    Battle().RedrawField(1);
    for (uint8_t side = 0; side < 2; ++side)
      for (int c = 0; c < 5; ++c) Battle().DrawColumn(side, c);
    PumpWaitingMessages();
    const std::string name = std::string("field_weather_") + names[effect] + ".png";
    EXPECT_TRUE(palette->GrabToPng(ArtifactPath(name))) << name;
  }
}

// The centre panel by kind: side 1 above side 0, and no spirit bar for a unit at spirit 0.
TEST_F(FieldPictures, TheCentrePanelByKind) {
  Frame().Show(true);
  palette->Show(true);
  PlaceLines(5);
  Battle().LoadBackdrop();
  Battle().RedrawField(1);
  BattleWork.units[1][2].spirit = 0;
  for (uint8_t side = 0; side < 2; ++side)
    for (int c = 0; c < 5; ++c) Battle().DrawColumn(side, c);
  const char* names[3] = {"attack", "charge", "guns"};
  for (uint8_t kind = 0; kind < 3; ++kind) {
    Battle().ShowStrikePanel(0, 2, 1, 2, kind);
    PumpWaitingMessages();
    const std::string path = ArtifactPath(std::string("field_centre_panel_") + names[kind] + ".png");
    ASSERT_TRUE(Battle().GrabToPng(path));
    const QImage shot(QString::fromStdString(path));
    EXPECT_EQ(shot.pixelColor(240, 260), QColor(0, 0, 0)) << "side 1 at spirit 0: its box only";
    EXPECT_EQ(shot.pixelColor(240, 240), QColor(255, 0, 0)) << "side 1's soldiers, red, on top";
    EXPECT_EQ(shot.pixelColor(240, 324), QColor(0, 0, 255)) << "side 0's spirit, blue, below";
  }
  Battle().HideStrikePanel();
  EXPECT_EQ(Battle().PanelKind(), -1);
}

}  // namespace
