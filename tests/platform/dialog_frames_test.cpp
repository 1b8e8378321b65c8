// Where a dialog opens (over the frame, centred on the screen, centred on the pointer and kept on
// the screen), the border of a dialog without a caption, the caption and close box a dialog draws,
// controls hidden from the start, what a shown window has invalidated since it painted, and the
// grab of the whole screen.

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "platform/resources.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/player_clicks.h"

namespace {

DialogTemplate Template(DialogPlace place, bool captionBar) {
  return {"",
          "ＭＳ Ｐゴシック",
          9,
          100,
          40,
          false,
          captionBar,
          {
              {DialogControl::Kind::Button, 101, "出る", 4, 4, 40, 14},
              {DialogControl::Kind::Button, 102, "隠れる", 50, 4, 40, 14, false},
              {DialogControl::Kind::CenteredStatic, 1000, "控え", 4, 24, 90, 8, false},
          },
          place};
}

TPoint Centre(const TRect& r) { return TPoint(r.left + r.Width() / 2, r.top + r.Height() / 2); }

// Within a pixel: halves of odd sizes round either way.
void ExpectNear(const TPoint& a, const TPoint& b, const char* what) {
  EXPECT_LE(std::abs(a.x - b.x), 1) << what << ": x " << a.x << " against " << b.x;
  EXPECT_LE(std::abs(a.y - b.y), 1) << what << ": y " << a.y << " against " << b.y;
}

class DialogFrames : public GameAppTest {
 protected:
  void SetUp() override { Build(); }
  // The dialog's window rectangle while it runs modally, closed at once.
  TRect OpenedAt(const DialogTemplate& tmpl) {
    TDialog dialog(nullptr, tmpl);
    TRect at;
    modals.Then([&](ModalRun& run) {
      at = run.window.GetWindowRect();
      run.window.CloseWindow(IDCANCEL);
    });
    dialog.Execute();
    return at;
  }
};

TEST_F(DialogFrames, ADialogOpensCentredOnTheScreenOrOnThePointerAndStaysOnTheScreen) {
  Frame().Show(true);
  PumpWaitingMessages();
  const TRect desktop = DesktopWindowRect();
  const TRect onScreen = OpenedAt(Template(DialogPlace::Screen, true));
  ExpectNear(Centre(onScreen), Centre(desktop), "centred on the screen");

  const TPoint click(desktop.left + 300, desktop.top + 250);
  SetCursorPos(click);
  EXPECT_EQ(GetCursorPos(), click);
  const TRect atPointer = OpenedAt(Template(DialogPlace::Pointer, true));
  ExpectNear(Centre(atPointer), click, "centred on the pointer");
  EXPECT_EQ(atPointer.Width(), onScreen.Width());

  SetCursorPos(TPoint(desktop.left + 3, desktop.bottom - 2));
  const TRect inCorner = OpenedAt(Template(DialogPlace::Pointer, true));
  EXPECT_EQ(inCorner.left, desktop.left) << "a click near the edge keeps the whole dialog on the screen";
  EXPECT_EQ(inCorner.bottom, desktop.bottom);

  const TRect overFrame = OpenedAt(Template(DialogPlace::OverFrame, true));
  ExpectNear(Centre(overFrame), Centre(Client().GetWindowRect()), "centred over the frame");
}

TEST_F(DialogFrames, ADialogWithoutCaptionHasARaisedBorderAroundItsClient) {
  const DialogTemplate framed = Template(DialogPlace::Screen, true);
  const DialogTemplate bordered = Template(DialogPlace::Screen, false);
  const TSize client = DialogClientSize(framed);
  TDialog dialog(nullptr, bordered);
  const std::string shot = ArtifactPath("dialog_border_only.png");
  TRect at;
  modals.Then([&](ModalRun& run) {
    PumpWaitingMessages();
    at = run.window.GetWindowRect();
    EXPECT_TRUE(run.window.GrabToPng(shot));
    run.window.CloseWindow(IDCANCEL);
  });
  dialog.Execute();
  EXPECT_EQ(at.Width(), client.cx + 4);
  EXPECT_EQ(at.Height(), client.cy + 4);
  const QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 255, 255)) << "light on the top and left";
  EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() / 2), QColor(0, 0, 0)) << "dark on the right";
  EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 2), QColor(128, 128, 128)) << "and the bottom";
}

