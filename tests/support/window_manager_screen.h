#pragma once
// A test's view of a real X11 screen under a window manager (scripts/check-under-wm): real clicks
// through the X server's test extension (xdotool), so the window manager sees them as it sees the
// player's, and what the window manager shows, read from its own lists on the root window (xprop).

#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

// Why a test cannot run here (not the X11 platform, or the tools missing); empty when it can.
std::string WhyNoWindowManagerScreen();

// The windows a property of the root window lists, in its order.
std::vector<WId> RootWindowList(const char* property);
// Whether the window manager stacks `upper` over `lower`.
bool StackedOver(WId upper, WId lower);
// The window the window manager holds active; 0 for none.
WId ActiveWindow();

// A real click of the left button at a point of a window, as the X server places the window (the
// toolkit may not know yet where the window manager has put it); a point above the window is on the
// caption the window manager draws. False when xdotool failed.
bool RealClickAt(const QWidget& window, QPoint local);
// The height of the caption and border the window manager draws above a window; 0 for none.
int FrameTop(const QWidget& window);
// Lets the window system and the window manager work for `ms` of real time.
void ProcessEventsFor(int ms);
// Lets them work until `done` or for at most `ms` of real time; whether `done` came.
bool ProcessEventsUntil(const std::function<bool()>& done, int ms);
