// The rules' confirmation and wait services.

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"

namespace {

using ConfirmServices = GameAppTest;

// Confirm returns 0 when the first button (IDOK) is pressed and 1 for IDCANCEL; each run checks
// the box's caption, that the sequencer leaves state 2 while the box is up, and that it is back in
// state 2 once the call returns.
TEST_F(ConfirmServices, FirstButtonIsZeroAnythingElseOne) {
  Build();
  struct Case {
    int press;
    int result;
  };
  for (const Case& c : {Case{IDOK, 0}, Case{IDCANCEL, 1}}) {
    bool pausedDuring = false;
    ModalScript script;
    script.Then([&](ModalRun& run) {
      EXPECT_EQ(run.caption, "確認");
      pausedDuring = !Client().Sequencer().IsState(2);
      static_cast<TDialog&>(run.window).PressButton(c.press);
    });
    EXPECT_EQ(Client().ConfirmOnClient("出陣しますか？", " 決定 ", " 中止 "), c.result);
    EXPECT_TRUE(pausedDuring);
    EXPECT_TRUE(Client().Sequencer().IsState(2)) << "running again";
  }
}

// A wait of 10 ticks advances the test clock by 1000 ms, 100 ms a tick, and the current step does
// not move.
TEST_F(ConfirmServices, WaitStopsTheMainTimerForItsTicks) {
  Build();
  Ticks(1);
  const uint32_t step = CurrentStep();
  const uint64_t start = NowMs();
  Client().ShowWaitWindow(10);
  EXPECT_EQ(NowMs() - start, 1000u);
  EXPECT_EQ(CurrentStep(), step) << "no step ran during the wait";
}

}  // namespace
