// Pictures of the field battle's dialogs and palettes as the player sees them, written to the
// build's artifacts folder, and what each must show.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <cstring>
#include <string>
#include <vector>

#include "model/battle_work.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "gfx/field_dib.h"
#include "support/field_view_world.h"
#include "support/game_folder.h"
#include "support/grabbed_picture.h"
#include "war/field/field_battle.h"
#include "war/window/field_view.h"

namespace {

using FieldPictures = FieldViewTest;

bool Dark(QColor c) { return c.red() < 64 && c.green() < 64 && c.blue() < 64; }
bool Red(QColor c) { return c.red() > 160 && c.green() < 96 && c.blue() < 96; }
bool Blue(QColor c) { return c.blue() > 160 && c.red() < 96 && c.green() < 96; }
bool Navy(QColor c) { return c.blue() > 96 && c.red() < 48 && c.green() < 48; }
bool Yellow(QColor c) { return c.red() > 200 && c.green() > 160 && c.blue() < 96; }

QImage Grab(ModalRun& run, const char* name) {
  PumpWaitingMessages();
  const QImage picture = GrabbedPicture(run.window, name);
  EXPECT_FALSE(picture.isNull()) << name;
  return picture;
}

// A dialog's picture shows the text of every line it has, and the caption of every button in black
// when the button takes a click and greyed when it does not.
void ExpectTextsAndButtonStates(ModalRun& run, const char* name) {
  const QImage picture = Grab(run, name);
  QWidget* surface = run.window.Host()->Surface();
  for (QLabel* label : surface->findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    EXPECT_GT(CountPixels(picture, InPicture(run.window, *label), Dark), 0)
        << name << ": " << label->text().toStdString();
  }
  for (QPushButton* button : surface->findChildren<QPushButton*>()) {
    EXPECT_EQ(CountPixels(picture, InPicture(run.window, *button), Dark) > 0, button->isEnabled())
        << name << ": " << button->text().toStdString();
  }
}

// The line of a roster cell that holds the unit's name, inside the edges it shares with the cells
// beside and below it.
template <typename CellRectOf>
auto NameLine(CellRectOf cellRect) {
  return [cellRect](int n) {
    const TRect cell = cellRect(n);
    return TRect(cell.left + 1, cell.top + 1, cell.right - 1, cell.top + 16);
  };
}

// The cells of a roster whose rectangle holds pixels of the colour.
template <typename CellRectOf>
std::vector<int> CellsWith(ModalRun& run, const QImage& picture, int cells, CellRectOf cellRect,
                           bool (*colour)(QColor)) {
  const TWindow& client = *static_cast<TFloatingFrame&>(run.window).GetClientWindow();
  std::vector<int> found;
  for (int n = 0; n < cells; ++n)
    if (CountPixels(picture, InPicture(run.window, client, cellRect(n)), colour) > 0) found.push_back(n);
  return found;
}

TEST_F(FieldPictures, TheOrderDialogs) {
  PlaceLines(4);
  Frame().Show(true);
  palette->Show(true);
  modals.Then([](ModalRun& run) {
    ExpectTextsAndButtonStates(run, "field_dialog12_army_orders.png");
    static_cast<TDialog&>(run.window).PressButton(103);
    static_cast<TDialog&>(run.window).PressButton(101);
  });
  modals.Then([](ModalRun& run) {
    ExpectTextsAndButtonStates(run, "field_dialog13_sortie_column.png");
    run.window.CloseWindow(IDCANCEL);
  });
  AllGunCmdWindow orders(&Battle());
  orders.Execute();
  modals.Then([](ModalRun& run) {
    ExpectTextsAndButtonStates(run, "field_dialog14_unit_orders.png");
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
    ExpectTextsAndButtonStates(run, "field_dialog15_enemy_unit.png");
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
  // Each of the five formations shows its five places alike.
  modals.Then([](ModalRun& run) {
    const QImage picture = Grab(run, "field_palette_formation.png");
    const TWindow& client = *static_cast<TFloatingFrame&>(run.window).GetClientWindow();
    const TRect area = client.GetClientRect();
    const int fifth = area.Width() / 5;
    std::vector<int> places;
    for (int n = 0; n < 5; ++n) {
      const TRect board(area.left + n * fifth, area.top, area.left + (n + 1) * fifth, area.bottom);
      places.push_back(CountPixels(picture, InPicture(run.window, client, board), Blue));
    }
    EXPECT_GT(places[0], 0);
    EXPECT_EQ(places, std::vector<int>(5, places[0]));
    run.window.CloseWindow(IDOK);
  });
  {
    SelZinPalette formation(&Battle());
    formation.Execute();
  }
  modals.Then([](ModalRun& run) {
    PostBClient& board = static_cast<PostBPalette&>(run.window).Client();
    for (int cell : {3, 3, 1, 1, 0}) board.EvLButtonUp(0, CellCentre(PostBClient::CellRect(cell)));
    // The two units placed have their names in red; the one picked next is lit.
    const QImage picture = Grab(run, "field_palette_deployment_half_done.png");
    EXPECT_EQ(CellsWith(run, picture, 6, NameLine(PostBClient::CellRect), Red), (std::vector<int>{1, 3}));
    EXPECT_EQ(CellsWith(run, picture, 6, NameLine(PostBClient::CellRect), Yellow), std::vector<int>{0});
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
    const QImage picture = Grab(run, "field_palette_roster_pick.png");
    EXPECT_EQ(CellsWith(run, picture, 8, NameLine(SelBClient::CellRect), Navy), std::vector<int>{2}) << "the picked unit lit";
    run.window.CloseWindow(IDCANCEL);
  });
  {
    SelBPalette roster(&Battle());
    roster.Client().SetSlot(2);
    roster.Execute();
  }
  modals.Then([](ModalRun& run) {
    // The enemy's units all wait in reserve, their names in white; the player's that have gone out
    // show theirs in red.
    const QImage picture = Grab(run, "field_palette_forces.png");
    // The rosters stand as the roster pick's, the enemy's 20 pixels higher and the player's 144 lower.
    const auto rosterCell = [](int shift) {
      return [shift](int n) {
        const TRect cell = SelBClient::CellRect(n);
        return TRect(cell.left, cell.top + shift, cell.right, cell.bottom + shift);
      };
    };
    EXPECT_EQ(CellsWith(run, picture, 6, NameLine(rosterCell(-20)), Red), std::vector<int>{});
    EXPECT_EQ(CellsWith(run, picture, 6, NameLine(rosterCell(144)), Red), (std::vector<int>{0, 1, 3, 4, 5}));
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
  // The pointer over a target lights its cell, and nothing else of the picker changes.
  modals.Then([](ModalRun& run) {
    auto& picker = static_cast<MarkClient&>(*static_cast<MarkPalette&>(run.window).GetClientWindow());
    const QImage before = Grab(run, "field_picker.png");
    const TRect cell(8 + 32 * 3, 32 + 32 * 4, 8 + 32 * 4, 32 + 32 * 5);
    picker.EvMouseMove(0, TPoint(cell.left + 5, cell.top + 5));
    const QImage after = Grab(run, "field_picker_hovered_target.png");
    ASSERT_EQ(before.size(), after.size());
    QRect changed;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x)
        if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(InPicture(run.window, picker, cell).contains(changed))
        << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
    run.window.CloseWindow(IDCANCEL);
  });
  Battle().PickTarget(1, ActionAttack);
}

// The field in each weather, both lines drawn with their strips, each on its own ground; in fog the
// enemy stands hidden but where a unit of the player's is below it.
TEST_F(FieldPictures, TheFieldInEachWeather) {
  Frame().Show(true);
  palette->Show(true);
  const char* names[4] = {"clear", "rain", "fog", "snow"};
  std::vector<QRgb> grounds;  // each weather's ground, by the field's lower left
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
    const QImage picture = GrabbedPicture(*palette, name);
    ASSERT_FALSE(picture.isNull()) << name;
    const auto redIn = [&](int lane, int row) {
      const FieldBox& box = UnitHitBoxes[row][lane];
      return CountPixels(picture, InPicture(*palette, Battle(), TRect(box.left, box.top, box.right, box.bottom)), Red);
    };
    for (int lane : {1, 3, 4, 5}) EXPECT_EQ(redIn(lane, 2) > 0, effect != 2) << name << ": the far enemy, lane " << lane;
    EXPECT_GT(redIn(2, 4), 0) << name << ": the enemy above the player's unit";
    grounds.push_back(picture.pixel(InPicture(*palette, Battle(), TRect(8, 320, 9, 321)).topLeft()));
  }
  for (size_t a = 0; a < grounds.size(); ++a)
    for (size_t b = a + 1; b < grounds.size(); ++b) EXPECT_NE(grounds[a], grounds[b]) << names[a] << " " << names[b];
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
