// The map child's caption and border are drawn once and copied on later paints: a copy shows what
// the first paint showed, and whatever changes the look (the title, the size) is seen at once.

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <QScreen>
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

}  // namespace
