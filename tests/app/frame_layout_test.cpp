// What a player sees of the frame: the map beside the palettes of a fresh game, menu items that show
// a check box only where they carry a check mark, and help books that open whole on the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTextBrowser>
#include <set>

#include "app/gx_window.h"
#include "model/game_state.h"
#include "platform/dialog.h"
#include "platform/help_viewer.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/province_click.h"
#include "support/rect_relations.h"
#include "ui/info_palettes.h"
#include "ui/msg_palette.h"

namespace {

// The generated scenarios are copied before Build so that the start and scenario dialogs have
// something to offer.
class FrameLayout : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
  // Measures the map's parent window rather than the map itself, so the child's border and caption
  // count as part of the map.
  TRect MapRect() const { return Client().MapWindow()->Parent()->GetWindowRect(); }
  TRect ClientArea() const { return Client().GetWindowRect(); }

  // Each open palette of the three lies in the frame and leaves the whole map to be seen.
  void ExpectMapUncovered(const char* moment) {
    // This runs at two moments and adds to palettesSeen each time, so the test's final count
    // covers both calls.
    EXPECT_TRUE(Inside(MapRect(), ClientArea())) << moment;
    const std::vector<std::pair<const char*, TWindow*>> palettes = {
        {"house", Ui.openFlags[OpenFlag::House] ? Client().daimPalette : nullptr},
        {"province", Ui.openFlags[OpenFlag::Province] ? Client().kuniPalette : nullptr},
        {"message", Ui.openFlags[OpenFlag::Message] ? Client().msgPalette : nullptr}};
    // Only palettes whose open flag is set are given a pointer; closed ones are null and are
    // skipped without being counted.
    for (const auto& [name, palette] : palettes) {
      if (!palette) continue;
      ++palettesSeen;
      const TRect rect = palette->GetWindowRect();
      EXPECT_FALSE(Overlap(rect, MapRect())) << moment << ": the " << name << " palette covers the map";
      EXPECT_TRUE(Inside(rect, ClientArea())) << moment << ": the " << name << " palette leaves the frame";
    }
  }
  // Shared across ExpectMapUncovered calls: one palette at the first check plus three at the
  // second gives the 4 the fresh-game test expects.
  int palettesSeen = 0;
};

TEST_F(FrameLayout, AFreshGameShowsTheWholeMapBesideItsPalettes) {
  ProvinceClick click(*Client().MapWindow(), 16, 500);
  // The modal answers are consumed in order: the start and scenario dialogs get button 101, Then
  // handles the next modal (the house choice) by checking the layout while it is open, and then
  // come the confirmation and the difficulty.
  modals.Press(DialogStart, 101).Press(DialogScenario, 101);
  modals.Then([&](ModalRun& run) {
    ExpectMapUncovered("while the house is picked");
    static_cast<TDialog&>(run.window).PressButton(101);
  });
  modals.Press(DialogConfirm, IDOK).Press(DialogDifficulty, 101);
  // flowGame becomes 1 once the game has begun, and only then is the full set of palettes
  // expected.
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  ExpectMapUncovered("when the game begins");
  EXPECT_EQ(palettesSeen, 4) << "the message palette, then all three";
}

// The check marks menu 100 carries: the options, the palette switches, the wallpapers and the
// event picture's place.
const std::set<int> CheckMarkItems = {CmSound,          CmBattlePictures, CmHousePalette, CmProvincePalette,
                                      CmMessagePalette, CmWallpaper1,     CmWallpaper2,   CmWallpaper3,
                                      CmWallpaperPlain, CmEventAbove,     CmEventBelow};

// Emitting aboutToShow first lets menus that fill or update themselves on showing do so before
// they are read; submenus are walked recursively and separators dropped, leaving only the command
// items.
void CollectActions(QMenu& menu, std::vector<QAction*>& actions) {
  emit menu.aboutToShow();
  for (QAction* action : menu.actions()) {
    if (action->menu())
      CollectActions(*action->menu(), actions);
    else if (!action->isSeparator())
      actions.push_back(action);
  }
}

TEST_F(FrameLayout, OnlyItemsWithACheckMarkShowACheckBox) {
  Ui.openFlags[OpenFlag::Command] = 1;  // the options answer while the player has the palette
  auto* window = qobject_cast<QMainWindow*>(Frame().Host()->Outer());
  ASSERT_NE(window, nullptr);
  std::vector<QAction*> actions;
  for (QAction* popup : window->menuBar()->actions())
    if (popup->menu()) CollectActions(*popup->menu(), actions);
  // 16 command items in all: the 11 in CheckMarkItems must be checkable and the other 5 must not.
  ASSERT_EQ(actions.size(), 16u);
  for (QAction* action : actions) {
    const int id = action->data().toInt();
    // Each action's data holds its command id, which is how an item is matched against
    // CheckMarkItems.
    EXPECT_EQ(action->isCheckable(), CheckMarkItems.count(id) == 1) << "menu item " << id;
  }
  // Ui is shared game state, so the flag set above is cleared again before the next test.
  Ui.openFlags[OpenFlag::Command] = 0;
}

TEST_F(FrameLayout, EachHelpBookOpensOnTheScreenUnderItsOwnTitle) {
  // Clearing the service makes Help() use the real viewer; the test then finds the QTextBrowser
  // windows it opens.
  SetHelpService(nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  std::set<QString> titles;
  for (const char* file : {".\\TORVA.HLP", ".\\TALVENA.HLP"}) {
    ASSERT_TRUE(Help().Open(file, HelpContents)) << file;
    QTextBrowser* viewer = nullptr;
    // The last visible QTextBrowser among the top-level widgets is taken to be the book that was
    // just opened.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* browser = qobject_cast<QTextBrowser*>(widget); browser && browser->isVisible()) viewer = browser;
    ASSERT_NE(viewer, nullptr) << file;
    EXPECT_FALSE(viewer->documentTitle().isEmpty()) << file;
    EXPECT_EQ(viewer->windowTitle(), viewer->documentTitle()) << file;
    titles.insert(viewer->windowTitle());
    // frameGeometry includes the window's title bar and border, and availableGeometry leaves out
    // the taskbar, so the whole window must fit on the usable screen.
    EXPECT_TRUE(screen.contains(viewer->frameGeometry())) << file << " opens partly off the screen";
    // Quitting each book keeps its viewer from being picked up as the next file's window.
    Help().Quit(file);
  }
  EXPECT_EQ(titles.size(), 2u) << "the two books are told apart";
}

}  // namespace
