// Under a window manager (the X11 platform, as scripts/check-under-wm runs it): a box that waits for
// the player stays over the main frame when he clicks the frame, whether the box disables the frame
// (a dialog of the frame) or not (a box without an owner). The click is a real one, through the X
// server's test extension (xdotool), so the window manager sees it as it sees the player's; what
// it then shows is read from its own lists on the root window (xprop). Elsewhere the test skips.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <string>

#include "platform/dialog.h"
#include "platform/qt/window_host.h"
#include "support/game_app.h"
#include "support/window_manager_screen.h"

namespace {

// Counts the presses that reach a window's widgets.
class PressCounter : public QObject {
 public:
  explicit PressCounter(QWidget* window) : window_(window) { QCoreApplication::instance()->installEventFilter(this); }
  ~PressCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::MouseButtonPress && widget && widget->window() == window_) ++presses;
    return false;
  }
  int presses = 0;

 private:
  QWidget* window_;
};

class StackingUnderTheWindowManager : public GameAppTest {
 protected:
  void SetUp() override {
    const std::string why = WhyNoWindowManagerScreen();
    if (!why.empty()) GTEST_SKIP() << why;
    Build();
    Frame().Show(true);
    PumpWaitingMessages();
  }

  // Clicks the frame with the left button, away from the box in its middle, and waits until the
  // program has seen the press and the window manager has acted on it.
  void ClickTheFrame() {
    QWidget* frame = Frame().Host()->Outer();
    const PressCounter counter(frame);
    ASSERT_TRUE(RealClickAt(*frame, QPoint(20, frame->height() - 20)));
    ASSERT_TRUE(ProcessEventsUntil([&] { return counter.presses > 0; }, 3000)) << "the click reached the frame";
    ProcessEventsFor(300);
  }
};

TEST_F(StackingUnderTheWindowManager, ABoxStaysOverTheFrameClickedUnderIt) {
  struct Case {
    const char* what;
    TWindow* owner;
    bool keepsTheFocus;  // the frame it disables takes no focus from it
  };
  for (const Case& c :
       {Case{"a dialog of the frame", &Client(), true}, Case{"a box without an owner", nullptr, false}}) {
    SCOPED_TRACE(c.what);
    const WId frame = Frame().Host()->Outer()->winId();
    modals.Then([&](ModalRun& run) {
      const WId box = run.window.Host()->Outer()->winId();
      [&] {
        ASSERT_TRUE(StackedOver(box, frame)) << "the box opens over the frame";
        ASSERT_NO_FATAL_FAILURE(ClickTheFrame());
        EXPECT_TRUE(StackedOver(box, frame)) << "the click has not buried it";
        if (c.keepsTheFocus) {
          EXPECT_EQ(ActiveWindow(), box) << "it is still the active window";
        }
      }();
      run.window.CloseWindow(IDOK);
    });
    MessageBox(c.owner, "ファイルがありません", "警告！！", MB_OK | MB_ICONINFORMATION);
  }
}

}  // namespace
