// The loop's passes on the virtual clock: what a pass delivers, and in which order against the
// timers, is as it always was, and on the tests' in-process dispatcher a pass whose work lies all in
// the process does not ask the kernel, as one on Qt's own does.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/window.h"
#include "support/virtual_clock_dispatcher.h"

namespace {

// A window that repaints itself at each tick of its timer, as the map does on a season's ticks.
class TickingPicture : public TWindow {
 public:
  TickingPicture() : TWindow(nullptr) { MoveWindow(TRect(0, 0, 40, 30)); }
  void EvTimer(unsigned) override { Invalidate(); }
  void Paint(TDC&, bool, const TRect&) override { ++paints; }
  int paints = 0;
};

// The reads and writes the process has asked of the kernel so far (reading them is one more).
struct KernelTransfers {
  long reads = -1, writes = -1;
};

KernelTransfers CountKernelTransfers() {
  KernelTransfers counted;
  std::ifstream io("/proc/self/io");
  std::string name;
  long value;
  while (io >> name >> value) {
    if (name == "syscr:") counted.reads = value;
    if (name == "syscw:") counted.writes = value;
  }
  return counted;
}

// What twenty ticks of a repainting window asked of the kernel, beyond what counting costs.
struct TicksAsked {
  int paints = 0;
  long reads = 0, writes = 0;
};

TicksAsked AskedByTwentyTicks() {
  TickingPicture window;
  window.Create();
  window.Show(true);
  PumpWaitingMessages();
  window.paints = 0;
  // What counting costs by itself, counted in the same way.
  const KernelTransfers first = CountKernelTransfers();
  const KernelTransfers second = CountKernelTransfers();
  EXPECT_GE(first.reads, 0) << "the kernel shows no counts of reads and writes";
  window.SetTimer(1, 10);
  WaitMilliseconds(200);
  window.KillTimer(1);
  const KernelTransfers after = CountKernelTransfers();
  return {window.paints, (after.reads - second.reads) - (second.reads - first.reads),
          (after.writes - second.writes) - (second.writes - first.writes)};
}

TEST(VirtualClockPasses, TicksThatRepaintAWindowAskNothingOfTheKernel) {
  if (ChosenVirtualClockDispatcher(0, nullptr) != DispatcherChoice::InProcess)
    GTEST_SKIP() << "Qt's own dispatcher asks the kernel on every pass";
  const TicksAsked asked = AskedByTwentyTicks();
  EXPECT_EQ(asked.paints, 20);
  EXPECT_EQ(asked.reads, 0) << "reads asked by the passes";
  EXPECT_EQ(asked.writes, 0) << "writes asked by the passes";
}

// The runs that test the loop on Qt's own dispatcher do run on it.
TEST(VirtualClockPasses, OnQtsOwnDispatcherTicksAskTheKernel) {
  if (ChosenVirtualClockDispatcher(0, nullptr) == DispatcherChoice::InProcess)
    GTEST_SKIP() << "on the in-process dispatcher";
  const TicksAsked asked = AskedByTwentyTicks();
  EXPECT_EQ(asked.paints, 20);
  EXPECT_GT(asked.reads + asked.writes, 0);
}

// Each picture's paint asks the next one for a paint: the second is painted in the pass that
// painted the first, the third, asked for in that pass's last round of posted events, in another
// pass before the loop turns to the next timer due.
class ChainedPicture : public TWindow {
 public:
  ChainedPicture(std::vector<std::string>& journal, std::string name, ChainedPicture* next)
      : TWindow(nullptr), journal_(journal), name_(std::move(name)), next_(next) {
    MoveWindow(TRect(0, 0, 40, 30));
  }
  void EvTimer(unsigned id) override {
    journal_.push_back(name_ + " tick " + std::to_string(id));
    if (id == 1) Invalidate();
  }
  void Paint(TDC&, bool, const TRect&) override {
    if (!recording) return;
    journal_.push_back(name_ + " painted");
    if (next_) next_->Invalidate();
  }
  bool recording = false;

 private:
  std::vector<std::string>& journal_;
  std::string name_;
  ChainedPicture* next_;
};

TEST(VirtualClockPasses, PaintsAskedForInAPassComeBeforeTheNextTimerDue) {
  std::vector<std::string> journal;
  ChainedPicture third(journal, "third", nullptr);
  ChainedPicture second(journal, "second", &third);
  ChainedPicture first(journal, "first", &second);
  for (ChainedPicture* picture : {&first, &second, &third}) {
    picture->Create();
    picture->Show(true);
  }
  PumpWaitingMessages();
  for (ChainedPicture* picture : {&first, &second, &third}) picture->recording = true;
  // Both ticks fall due at the same moment: the older timer first.
  first.SetTimer(1, 10);
  third.SetTimer(2, 10);
  WaitMilliseconds(10);
  first.KillTimer(1);
  third.KillTimer(2);

  const std::vector<std::string> expected = {"first tick 1", "first painted", "second painted", "third painted",
                                             "third tick 2"};
  EXPECT_EQ(journal, expected);
}

}  // namespace