// The dialog draws its caption itself, so no window manager adds boxes to it: the close box only
// with a system menu, and a click there is the close command. Without one (the difficulty dialog)
// the caption's right end is caption, and a click there leaves the dialog waiting for a choice.
TEST_F(DialogFrames, ADialogHasACloseBoxInItsCaptionOnlyWithASystemMenu) {
  struct Case {
    const char* what;
    std::function<int()> open;
    bool closeBox;
  };
  const Case cases[] = {
      {"a message box", [] { return MessageBox(nullptr, "ファイルがありません", "警告！！", MB_OKCANCEL); }, true},
      {"the difficulty dialog", [] { return TDialog(nullptr, DialogDifficulty).Execute(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shot = ArtifactPath("dialog_caption.png");
    modals.Then([&](ModalRun& run) {
      PumpWaitingMessages();
      QWidget* outer = run.window.Host()->Outer();
      ASSERT_TRUE(run.window.GrabToPng(shot));
      // Where the close box lies: the right end of the caption bar, inside the two-pixel border.
      ClickWidget(outer, QPointF(outer->width() - 10, 10));
      // A box left open by the click would wait until the test program gives up on it.
      if (!c.closeBox) run.window.CloseWindow(7);
    });
    const int result = c.open();
    const QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull());
    const QColor caption(0, 0, 128);
    EXPECT_EQ(image.pixelColor(image.width() / 2, 4), caption) << "a caption bar along the top";
    EXPECT_EQ(image.pixelColor(image.width() - 10, 10) == caption, !c.closeBox) << "a close box at its right end";
    EXPECT_EQ(result, c.closeBox ? IDCANCEL : 7) << "the close box is Cancel; elsewhere the click chose nothing";
  }
}

// The window manager's close (Alt+F4) is the dialog's Cancel, with a close box or without one (the
// difficulty dialog's Cancel is 上級, as its Escape is).
TEST_F(DialogFrames, AWindowManagersCloseIsCancelWithOrWithoutASystemMenu) {
  class CommandsHeard : public TDialog {
   public:
    using TDialog::TDialog;
    bool EvCommand(int id) override {
      heard.push_back(id);
      return TDialog::EvCommand(id);
    }
    std::vector<int> heard;
  };
  for (const bool systemMenu : {true, false}) {
    SCOPED_TRACE(systemMenu ? "with a system menu" : "without one");
    DialogTemplate tmpl = Template(DialogPlace::Screen, true);
    tmpl.systemMenu = systemMenu;
    CommandsHeard dialog(nullptr, tmpl);
    modals.Then([&](ModalRun& run) { run.window.Host()->Outer()->close(); });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(dialog.heard, std::vector<int>{IDCANCEL});
  }
}

TEST_F(DialogFrames, ADialogIsDraggedByItsCaption) {
  TRect before, after;
  modals.Then([&](ModalRun& run) {
    PumpWaitingMessages();
    QWidget* outer = run.window.Host()->Outer();
    before = run.window.GetWindowRect();
    const QPointF from(outer->width() / 2, 8);
    const QPointF to = from + QPointF(30, 20);
    const struct {
      QEvent::Type type;
      QPointF at;
      Qt::MouseButtons held;
    } steps[] = {{QEvent::MouseButtonPress, from, Qt::LeftButton},
                 {QEvent::MouseMove, to, Qt::LeftButton},
                 {QEvent::MouseButtonRelease, to, Qt::NoButton}};
    for (const auto& step : steps) {
      QMouseEvent event(step.type, from, outer->mapToGlobal(step.at), Qt::LeftButton, step.held, Qt::NoModifier);
      QCoreApplication::sendEvent(outer, &event);
    }
    PumpWaitingMessages();
    after = run.window.GetWindowRect();
    run.window.CloseWindow(IDCANCEL);
  });
  TDialog(nullptr, Template(DialogPlace::Screen, true)).Execute();
  EXPECT_EQ(after.left - before.left, 30);
  EXPECT_EQ(after.top - before.top, 20);
}

// Notes the commands its buttons send.
class NotingDialog : public TDialog {
 public:
  explicit NotingDialog(const DialogTemplate& tmpl) : TDialog(nullptr, tmpl) {}
  bool EvCommand(int id) override {
    commands.push_back(id);
    return TDialog::EvCommand(id);
  }
  std::vector<int> commands;
};

TEST_F(DialogFrames, AControlHiddenAtCreationStaysHiddenUntilShown) {
  NotingDialog dialog(Template(DialogPlace::Screen, false));
  modals.Then([&](ModalRun&) {
    EXPECT_TRUE(dialog.IsControlVisible(101));
    EXPECT_FALSE(dialog.IsControlVisible(102)) << "hidden in the template, so not shown with the dialog";
    EXPECT_FALSE(dialog.IsControlVisible(1000));
    dialog.PressButton(102);
    dialog.ShowControl(102, true);
    EXPECT_TRUE(dialog.IsControlVisible(102));
    dialog.PressButton(102);
    dialog.CloseWindow(IDCANCEL);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(dialog.commands, std::vector<int>{102}) << "only once shown";
}

TEST_F(DialogFrames, AShownWindowListsWhatItInvalidatedUntilItPaints) {
  Frame().Show(true);
  auto* palette = new TFloatingFrame(&Client(), "list", new TWindow(nullptr));
  palette->SetClientSize({200, 100});
  palette->Attr().visible = false;
  palette->Create();
  TWindow& view = *palette->GetClientWindow();
  view.InvalidateRect(TRect(1, 2, 3, 4));
  EXPECT_TRUE(view.PendingInvalidation().empty()) << "a hidden window paints nothing and keeps no list";

  palette->Show(true);
  PumpWaitingMessages();
  EXPECT_TRUE(view.PendingInvalidation().empty());
  view.InvalidateRect(TRect(10, 20, 30, 40), false);
  view.InvalidateRect(TRect(50, 60, 70, 80));
  EXPECT_EQ(view.PendingInvalidation(), (std::vector<TRect>{TRect(10, 20, 30, 40), TRect(50, 60, 70, 80)}));
  view.UpdateWindow();
  EXPECT_TRUE(view.PendingInvalidation().empty()) << "painted";
  view.Invalidate(false);
  EXPECT_EQ(view.PendingInvalidation(), (std::vector<TRect>{TRect(0, 0, 200, 100)}));
  for (int i = 0; i < 1000; ++i) view.InvalidateRect(TRect(i % 200, 0, i % 200 + 1, 1), false);
  EXPECT_LE(view.PendingInvalidation().size(), 256u) << "never a list without end";
  PumpWaitingMessages();
  EXPECT_TRUE(view.PendingInvalidation().empty());
  delete palette;
}

// A palette opened from a dialog would lie below it inside the frame: it is a window over the dialog.
TEST_F(DialogFrames, APaletteOpenedFromADialogLiesOverItAndOneFromTheFrameInIt) {
  Frame().Show(true);
  TFloatingFrame inFrame(&Client(), "in the frame", new TWindow(nullptr));
  inFrame.SetClientSize({60, 40});
  inFrame.Create();
  EXPECT_FALSE(inFrame.Host()->Outer()->isWindow());
  TDialog dialog(nullptr, Template(DialogPlace::Screen, true));
  modals.Then([&](ModalRun& run) {
    TFloatingFrame over(&run.window, "over the dialog", new TWindow(nullptr));
    over.SetClientSize({60, 40});
    over.Create();
    QWidget* widget = over.Host()->Outer();
    EXPECT_TRUE(widget->isWindow());
    EXPECT_EQ(widget->parentWidget(), run.window.Host()->Outer()) << "kept above the dialog";
    const TRect at(TPoint(120, 90), over.WindowSizeFor({60, 40}));
    over.MoveWindow(at);
    EXPECT_EQ(over.GetWindowRect(), at) << "in the same screen coordinates as a palette in the frame";
    run.window.CloseWindow(IDCANCEL);
  });
  dialog.Execute();
}

TEST_F(DialogFrames, TheScreenGrabShowsADialogOverTheFrameAtItsPlace) {
  Frame().Show(true);
  PumpWaitingMessages();
  const std::string shot = ArtifactPath("screen_grab_dialog.png");
  TDialog dialog(nullptr, Template(DialogPlace::Screen, false));
  TRect at;
  modals.Then([&](ModalRun& run) {
    PumpWaitingMessages();
    at = run.window.GetWindowRect();
    EXPECT_TRUE(GrabScreenToPng(shot));
    run.window.CloseWindow(IDCANCEL);
  });
  dialog.Execute();
  const QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  const TRect frame = Frame().GetWindowRect();
  EXPECT_EQ(image.width(), frame.Width());
  EXPECT_EQ(image.height(), frame.Height());
  // The dialog's border, where the dialog lies within the frame.
  const int x = at.left - frame.left;
  const int y = at.top - frame.top;
  EXPECT_EQ(image.pixelColor(x + 1, y + 1), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(x + at.Width() - 1, y + at.Height() / 2), QColor(0, 0, 0));
}

}  // namespace
