// The map child's caption and border are drawn once and copied on later paints: a copy shows what
// the first paint showed, and whatever changes the look (the title, the size) is seen at once. The
// child cannot be closed, and its caption shows no close box.

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

#include "app/gx_mdi_child.h"
#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "support/game_app.h"

namespace {

class MdiCaption : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    PumpWaitingMessages();
  }
  TGxMDIChild& Child() const { return *static_cast<TGxMDIChild*>(Client().MapWindow()->Parent()); }
  QWidget& Sub() const { return *Child().Host()->Outer(); }
  // The caption strip as a paint of the window shows it.
  QImage Caption() const { return Sub().grab(QRect(0, 0, Sub().width(), 28)).toImage(); }
  // The middle of the caption strip as the screen shows it, clear of the rounded corners.
  QImage OnScreen(const QRect& strip) const {
    QWidget& top = *Sub().window();
    const QPoint at = Sub().mapTo(&top, strip.topLeft());
    return top.screen()->grabWindow(top.winId(), at.x(), at.y(), strip.width(), strip.height()).toImage();
  }
};

TEST_F(MdiCaption, ACopyShowsTheFirstPaintAndFollowsANewTitleAndSize) {
  const QImage first = Caption();
  Sub().update();
  PumpWaitingMessages();
  EXPECT_EQ(Caption(), first) << "a second paint copies the first";

  Child().SetCaption("別の題");
  PumpWaitingMessages();
  const QImage renamed = Caption();
  EXPECT_NE(renamed, first) << "the new title shows";
  EXPECT_EQ(renamed.size(), first.size());

  Sub().resize(Sub().width() - 40, Sub().height());
  PumpWaitingMessages();
  EXPECT_EQ(Caption().width(), Sub().width()) << "a resized window's caption is drawn to its new width";
}

// The paint that draws the caption afresh must show it too, and the copies after it the same.
TEST_F(MdiCaption, ThePaintThatDrawsTheCaptionAfreshShowsIt) {
  const QRect strip(8, 6, Sub().width() - 16, 12);
  for (const char* title : {"全国地図", "別の題"}) {
    SCOPED_TRACE(title);
    Child().SetCaption(title);
    PumpWaitingMessages();
    const QImage drawn = Caption().copy(strip).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(OnScreen(strip).convertToFormat(QImage::Format_RGB32), drawn);
    // Later paints of two pieces of the caption copy the picture taken after that paint.
    const int half = Sub().width() / 2;
    Sub().update(QRegion(0, 0, half - 30, 28) + QRegion(half + 30, 0, Sub().width() - half - 30, 28));
    PumpWaitingMessages();
    EXPECT_EQ(OnScreen(strip).convertToFormat(QImage::Format_RGB32), drawn) << "the copies match the style's paint";
  }
}

TEST_F(MdiCaption, TheMapChildShowsNoCloseBox) {
  QStyleOptionTitleBar option;
  option.initFrom(&Sub());
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = Sub().windowFlags();
  option.rect = QRect(0, 0, Sub().width(), Sub().style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &Sub()));
  // Where the style would draw it: the caption has a system menu, which brings a close box with it.
  const QRect box = Sub().style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &Sub());
  ASSERT_FALSE(box.isEmpty());
  EXPECT_NE(Sub().style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, box.center(), &Sub()),
            QStyle::SC_TitleBarCloseButton)
      << "a press there is a press on the caption";
  // The caption shades from top to bottom only: each row of the place is one colour, with no cross.
  const QImage caption = Caption();
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      ASSERT_EQ(caption.pixel(x, y), caption.pixel(box.left(), y)) << "at " << x << ", " << y;
}

}  // namespace
