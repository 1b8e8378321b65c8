// Timers on the virtual clock: each fires at its period, in due order, without catch-up bursts.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/event_loop.h"
#include "platform/window.h"

namespace {

class TickRecorder : public TWindow {
 public:
  TickRecorder() : TWindow(nullptr) {}
  void EvTimer(unsigned id) override { ticks.emplace_back(id, NowMs()); }
  std::vector<std::pair<unsigned, uint64_t>> ticks;
};

TEST(Timers, FireAtTheirPeriodsInDueOrder) {
  TickRecorder window;
  const uint64_t start = NowMs();
  window.SetTimer(1, 100);
  window.SetTimer(2, 250);
  WaitMilliseconds(500);
  window.KillTimer(1);
  window.KillTimer(2);

  std::vector<std::pair<unsigned, uint64_t>> expected = {
      {1, 100}, {1, 200}, {2, 250}, {1, 300}, {1, 400}, {1, 500}, {2, 500}};  // equal due times: the older timer first
  ASSERT_EQ(window.ticks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(window.ticks[i].first, expected[i].first) << "tick " << i;
    EXPECT_EQ(window.ticks[i].second - start, expected[i].second) << "tick " << i;
  }
}

TEST(Timers, SettingAnIdAgainReplacesIt) {
  TickRecorder window;
  const uint64_t start = NowMs();
  window.SetTimer(1, 100);
  window.SetTimer(1, 300);
  WaitMilliseconds(600);
  window.KillTimer(1);
  ASSERT_EQ(window.ticks.size(), 2u);
  EXPECT_EQ(window.ticks[0].second - start, 300u);
  EXPECT_EQ(window.ticks[1].second - start, 600u);
}

TEST(Timers, KilledOrDestroyedWindowsGetNoMoreTicks) {
  auto window = std::make_unique<TickRecorder>();
  window->SetTimer(1, 100);
  WaitMilliseconds(100);
  EXPECT_EQ(window->ticks.size(), 1u);
  window->KillTimer(1);
  WaitMilliseconds(300);
  EXPECT_EQ(window->ticks.size(), 1u);

  window->SetTimer(3, 100);
  window.reset();  // a deleted window's timers go with it
  WaitMilliseconds(300);
}

// Timers keep firing while a handler waits in a nested loop, as every modal run relies on.
class SlowHandler : public TWindow {
 public:
  SlowHandler() : TWindow(nullptr) {}
  void EvTimer(unsigned) override {
    times.push_back(NowMs());
    if (times.size() == 1) WaitMilliseconds(350);
  }
  std::vector<uint64_t> times;
};

TEST(Timers, KeepFiringInsideNestedWaits) {
  SlowHandler window;
  const uint64_t start = NowMs();
  window.SetTimer(1, 100);
  WaitMilliseconds(700);
  window.KillTimer(1);
  // The first handler waits 350 ms; its own timer keeps ticking inside that wait.
  ASSERT_GE(window.times.size(), 3u);
  EXPECT_EQ(window.times[0] - start, 100u);
  EXPECT_EQ(window.times[1] - start, 200u);  // fired inside the nested wait, at its period
}

}  // namespace
