// The window manager's close (Alt+F4, or its own close command) on the game's dialogs: it is the
// dialog's Cancel, as Escape is, whether or not the dialog draws a close box.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "platform/qt/window_host.h"
#include "support/game_app.h"
#include "ui/start_dialog.h"
#include "war/window/battle_step_dialogs.h"

namespace {

class DialogCancel : public GameAppTest {
 protected:
  void SetUp() override { Build(); }
};

// The close the window manager sends: through the window system, as for a click on its close box.
void CloseAsTheWindowManagerDoes(QWidget* dialog) { dialog->windowHandle()->close(); }

// Escape where the keyboard focus is, posted as the window system delivers it.
void PressEscape(QWidget* dialog) {
  QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
  QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
}

TEST_F(DialogCancel, TheWindowManagersCloseIsEscapeOnEveryDialog) {
  struct Case {
    const char* what;
    std::function<int()> open;  // runs the dialog as the game does; what the game takes from it
    int cancelled;
  };
  const Case cases[] = {
      {"the start dialog: 終了", [&] { return StartDlg(&Client()).Execute(); }, IDCANCEL},
      {"a question: its second button", [&] { return Client().ConfirmOnClient("城を修復しますか？", "実行", "中止"); },
       1},
      {"the sortie question: いいえ",
       [&] {
         Phase840Window dialog(&Client());
         dialog.SetAskMode(1);
         return dialog.Execute();
       },
       2},
      {"the weak attack's notice", [&] { return Phase850Window(&Client()).Execute(); }, 2},
      {"a surrender: 追放する", [&] { return Phase8aWindow(&Client()).Execute(); }, 2},
      {"the difficulty: 上級",
       [&] {
         Client().AskDifficulty();
         return int{Game.difficulty};
       },
       2},
  };
  const struct {
    const char* what;
    void (*act)(QWidget*);
  } inputs[] = {{"the window manager's close", CloseAsTheWindowManagerDoes}, {"Escape", PressEscape}};
  for (const Case& c : cases) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(std::string(c.what) + ", " + input.what);
      Game.difficulty = 0;
      modals.Then([&](ModalRun& run) { input.act(run.window.Host()->Outer()); });
      int result = -1;
      // A dialog that takes the input as nothing waits on until the test program gives up on it.
      EXPECT_NO_THROW(result = c.open());
      EXPECT_EQ(result, c.cancelled);
    }
  }
}

}  // namespace
