// The map child's caption and border are drawn once and copied on later paints: a copy shows what
// the first paint showed, and whatever changes the look (the title, the size) is seen at once.

#include <gtest/gtest.h>

#include <QImage>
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

}  // namespace
