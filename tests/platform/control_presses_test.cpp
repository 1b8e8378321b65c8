// The presses tests give a button or a tab (TButton::Click, TDialog::PressButton, TDialog::ClickTab)
// meet what a click of the player's mouse meets: a window that holds the mouse takes them, and a
// window that a modal run of its own has disabled takes none.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "support/modal_script.h"

namespace {

// Every control and the mouse holder append here, so the journal shows which window took a press;
// SetUp and each test's loop clear it first, leaving only the current press's entries.
std::vector<std::string> pressJournal;

constexpr int PressedButtonId = 101;
constexpr int PressedTabsId = 200;

DialogTemplate PressedDialogTemplate() {
  return {"",
          "ＭＳ Ｐゴシック",
          9,
          160,
          60,
          false,
          true,
          {
              {DialogControl::Kind::Button, PressedButtonId, "押す", 4, 4, 40, 14},
              {DialogControl::Kind::Tab, PressedTabsId, "", 4, 24, 150, 30},
          },
          DialogPlace::Screen};
}

class PressedDialog : public TDialog {
 public:
  PressedDialog() : TDialog(nullptr, PressedDialogTemplate()) {}
  // Tabs are added once the base setup has run. Two are needed because TDialog::ClickTab below
  // picks index 1, the second tab.
  void SetupWindow() override {
    TDialog::SetupWindow();
    AddTab(PressedTabsId, "一");
    AddTab(PressedTabsId, "二");
  }
  // Notes the press, then passes it on so the dialog's own command handling still runs.
  bool EvCommand(int id) override {
    pressJournal.push_back("dialog button");
    return TDialog::EvCommand(id);
  }
  void EvTabChange(int) override { pressJournal.push_back("dialog tab"); }
};

class PressedButtonClient : public TWindow {
 public:
  // A press of this button should reach this window's EvCommand, which notes "frame button".
  PressedButtonClient() : TWindow(nullptr) { button = new TButton(this, 300, "押す", TRect(0, 0, 40, 20)); }
  bool EvCommand(int) override {
    pressJournal.push_back("frame button");
    return true;
  }
  TButton* button;
};

// Holds the mouse and notes the clicks it takes.
class MouseHolder : public TWindow {
 public:
  MouseHolder() : TWindow(nullptr) {}
  void EvLButtonUp(unsigned, const TPoint&) override { pressJournal.push_back("holder"); }
};

class ControlPresses : public ::testing::Test {
 protected:
  // The dialog and the frame are created and shown so presses land on live windows. The holder is
  // only created here; the second test alone takes the mouse with it.
  void SetUp() override {
    pressJournal.clear();
    dialog.Create();
    dialog.Show(true);
    frame.SetClientSize({60, 40});
    frame.Create();
    frame.Show(true);
    holder.Create();
  }
  // Releases the mouse so a capture taken in one test does not carry into the next.
  void TearDown() override { holder.ReleaseCapture(); }

  struct Press {
    const char* name;
    const char* noted;  // what the control notes when the press reaches it
    std::function<void(ControlPresses&)> give;
    // Picks the window each press targets; the third test makes it the parent of a modal frame.
    TWindow& (*window)(ControlPresses&);
  };
  static std::vector<Press> Presses() {
    return {
        {"TButton::Click", "frame button", [](ControlPresses& t) { t.client->button->Click(); },
         [](ControlPresses& t) -> TWindow& { return t.frame; }},
        {"TDialog::PressButton", "dialog button", [](ControlPresses& t) { t.dialog.PressButton(PressedButtonId); },
         [](ControlPresses& t) -> TWindow& { return t.dialog; }},
        {"TDialog::ClickTab", "dialog tab", [](ControlPresses& t) { t.dialog.ClickTab(PressedTabsId, 1); },
         [](ControlPresses& t) -> TWindow& { return t.dialog; }},
    };
  }

  PressedDialog dialog;
  // Declared before frame, so the client already exists when frame's initializer takes it: members
  // are built in declaration order.
  PressedButtonClient* client = new PressedButtonClient;
  TFrameWindow frame{nullptr, "frame", client};
  MouseHolder holder;
};

TEST_F(ControlPresses, APressReachesTheControlWhenNothingIsInTheWay) {
  for (const Press& press : Presses()) {
    pressJournal.clear();
    press.give(*this);
    // Exactly one entry: the press reached its own control and no other.
    EXPECT_EQ(pressJournal, std::vector<std::string>{press.noted}) << press.name;
  }
}

TEST_F(ControlPresses, APressGoesToTheWindowThatHoldsTheMouse) {
  // The capture stays held for all three presses, and each should be noted only by the holder's
  // EvLButtonUp.
  holder.SetCapture();
  for (const Press& press : Presses()) {
    pressJournal.clear();
    press.give(*this);
    EXPECT_EQ(pressJournal, std::vector<std::string>{"holder"}) << press.name;
  }
}

TEST_F(ControlPresses, APressOnAWindowDisabledByItsModalRunDoesNothing) {
  for (const Press& press : Presses()) {
    pressJournal.clear();
    // Parenting the modal frame on the press's target window is what has the modal run disable
    // that window.
    TFrameWindow modal(&press.window(*this), "modal", new TWindow(nullptr));
    modal.SetClientSize({20, 20});
    ModalScript script;
    // Runs while Execute is running; closing with IDOK lets Execute return and the loop go on.
    script.Then([&](ModalRun& run) {
      press.give(*this);
      run.window.CloseWindow(IDOK);
    });
    modal.Execute();
    EXPECT_EQ(pressJournal, std::vector<std::string>{}) << press.name;
  }
}

}  // namespace
