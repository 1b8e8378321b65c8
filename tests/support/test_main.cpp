// Every test program runs on the virtual clock with the offscreen window system.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/modal_limits.h"
#include "support/presentation_check.h"
#include "support/virtual_clock_dispatcher.h"

namespace {

// Every test starts alike, whatever ran before it in the same program: the player's battles left to
// the computer, and a new game's seed drawn from the same moment.
class FreshStartAtEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    LeavePlayersBattlesToTheComputer();
    RestartVirtualUnixClock();
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Headless even when a test program is run by hand or listed by the build.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  InstallVirtualClockDispatcher(argc, argv);
  PlatformStart(argc, argv, ClockMode::Virtual);
  RegisterGameResources();
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStartAtEachTest);
  SetVirtualModalLimit(UnansweredWindowMs);
  FailOnUnpresentedModalWindows();
  const int result = RUN_ALL_TESTS();
  PlatformStop();
  return result;
}
