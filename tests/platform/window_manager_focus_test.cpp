// Under a window manager (the X11 platform, as scripts/check-under-wm runs it): which window has the
// focus when a modal window waits for the player. Every notice and question must be active when it
// waits, whatever held the focus before one of them, and a dialog has the focus back when one opened
// over it closes, even after the player clicked the main frame meanwhile. Clicks are real ones
// (support/window_manager_screen.h); elsewhere the tests skip.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/window_host.h"
#include "support/game_app.h"
#include "support/presentation_check.h"
#include "support/window_manager_game.h"
#include "support/window_manager_screen.h"
#include "ui/inform.h"

namespace {

QWidget* OuterOf(const TWindow& window) { return window.Host()->Outer(); }

bool HasTheFocus(const TWindow& window) {
  return QGuiApplication::focusWindow() == OuterOf(window)->window()->windowHandle();
}

class FocusUnderTheWindowManager : public WindowManagerGameTest {
 protected:
  void SetUp() override {
    WindowManagerGameTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(ProcessEventsUntil([&] { return ActiveWindow() == FrameId(); }, 3000)) << "the frame is active";
  }

  WId FrameId() const { return OuterOf(Frame())->winId(); }

  // Opens the first menu of the frame's menu bar as the player does, with a click on its title.
  void OpenTheFirstMenu() {
    QMenuBar* bar = static_cast<QMainWindow*>(OuterOf(Frame()))->menuBar();
    const QPoint title = bar->actionGeometry(bar->actions().front()).center();
    ASSERT_TRUE(RealClickAt(*OuterOf(Frame()), bar->mapTo(OuterOf(Frame()), title)));
    ASSERT_TRUE(ProcessEventsUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 3000))
        << "the menu opened";
  }

  // Clicks the middle of the frame's caption, which the window manager draws and acts on alone.
  void ClickTheFramesCaption() {
    QWidget* frame = OuterOf(Frame());
    const int captionHeight = FrameTop(*frame);
    ASSERT_GT(captionHeight, 0) << "the window manager draws the frame's caption";
    ASSERT_TRUE(RealClickAt(*frame, QPoint(frame->width() / 2, -captionHeight / 2)));
    ASSERT_TRUE(ProcessEventsUntil([&] { return ActiveWindow() == FrameId(); }, 3000)) << "the frame is active";
  }
};

// A notice over the frame, then a question of the frame, then a notice, as the computer's battles
// and the game's questions come one after another. What held the focus before the first is given up
// (a menu is closed for it) or keeps it for that one alone (a window of the toolkit's own that blocks
// every other, closed while the first notice waits); the later ones are active either way.
TEST_F(FocusUnderTheWindowManager, NoticesAndQuestionsAreActiveWhenTheyWait) {
  struct Case {
    const char* what;
    std::function<void(QWidget& holder)> takeTheFocus;
    bool firstRefused;  // the first notice cannot have the focus
  };
  const Case cases[] = {
      {"a menu of the menu bar is open", [&](QWidget&) { ASSERT_NO_FATAL_FAILURE(OpenTheFirstMenu()); }, false},
      {"a window blocking all others holds the focus",
       [&](QWidget& holder) {
         holder.setWindowModality(Qt::ApplicationModal);
         holder.resize(120, 80);
         holder.show();
         ASSERT_TRUE(ProcessEventsUntil(
             [&] { return ActiveWindow() == holder.winId() && QGuiApplication::focusWindow() == holder.windowHandle(); },
             3000));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget holder;
    ASSERT_NO_FATAL_FAILURE(c.takeTheFocus(holder));
    const KeptPresentationProblems kept;
    std::vector<bool> refused;
    std::size_t problemsSeen = 0;
    const auto look = [&](ModalRun& run, WId expectedActive) {
      refused.push_back(kept.problems.size() > problemsSeen);
      problemsSeen = kept.problems.size();
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu is left open over window " << refused.size();
      if (!refused.back()) {
        EXPECT_TRUE(ProcessEventsUntil([&] { return ActiveWindow() == expectedActive; }, 1000))
            << "the window manager holds window " << refused.size() << " active";
      }
      holder.close();  // the player leaves what held the focus
      run.window.CloseWindow(IDOK);
    };
    modals.Then([&](ModalRun& run) { look(run, FrameId()); })
        .Then([&](ModalRun& run) { look(run, OuterOf(run.window)->winId()); })
        .Then([&](ModalRun& run) { look(run, FrameId()); });
    Inform first(&Client(), "合戦が始まります", TColor::White(), TColor(0x800000u));
    first.Execute();
    MessageBox(&Client(), "城を攻めますか", "確認", MB_YESNO);
    Inform last(&Client(), "合戦が終わりました", TColor::White(), TColor(0x800000u));
    last.Execute();
    EXPECT_EQ(refused, (std::vector<bool>{c.firstRefused, false, false}));
  }
}

// A question over a dialog, the main frame's caption clicked while the question waits, then the
// question answered: the dialog under it is active again, so its keys reach it.
TEST_F(FocusUnderTheWindowManager, ADialogHasTheFocusBackWhenOneOverItCloses) {
  TWindow* under = nullptr;
  modals
      .Then([&](ModalRun& run) {
        under = &run.window;
        MessageBox(&run.window, "保存しますか", "確認", MB_YESNO);
        EXPECT_TRUE(ProcessEventsUntil([&] { return ActiveWindow() == OuterOf(*under)->winId(); }, 2000))
            << "the window manager holds the dialog under it active";
        EXPECT_TRUE(HasTheFocus(*under));
        run.window.CloseWindow(IDOK);
      })
      .Then([&](ModalRun& run) {
        ASSERT_NO_FATAL_FAILURE(ClickTheFramesCaption());
        QPushButton* yes = OuterOf(run.window)->findChildren<QPushButton*>().front();
        bool answered = false;
        QObject::connect(yes, &QPushButton::clicked, [&] { answered = true; });
        ASSERT_TRUE(RealClickAt(*OuterOf(run.window), yes->mapTo(OuterOf(run.window), yes->rect().center())));
        ASSERT_TRUE(ProcessEventsUntil([&] { return answered; }, 3000)) << "the question is answered";
      });
  MessageBox(&Client(), "保存シナリオを選んでください", "保存", MB_OKCANCEL | MB_ICONINFORMATION);
  EXPECT_NE(under, nullptr);
}

}  // namespace
