// A pump that holds the paints back: the notices waiting pass as in any pump, the paints wait for
// the loop's next pass, and a loop run inside the pump paints as any loop does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/mci.h"
#include "platform/qt/loop_control.h"
#include "platform/window.h"

namespace {

class HeldPaintsWindow : public TWindow {
 public:
  explicit HeldPaintsWindow(bool waitsInside) : TWindow(nullptr), waitsInside_(waitsInside) {
    MoveWindow(TRect(0, 0, 60, 40));
  }
  void Paint(TDC&, bool, const TRect&) override { ++paints; }
  void EvMciNotify(unsigned, uint32_t) override {
    journal.push_back("notice, painted " + std::to_string(paints));
    if (!waitsInside_) return;
    WaitMilliseconds(10);
    journal.push_back("waited, painted " + std::to_string(paints));
  }
  int paints = 0;
  std::vector<std::string> journal;

 private:
  bool waitsInside_;
};

TEST(HeldPaints, WaitForTheNextPassButPaintInALoopInside) {
  struct Case {
    const char* name;
    bool waitsInside;
    std::vector<std::string> journal;
    int paintsInPump;
  };
  const Case cases[] = {
      {"a notice", false, {"notice, painted 0"}, 0},
      {"a notice that waits", true, {"notice, painted 0", "waited, painted 1"}, 1},
  };
  for (const Case& c : cases) {
    HeldPaintsWindow window(c.waitsInside);
    window.Create();
    window.Show(true);
    PumpWaitingMessages();
    ASSERT_GT(window.paints, 0) << c.name;
    window.paints = 0;
    window.Invalidate();
    LoopControl::PostMciNotify(&window, MciNotifyAborted, 0);
    PumpWaitingMessagesWithoutPaints();
    EXPECT_EQ(window.journal, c.journal) << c.name;
    EXPECT_EQ(window.paints, c.paintsInPump) << c.name;
    PumpWaitingMessages();
    EXPECT_EQ(window.paints, 1) << c.name << ": the next pass paints what was held, once";
  }
}

}  // namespace
