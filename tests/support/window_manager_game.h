#pragma once
// The whole program on a real X11 screen under a window manager (scripts/check-under-wm), its frame
// shown; the test skips where there is no such screen.

#include <gtest/gtest.h>

#include <string>

#include "platform/event_loop.h"
#include "support/game_app.h"
#include "support/window_manager_screen.h"

class WindowManagerGameTest : public GameAppTest {
 protected:
  void SetUp() override {
    const std::string why = WhyNoWindowManagerScreen();
    if (!why.empty()) GTEST_SKIP() << why;
    Build();
    Frame().Show(true);
    PumpWaitingMessages();
  }
};
