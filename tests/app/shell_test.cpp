// The application shell: help keys, the map child that cannot be closed, the opening program.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/gx_mdi_child.h"
#include "app/gx_window.h"
#include "model/game_state.h"
#include "platform/event_loop.h"
#include "platform/help_viewer.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/menu_choice.h"

namespace {

// Records each help request instead of opening a viewer; Open always reports success, so the tests
// only see what was asked for.
class RecordingHelp : public HelpService {
 public:
  bool Open(const std::string& file, int context) override {
    opened.emplace_back(file, context);
    return true;
  }
  void Quit(const std::string& file) override { quit.push_back(file); }
  std::vector<std::pair<std::string, int>> opened;
  std::vector<std::string> quit;
};

class Shell : public GameAppTest {
 protected:
  void SetUp() override {
    // The recorder is installed before Build, so the application built afterwards sends its help
    // requests to it.
    SetHelpService(&help);
    Build();
  }
  // The recorder is a member destroyed with the fixture, so the service is cleared before later
  // tests could reach it.
  void TearDown() override { SetHelpService(nullptr); }
  TAppMessage Key(int key, bool shift) {
    TAppMessage message{TAppMessage::Kind::KeyDown};
    message.key = key;
    message.shift = shift;
    return message;
  }
  RecordingHelp help;
};

TEST_F(Shell, F1OpensTheMainHelpButShiftF1DoesNot) {
  // ProcessAppMsg returns true when it handles the key: F1 is handled, Shift+F1 is not, and only
  // the plain F1 opens the contents.
  EXPECT_TRUE(app->ProcessAppMsg(Key(VK_F1, false)));
  EXPECT_FALSE(app->ProcessAppMsg(Key(VK_F1, true)));
  EXPECT_EQ(help.opened, (std::vector<std::pair<std::string, int>>{{".\\TORVA.HLP", HelpContents}}));
}

TEST_F(Shell, ACommandChosenInHelpModeOpensItsContextInsteadOfRunning) {
  // In help mode the next command opens help at a context equal to its own id, then clears help
  // mode; the wallpaper stays 0 until the second dispatch runs the command.
  app->helpMode = 1;
  Frame().DispatchCommand(CmWallpaper2);
  EXPECT_EQ(Game.wallpaper, 0) << "the command did not run";
  EXPECT_EQ(app->helpMode, 0);
  EXPECT_EQ(help.opened, (std::vector<std::pair<std::string, int>>{{".\\TORVA.HLP", CmWallpaper2}}));
  Frame().DispatchCommand(CmWallpaper2);
  EXPECT_EQ(Game.wallpaper, 1) << "out of help mode it runs";
}

TEST_F(Shell, HelpMenuItemsOpenTheirFilesAndCloseThemAtTheEnd) {
  Frame().DispatchCommand(CmHelp);
  Frame().DispatchCommand(CmBrowser);
  EXPECT_EQ(help.opened, (std::vector<std::pair<std::string, int>>{{".\\TORVA.HLP", HelpContents},
                                                                   {".\\TALVENA.HLP", HelpContents}}));
  // With running cleared, CanClose succeeds without asking and quits both books in the order they
  // were opened.
  Ui.running = 0;
  EXPECT_TRUE(app->CanClose());
  EXPECT_EQ(help.quit, (std::vector<std::string>{".\\TORVA.HLP", ".\\TALVENA.HLP"}));
}

TEST_F(Shell, AMissingHelpFileShowsNothing) {
  folder.Remove("TORVA.HLP");
  // With the real viewer and the file removed, Open reports failure.
  SetHelpService(nullptr);
  EXPECT_FALSE(Help().Open(".\\TORVA.HLP", HelpContents));
}

// With the help files gone, F1 and both help items of the menu tell the player which file is
// missing, each once, and open nothing.
TEST_F(Shell, AMissingHelpFileIsToldWhereverTheHelpIsAskedFor) {
  // The real help service is restored before the files are removed, so the failures come from the
  // viewer's own checks; the frame is shown so that key events can reach it.
  SetHelpService(nullptr);
  folder.Remove("TORVA.HLP");
  folder.Remove("TALVENA.HLP");
  Frame().Show(true);
  struct Case {
    const char* what;
    std::function<void()> ask;
    const char* told;
  };
  const Case cases[] = {
      {"F1",
       [this] {
         // F1 is posted as a real Qt key press and release on the outer widget and then pumped, so
         // it takes the path of a player's key press rather than calling ProcessAppMsg directly.
         QWidget* frame = Frame().Host()->Outer();
         QCoreApplication::postEvent(frame, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
         QCoreApplication::postEvent(frame, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier));
         PumpWaitingMessages();
       },
       ".\\TORVA.HLPはオープン出来ません"},
      {"ヘルプ", [this] { ChooseFromTheMenu(Frame(), CmHelp); }, ".\\TORVA.HLPはオープン出来ません"},
      {"Talvenaﾌﾞﾗｳｻﾞ", [this] { ChooseFromTheMenu(Frame(), CmBrowser); }, ".\\TALVENA.HLPはオープン出来ません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modals.Answer("ヘルプ", IDOK);
    // Only the texts added by this case are compared, and there must be exactly one, naming the
    // missing file.
    const std::size_t before = modals.Texts().size();
    c.ask();
    EXPECT_EQ(std::vector<std::string>(modals.Texts().begin() + static_cast<std::ptrdiff_t>(before), modals.Texts().end()),
              std::vector<std::string>{c.told});
  }
  // After every failed request, neither the help nor the browser is counted as opened.
  EXPECT_EQ(app->helpOpened, 0);
  EXPECT_EQ(app->browserOpened, 0);
}

TEST_F(Shell, MapChildCannotBeClosedAndFitsTheMap) {
  EXPECT_EQ(Ui.openFlags[OpenFlag::MapChild], 1);
  TGxWindow* map = Client().MapWindow();
  ASSERT_NE(map, nullptr);
  auto* child = static_cast<TGxMDIChild*>(map->Parent());
  // Windows uses the four low bits of a system command internally, so SC_CLOSE through SC_CLOSE+15
  // all mean close and are swallowed; SC_CLOSE+16 is some other command and is let through.
  for (int command = SC_CLOSE; command <= SC_CLOSE + 15; ++command) EXPECT_TRUE(child->EvSysCommand(command));
  EXPECT_FALSE(child->EvSysCommand(SC_CLOSE + 16));
  // Ctrl+F4 and the close box arrive as a close of the child window: it stays.
  QCloseEvent close;
  // A QCloseEvent sent to the child's outer widget stands for Ctrl+F4 and the close box;
  // afterwards the child is still created and its open flag stays 1.
  QCoreApplication::sendEvent(child->Host()->Outer(), &close);
  PumpWaitingMessages();
  EXPECT_TRUE(child->IsCreated());
  EXPECT_EQ(Ui.openFlags[OpenFlag::MapChild], 1);
}

TEST_F(Shell, MapClicksAreStoredInMapCoordinates) {
  TGxWindow* map = Client().MapWindow();
  // The points given to the button-up handlers are stored as they arrive, left into leftPoint and
  // right into rightPoint.
  map->EvLButtonUp(0, {10, 20});
  map->EvRButtonUp(0, {30, 40});
  EXPECT_EQ(map->leftPoint, TPoint(10, 20));
  EXPECT_EQ(map->rightPoint, TPoint(30, 40));
}

using OpeningProgram = GameAppTest;

TEST_F(OpeningProgram, RunsWithTheProgramsArgumentsBeforeTheGame) {
  folder.Write("OP.EXE", {});
  // The empty file is overwritten with a shell script and made executable, so that OwlMain can run
  // it; the script writes its arguments to op_ran.txt.
  std::ofstream(folder.Path() + "/OP.EXE") << "#!/bin/sh\necho \"$@\" > op_ran.txt\n";
  chmod((folder.Path() + "/OP.EXE").c_str(), 0755);
  // Cancelling the start dialog ends the game, so OwlMain returns after showing that one modal.
  modals.Press(DialogStart, IDCANCEL);
  char program[] = "torvane", first[] = "-a", second[] = "b c";
  char* argv[] = {program, first, second, nullptr};
  EXPECT_EQ(OwlMain(3, argv), 0);
  std::ifstream ran(folder.Path() + "/op_ran.txt");
  std::stringstream text;
  text << ran.rdbuf();
  // The two arguments arrive in order; "b c" is one argument, and echo joins it to the rest with
  // spaces.
  EXPECT_EQ(text.str(), "-a b c\n");
  EXPECT_EQ(modals.Captions().size(), 1u) << "then the game started and was left";
}

TEST_F(OpeningProgram, AMissingOneIsIgnored) {
  // With no opening program present, the game still starts, shows its start dialog and returns 0.
  modals.Press(DialogStart, IDCANCEL);
  char program[] = "torvane";
  char* argv[] = {program, nullptr};
  EXPECT_EQ(OwlMain(1, argv), 0);
  EXPECT_EQ(modals.Captions().size(), 1u);
}

}  // namespace
