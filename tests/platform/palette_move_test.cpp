// Moving or sizing a palette leaves the stacking of the palettes and the focus as they were: a list
// parked out of sight and brought back must not come up over the list in its place.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/qt/window_host.h"
#include "platform/window.h"
#include "support/game_app.h"

namespace {

class PaletteMove : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
  }
  static int StackPlace(TWindow& palette) {
    QWidget* widget = palette.Host()->Outer();
    return static_cast<int>(widget->parentWidget()->children().indexOf(widget));
  }
};

TEST_F(PaletteMove, NeitherRaisesNorActivatesThePalette) {
  auto* below = new TFloatingFrame(&Client(), "below", new TWindow(nullptr));
  below->SetClientSize({100, 80});
  below->Create();
  auto* above = new TFloatingFrame(&Client(), "above", new TWindow(nullptr));
  above->SetClientSize({100, 80});
  above->Create();
  ASSERT_LT(StackPlace(*below), StackPlace(*above));
  QWidget* focus = QApplication::focusWidget();

  below->MoveWindow(TRect(TPoint(30, 40), TSize(0, 0)));
  EXPECT_EQ(below->GetWindowRect(), TRect(TPoint(30, 40), TSize(0, 0)));
  below->MoveWindow(TRect(TPoint(50, 60), TSize(104, 95)));
  EXPECT_EQ(below->GetWindowRect(), TRect(TPoint(50, 60), TSize(104, 95)));
  EXPECT_LT(StackPlace(*below), StackPlace(*above));
  EXPECT_EQ(QApplication::focusWidget(), focus);
  EXPECT_FALSE(below->Host()->Outer()->hasFocus());
  delete below;
  delete above;
}

}  // namespace
