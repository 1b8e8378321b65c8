// Notices and the confirmation dialog: how long they stay, what ends them, and the input they take.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/button.h"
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

// A frame with a button, counting its presses; a click on its client closes it when it runs modally.
class ClickToClose : public TFrameWindow {
 public:
  class Client : public TWindow {
   public:
    Client() : TWindow(nullptr) {}
    void EvLButtonUp(unsigned, const TPoint&) override { CloseWindow(IDOK); }
    bool EvCommand(int) override { return ++presses > 0; }
    int presses = 0;
  };
  explicit ClickToClose(TWindow* parent) : TFrameWindow(parent, "late", new Client) {
    SetClientSize({60, 40});
    button = new TButton(GetClientWindow(), 100, "press", TRect(0, 0, 30, 20));
  }
  int Presses() const { return static_cast<Client*>(GetClientWindow())->presses; }
  TButton* button;
};

// A timer that opens a ClickToClose modally, which a click closes later.
class OpenLate : public TWindow {
 public:
  OpenLate(TWindow& owner, unsigned atMs, unsigned clickMs) : TWindow(nullptr), owner_(owner), clickMs_(clickMs) {
    SetTimer(1, atMs);
  }
  void EvTimer(unsigned) override {
    KillTimer(1);
    ClickToClose late(&owner_);
    late.Create();
    DelayedClick click(*late.GetClientWindow(), clickMs_);
    result = late.Execute();
  }
  int result = 0;

 private:
  TWindow& owner_;
  unsigned clickMs_;
};

// The wait holds the mouse: a press on another window's button ends it at the next tick and
// reaches nothing else; once the wait is over the button takes its presses again.
TEST_F(Notices, APressOnAnotherWindowDuringAWaitEndsTheWaitAndReachesNothingElse) {
  Caller caller;
  caller.Create();
  ClickToClose other(&owner);
  other.Create();
  ModalScript script;
  script.Then([&](ModalRun&) { other.button->Click(); });
  const uint64_t start = NowMs();
  RunWaitWindow(caller);
  EXPECT_EQ(other.Presses(), 0) << "the other window took no press";
  EXPECT_EQ(NowMs() - start, 100u) << "the press ended the wait at its next tick";
  other.button->Click();
  EXPECT_EQ(other.Presses(), 1) << "the other window takes input again";
}

// A window that a timer opens modally inside a wait is its own again, and once the wait's countdown
// is over it gets its clicks, though the wait's run can only return after its own.
TEST_F(Notices, AWindowOpenedInsideAWaitGetsItsClicksOnceTheCountdownIsOver) {
  Caller caller;
  caller.Create();
  OpenLate late(owner, 300, 1200);
  const uint64_t start = NowMs();
  RunWaitWindow(caller);
  EXPECT_EQ(late.result, IDOK) << "the late window was closed by its click";
  EXPECT_EQ(NowMs() - start, 1500u) << "the click at 1500 ms reached it";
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
