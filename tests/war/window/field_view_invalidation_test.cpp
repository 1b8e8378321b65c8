// What the battle window asks to repaint when the player moves a unit: the sprite where it stood,
// the sprite where it stands now and its column's strip, nothing more; and the frame shrunk after
// the outcome neither rises nor takes the focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <vector>

#include "gfx/field_dib.h"
#include "model/battle_work.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "resources/resource_ids.h"
#include "support/field_view_world.h"
#include "ui/inform.h"
#include "war/field/field_battle.h"
#include "war/field/field_orders.h"
#include "war/window/field_view.h"

namespace {

// The rectangles, each once, in a set order.
std::vector<TRect> EachOnce(std::vector<TRect> rects) {
  const auto order = [](const TRect& a, const TRect& b) {
    return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
  };
  std::sort(rects.begin(), rects.end(), order);
  rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
  return rects;
}

class FieldInvalidation : public FieldViewTest {
 protected:
  // Both lines on the field in view, everything painted.
  void ShowLines() {
    PlaceLines(5);
    Frame().Show(true);
    palette->Show(true);
    Battle().RedrawField(1);
    for (uint8_t side = 0; side < 2; ++side)
      for (int c = 0; c < 5; ++c) Battle().DrawColumn(side, c);
    PumpWaitingMessages();
    ASSERT_TRUE(Battle().PendingInvalidation().empty());
  }
  TRect SpriteRect(int lane, int row, uint8_t cell) const {
    const FieldPoint at = UnitPositions[row][lane];
    const TDib& sprite = Battle().Field().Sprite(FieldDib::SpriteIndex(row, cell));
    return TRect(TPoint(at.x, at.y), TSize(sprite.Width(), sprite.AbsHeight()));
  }
};

struct MoveCase {
  const char* order;
  int button;
  int toRow;
};

TEST_F(FieldInvalidation, APlayersMoveAsksForItsTwoSpritesAndItsStripOnly) {
  const MoveCase cases[] = {{"前進", 104, 4}, {"後退", 105, 6}};
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.order);
    ResetBattle();
    ShowLines();
    BattleWork.awaitingOrders = 1;
    Battle().Command().Pause();
    modals.Press(DialogUnitOrders, c.button);
    // Side 0's third column stands in lane 3, row 5; the click is on its strip.
    const uint8_t cell = 2;
    Battle().FieldLeftClick(TPoint(2 * 128 + 40, 370));
    ASSERT_EQ(BattleWork.columns[0][2].gridRow, c.toRow);
    const TRect strip(256, 356, 384, 400);
    EXPECT_EQ(EachOnce(Battle().PendingInvalidation()),
              EachOnce({SpriteRect(3, 5, cell), SpriteRect(3, c.toRow, cell), strip}));
    PumpWaitingMessages();
    EXPECT_TRUE(Battle().PendingInvalidation().empty()) << "painted";
  }
}

// Every area the battle window paints.
class PaintRecordingClient : public BattleClient {
 public:
  using BattleClient::BattleClient;
  void Paint(TDC& dc, bool erase, const TRect& rect) override {
    painted.push_back(rect);
    BattleClient::Paint(dc, erase, rect);
  }
  std::vector<TRect> painted;
};

TEST_F(FieldInvalidation, TheComputersDetachedUnitRidesAlongItsLaneToItsBackRowAfterItsCharge) {
  auto* recorder = new PaintRecordingClient(nullptr, "");
  palette.reset();
  palette = std::make_unique<BattlePalette>(&Client(), "合戦", recorder);
  palette->Create();
  Battle().KillTimer(1);
  ShowLines();
  // Side 1's sixth unit stands detached, hidden, in lane 6 on the row of side 0's weakened line.
  Place(1, BattleDetachedColumn, 5, 6, 5);
  for (int c = 0; c < 5; ++c) BattleWork.units[0][c].spirit = 30;
  modals.Always([](ModalRun& run) { run.window.CloseWindow(IDOK); });  // the charge's notice and pause
  recorder->painted.clear();
  const uint8_t cell = CellCode(1, BattleDetachedColumn);
  CommandDetachedUnit(1);
  ASSERT_EQ(BattleWork.columns[1][BattleDetachedColumn].unit, BattleEmptyCell) << "it charged";
  for (int row = 4; row >= 0; --row) {
    const TRect sprite = SpriteRect(6, row, cell);
    const bool shown = std::any_of(recorder->painted.begin(), recorder->painted.end(),
                                   [&](const TRect& r) { return r.Intersection(sprite) == sprite; });
    EXPECT_TRUE(shown) << "painted riding through row " << row;
  }
}

TEST_F(FieldInvalidation, TheShrunkFrameNeitherRisesNorTakesTheFocus) {
  ShowLines();
  auto* above = new TFloatingFrame(&Client(), "above", new TWindow(nullptr));
  above->SetClientSize({100, 80});
  above->Create();
  PumpWaitingMessages();
  QWidget* frame = palette->Host()->Outer();
  const auto stackPlace = [](QWidget* w) { return w->parentWidget()->children().indexOf(w); };
  const auto before = stackPlace(frame);
  ASSERT_LT(before, stackPlace(above->Host()->Outer()));
  QWidget* focus = QApplication::focusWidget();
  const TRect at = palette->GetWindowRect();
  Battle().ShrinkFrame();
  PumpWaitingMessages();
  EXPECT_EQ(palette->GetWindowRect(), TRect(at.TopLeft(), TSize(0, 0)));
  EXPECT_EQ(stackPlace(frame), before);
  EXPECT_EQ(QApplication::focusWidget(), focus);
  delete above;
}

}  // namespace
