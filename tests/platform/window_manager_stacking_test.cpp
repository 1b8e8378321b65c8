// Under a window manager (the X11 platform, as scripts/check-under-wm runs it): a box that waits for
// the player stays over the main frame when he clicks the frame, whether the box disables the frame
// (a dialog of the frame) or not (a box without an owner), and the wheel turns no list under a box.
// The click and the wheel are real ones, through the X server's test extension (xdotool), so the
// window manager sees them as it sees the player's; what it then shows is read from its own lists on
// the root window (xprop). Elsewhere the tests skip.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/window_host.h"
#include "support/game_app.h"
#include "support/scrolled_list.h"

namespace {

std::string OutputOf(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// The windows a property of the root window lists, in its order.
std::vector<WId> RootWindowList(const char* property) {
  const std::string out = OutputOf(std::string("xprop -root -notype ") + property);
  std::vector<WId> ids;
  for (std::size_t at = out.find("0x"); at != std::string::npos; at = out.find("0x", at + 2))
    ids.push_back(std::strtoul(out.c_str() + at, nullptr, 16));
  return ids;
}

// Whether the window manager stacks `upper` over `lower` (its list runs from the bottom up).
bool StackedOver(WId upper, WId lower) {
  const std::vector<WId> stack = RootWindowList("_NET_CLIENT_LIST_STACKING");
  const auto up = std::find(stack.begin(), stack.end(), upper);
  const auto low = std::find(stack.begin(), stack.end(), lower);
  return up != stack.end() && low != stack.end() && up > low;
}

WId ActiveWindow() {
  const std::vector<WId> active = RootWindowList("_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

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

// Lets the window system and the window manager work for a while of real time.
void ProcessEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs a command of xdotool and waits until the window has seen an event of the kind it makes and
// the window manager has acted on it.
void RealInput(QWidget* window, QEvent::Type type, const std::string& command) {
  const EventCounter counter(window, type);
  ASSERT_EQ(std::system(("xdotool " + command).c_str()), 0);
  QElapsedTimer waited;
  waited.start();
  while (counter.seen == 0 && waited.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_GT(counter.seen, 0) << "the window saw it: " << command;
  ProcessEventsFor(300);
}

std::string MouseMoveTo(const QPoint& at) {
  return "mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y());
}

class StackingUnderTheWindowManager : public GameAppTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X11 platform and a window manager";
    ASSERT_EQ(std::system("command -v xdotool >/dev/null && command -v xprop >/dev/null"), 0)
        << "xdotool and xprop click and read the screen";
    Build();
    Frame().Show(true);
    PumpWaitingMessages();
  }

  // Clicks the frame with the left button, away from the box in its middle, and waits until the
  // program has seen the press and the window manager has acted on it.
  void ClickTheFrame() {
    QWidget* frame = Frame().Host()->Outer();
    RealInput(frame, QEvent::MouseButtonPress,
              MouseMoveTo(frame->mapToGlobal(QPoint(20, frame->height() - 20))) + " click 1");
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
  const std::string notchDown = MouseMoveTo(at) + " click 5";
  ASSERT_NO_FATAL_FAILURE(RealInput(surface->window(), QEvent::Wheel, notchDown));
  EXPECT_GT(list->bar->GetPosition(), 0) << "the wheel reaches a list nothing holds";

  list->bar->SetPosition(0);
  int underTheBox = -1;
  modals.Then([&](ModalRun& run) {
    [&] {
      ASSERT_FALSE(run.window.Host()->Outer()->frameGeometry().contains(at)) << "the pointer is over the list";
      ASSERT_NO_FATAL_FAILURE(RealInput(surface->window(), QEvent::Wheel, notchDown));
      underTheBox = list->bar->GetPosition();
    }();
    run.window.CloseWindow(IDOK);
  });
  MessageBox(list->GetClientWindow(), "ファイルがありません", "警告！！", MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(underTheBox, 0) << "the box's list stays where it was";
  list->CloseWindow();
}

}  // namespace
