// Under a window manager (the X11 platform, as scripts/check-under-wm runs it): a box that waits for
// the player stays over the main frame when he clicks the frame, whether the box disables the frame
// (a dialog of the frame) or not (a box without an owner), and the wheel turns no list under a box.
// The click and the wheel are real ones, through the X server's test extension (xdotool), so the
// window manager sees them as it sees the player's; what it then shows is read from its own lists on
// the root window (xprop). Elsewhere the tests skip.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/dialog.h"
#include "platform/qt/window_host.h"
#include "support/game_app.h"
#include "support/scrolled_list.h"
#include "support/window_manager_game.h"
#include "support/window_manager_screen.h"

namespace {

// Counts the events of a kind that reach a window's widgets, whether the program then takes them or
// not.
class EventCounter : public QObject {
 public:
  EventCounter(QWidget* window, QEvent::Type type) : window_(window), type_(type) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(object);
    if (event->type() == type_ && widget && widget->window() == window_) ++seen;
    return false;
  }
  int seen = 0;

 private:
  QWidget* window_;
  QEvent::Type type_;
};

// A notch of the real wheel down at a point of the screen; waits until the window has seen it and
// the window manager has acted on it.
void RealWheelNotchAt(QWidget* window, const QPoint& at) {
  const EventCounter counter(window, QEvent::Wheel);
  const std::string command = "xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 5";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(ProcessEventsUntil([&] { return counter.seen > 0; }, 3000)) << "the window saw the wheel";
  ProcessEventsFor(300);
}

class StackingUnderTheWindowManager : public WindowManagerGameTest {
 protected:

  // Clicks the frame with the left button, away from the box in its middle, and waits until the
  // program has seen the press and the window manager has acted on it.
  void ClickTheFrame() {
    QWidget* frame = Frame().Host()->Outer();
    const EventCounter counter(frame, QEvent::MouseButtonPress);
    ASSERT_TRUE(RealClickAt(*frame, QPoint(20, frame->height() - 20)));
    ASSERT_TRUE(ProcessEventsUntil([&] { return counter.seen > 0; }, 3000)) << "the click reached the frame";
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

// A notch of the real wheel over a list turns its bar while nothing waits, and none does while a box
// of the list waits over it.
TEST_F(StackingUnderTheWindowManager, TheWheelTurnsNoListUnderABox) {
  auto* list = new ScrolledList(&Client());
  list->Create();
  PumpWaitingMessages();
  ProcessEventsFor(300);
  QWidget* surface = list->GetClientWindow()->Host()->Surface();
  // Near the list's corner, clear of a box centred over it.
  const QPoint at = surface->mapToGlobal(QPoint(20, 20));
  ASSERT_NO_FATAL_FAILURE(RealWheelNotchAt(surface->window(), at));
  EXPECT_GT(list->bar->GetPosition(), 0) << "the wheel reaches a list nothing holds";

  list->bar->SetPosition(0);
  int underTheBox = -1;
  modals.Then([&](ModalRun& run) {
    [&] {
      ASSERT_FALSE(run.window.Host()->Outer()->frameGeometry().contains(at)) << "the pointer is over the list";
      ASSERT_NO_FATAL_FAILURE(RealWheelNotchAt(surface->window(), at));
      underTheBox = list->bar->GetPosition();
    }();
    run.window.CloseWindow(IDOK);
  });
  MessageBox(list->GetClientWindow(), "ファイルがありません", "警告！！", MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(underTheBox, 0) << "the box's list stays where it was";
  list->CloseWindow();
}

}  // namespace
