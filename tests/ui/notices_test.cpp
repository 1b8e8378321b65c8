// Notices and the confirmation dialog: how long they stay and what ends them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/dc.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/delayed_click.h"
#include "support/modal_script.h"
#include "ui/confirm.h"
#include "ui/inform.h"

namespace {

class Notices : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.MoveWindow(TRect(0, 0, 400, 300));
    owner.Create();
  }
  TWindow owner{nullptr};
};

TEST_F(Notices, InformClosesOnItsTenthTick) {
  Inform inform(&owner, "合戦が始まります", TColor::White(), TColor(0x800000u));
  inform.SetCountdown(10);
  const uint64_t start = NowMs();
  inform.Execute();
  EXPECT_EQ(NowMs() - start, 1000u);
}

TEST_F(Notices, AClickAnywhereClosesAtTheNextTick) {
  Inform inform(&owner, "合戦が始まります", TColor::White(), TColor(0x800000u));
  inform.SetCountdown(10);
  DelayedClick click(owner, 350);
  const uint64_t start = NowMs();
  inform.Execute();
  EXPECT_EQ(NowMs() - start, 400u) << "the click at 350 ms is acted on at the tick of 400 ms";
}

TEST_F(Notices, InformIsSizedToItsTextAndCentredOnItsOwner) {
  Inform inform(&owner, "合戦が始まります", TColor::White(), TColor(0x800000u));
  TRect seen;
  ModalScript script;
  script.Then([&](ModalRun& run) {
    seen = run.window.GetWindowRect();
    run.window.CloseWindow(0);
  });
  inform.Execute();
  const TSize text = ScreenTextExtent("合戦が始まります");
  EXPECT_EQ(seen.Size(), inform.WindowSizeFor(text));
  const TRect o = owner.GetWindowRect();
  EXPECT_EQ(seen.left, o.left + o.Width() / 2 - seen.Width() / 2);
  EXPECT_EQ(seen.top, o.top + o.Height() / 2 - seen.Height() / 2);
}

// The caller's timer is stopped while the wait runs and started again after it.
class Caller : public TWindow {
 public:
  Caller() : TWindow(nullptr) {}
  void EvTimer(unsigned id) override {
    if (id == 1) ++ticks;
  }
  int ticks = 0;
};

TEST_F(Notices, WaitWindowIsInvisibleAndOnlyDelays) {
  Caller caller;
  caller.Create();
  caller.SetTimer(1, 100);
  bool visible = true;
  ModalScript script;
  script.Then([&](ModalRun& run) { visible = run.window.IsWindowVisible(); });
  const uint64_t start = NowMs();
  RunWaitWindow(caller);
  EXPECT_EQ(NowMs() - start, 1000u);
  EXPECT_FALSE(visible);
  EXPECT_EQ(caller.ticks, 0) << "the caller's timer was stopped";
  WaitMilliseconds(100);
  EXPECT_EQ(caller.ticks, 1) << "and runs again at 100 ms";
}

TEST_F(Notices, WaitWindowEndsEarlyOnAClick) {
  Caller caller;
  caller.Create();
  DelayedClick click(owner, 250);
  const uint64_t start = NowMs();
  RunWaitWindow(caller);
  EXPECT_EQ(NowMs() - start, 300u);
}

TEST_F(Notices, ConfirmTakesItsTextsAndReturnsTheButton) {
  const std::string longButton(40, 'x');
  struct Case {
    int press;
    int result;
  };
  for (const Case& c : {Case{IDOK, IDOK}, Case{IDCANCEL, IDCANCEL}}) {
    Confirm confirm(&owner);
    confirm.SetTexts("確認", "出陣しますか？", " 決定 ", longButton.c_str());
    std::string message, first, second, caption;
    ModalScript script;
    script.Then([&](ModalRun& run) {
      auto& dialog = static_cast<TDialog&>(run.window);
      caption = run.caption;
      message = dialog.ControlText(1000);
      first = dialog.ControlText(IDOK);
      second = dialog.ControlText(IDCANCEL);
      dialog.PressButton(c.press);
    });
    EXPECT_EQ(confirm.Execute(), c.result);
    EXPECT_EQ(caption, "確認");
    EXPECT_EQ(message, "出陣しますか？");
    EXPECT_EQ(first, " 決定 ");
    EXPECT_EQ(second, "ｷｬﾝｾﾙ") << "a 40-byte text is not taken";
  }
}

}  // namespace
