// Under a window manager (the X11 platform, as scripts/check-under-wm runs it): a box that waits for
// the player stays over the main frame when he clicks the frame, whether the box disables the frame
// (a dialog of the frame) or not (a box without an owner). The click is a real one, through the X
// server's test extension (xdotool), so the window manager sees it as it sees the player's; what
// it then shows is read from its own lists on the root window (xprop). Elsewhere the test skips.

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

// Lets the window system and the window manager work for a while of real time.
void ProcessEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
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
    const PressCounter counter(frame);
    const QPoint at = frame->mapToGlobal(QPoint(20, frame->height() - 20));
    ASSERT_EQ(std::system(
                  ("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1").c_str()),
              0);
    QElapsedTimer waited;
    waited.start();
    while (counter.presses == 0 && waited.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_GT(counter.presses, 0) << "the click reached the frame";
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
