/*
 * Drives and reads a real X11 session through external tools. Shell commands run xdotool and
 * xprop, and their text output is parsed for hex window ids or frame extents, while the event
 * helpers pump Qt's loop in real time so the window manager can react. Call
 * WhyNoWindowManagerScreen first: the other helpers assume both tools exist and fall back to
 * empty, zero or false results when a command fails.
 */
#include "support/window_manager_screen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Runs the command through the shell and gathers all of its standard output. A failed popen gives
// an empty string.
std::string OutputOf(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

}  // namespace

std::string WhyNoWindowManagerScreen() {
  if (QGuiApplication::platformName() != "xcb") return "needs the X11 platform and a window manager";
  if (std::system("command -v xdotool >/dev/null && command -v xprop >/dev/null") != 0)
    return "xdotool and xprop click and read the screen";
  return {};
}

std::vector<WId> RootWindowList(const char* property) {
  const std::string out = OutputOf(std::string("xprop -root -notype ") + property);
  std::vector<WId> ids;
  // Each "0x" in the output starts one id, read as hex. Output without any "0x" gives an empty
  // list.
  for (std::size_t at = out.find("0x"); at != std::string::npos; at = out.find("0x", at + 2))
    ids.push_back(std::strtoul(out.c_str() + at, nullptr, 16));
  return ids;
}

// The window manager's stacking list runs from the bottom up.
bool StackedOver(WId upper, WId lower) {
  const std::vector<WId> stack = RootWindowList("_NET_CLIENT_LIST_STACKING");
  const auto up = std::find(stack.begin(), stack.end(), upper);
  const auto low = std::find(stack.begin(), stack.end(), lower);
  // The stacking list runs bottom up, so the upper window sits later in it. If either window is
  // missing, the answer is false.
  return up != stack.end() && low != stack.end() && up > low;
}

WId ActiveWindow() {
  const std::vector<WId> active = RootWindowList("_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

bool RealClickAt(const QWidget& window, QPoint local) {
  const std::string command = "xdotool mousemove --window " + std::to_string(window.winId()) + " -- " +
                              std::to_string(local.x()) + " " + std::to_string(local.y()) + " click 1";
  return std::system(command.c_str()) == 0;
}

// The window manager's extents of its frame read left, right, top, bottom.
int FrameTop(const QWidget& window) {
  const std::string out = OutputOf("xprop -notype -id " + std::to_string(window.winId()) + " _NET_FRAME_EXTENTS");
  const std::size_t equals = out.find('=');
  if (equals == std::string::npos) return 0;
  int left = 0, right = 0, top = 0;
  // All three numbers must parse, or the result is 0. For example, "= 2, 2, 24, 2" gives 24.
  return std::sscanf(out.c_str() + equals + 1, " %d, %d, %d", &left, &right, &top) == 3 ? top : 0;
}

void ProcessEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool ProcessEventsUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Checking `done` once more after the deadline still counts a condition that came true during
  // the last pass.
  return done();
}

