// What the player sees of his field battle's course: a rout told in mid-orders leaves the battle
// waiting on the orders until 命令終了, and a change of the weather puts its backdrop under the units.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/field_dib.h"
#include "model/battle_work.h"
#include "platform/dialog.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "support/field_view_world.h"
#include "ui/inform.h"
#include "war/battle/battle_steps.h"
#include "war/field/field_battle.h"
#include "war/window/field_view.h"

namespace {

using FieldCourse = FieldViewTest;

// The notices seen, each with whether the battle's steps were held meanwhile.
struct Seen {
  std::string text;
  bool held;
};

// A strike that routs one enemy unit while others stand tells the rout and leaves the battle on
// its orders row; only 命令終了 lets the next row (the end of the orders) run. Orders ended before
// the orders row is reached do not stop the battle there.
TEST_F(FieldCourse, ARoutInMidOrdersKeepsTheBattleOnItsOrdersRow) {
  PlaceLines(3);
  MoveColumnTo(1, 1, 4);  // ahead of side 0's column 1, and about to break
  BattleWork.units[1][1].soldiers = 1;
  BattleWork.units[1][1].spirit = 1;
  std::vector<Seen> seen;
  modals.Always([&](ModalRun& run) {
    if (run.resourceId == DialogUnitOrders) {
      static_cast<TDialog&>(run.window).PressButton(101);  // 攻撃
    } else if (run.resourceId == DialogArmyOrders) {
      static_cast<TDialog&>(run.window).PressButton(101);  // 命令終了
    } else if (auto* picker = dynamic_cast<MarkPalette*>(&run.window)) {
      picker->GetClientWindow()->EvLButtonUp(0, TPoint(8 + 32 * 2 + 5, 32 + 32 * 4 + 5));
    } else if (dynamic_cast<Inform*>(&run.window)) {
      seen.push_back({run.caption, Battle().Command().IsState(1)});
    }
  });
  Battle().BeginPlayerOrders(0);
  Battle().Step();
  ASSERT_EQ(Battle().Command().StepCode(), BattleStep::PlayerOrders);
  ASSERT_TRUE(Battle().Command().IsState(1)) << "waiting on the orders";
  Battle().FieldLeftClick(TPoint(130, 370));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().text, "織田軍の攻撃");
  EXPECT_EQ(seen.back().text.find("部隊は、敗走しました"),
            seen.back().text.size() - std::string("部隊は、敗走しました").size());
  EXPECT_TRUE(seen.back().held);
  EXPECT_EQ(BattleWork.result, ResultFieldBattle) << "two enemy columns stand";
  EXPECT_EQ(BattleWork.awaitingOrders, 1);
  Battle().Step();
  EXPECT_NE(Battle().Command().StepCode(), BattleStep::AfterPlayerOrders) << "still waiting";
  Battle().FieldRightClick();
  Battle().Step();
  EXPECT_EQ(Battle().Command().StepCode(), BattleStep::AfterPlayerOrders) << "命令終了 ends the orders";

  // 命令終了 given before the battle reached its orders row: the row does not wait.
  Battle().BeginPlayerOrders(0);
  Battle().FieldRightClick();
  EXPECT_TRUE(Battle().Command().IsState(2)) << "nothing was paused, nothing resumed";
  Battle().Step();
  EXPECT_EQ(Battle().Command().StepCode(), BattleStep::PlayerOrders);
  Battle().Step();
  EXPECT_EQ(Battle().Command().StepCode(), BattleStep::AfterPlayerOrders);
}

// When rain sets in between rounds the field gets the rain's backdrop, every unit is drawn on it
// again, and the change is told.
TEST_F(FieldCourse, RainSettingInPutsItsBackdropUnderTheUnits) {
  PlaceLines(5);
  std::vector<Seen> seen;
  modals.Always([&](ModalRun& run) { seen.push_back({run.caption, Battle().Command().IsState(1)}); });
  BattleWork.weatherEffect = 0;
  Battle().LoadBackdrop();
  Battle().RedrawField(1);
  const std::vector<uint8_t> clear(Battle().Field().Row(120), Battle().Field().Row(120) + 640);
  RuntimeSrand(7);
  for (int attempt = 0; attempt < 50 && BattleWork.weatherEffect == 0; ++attempt) {
    BattleWork.weather = 2;  // 雨天, not raining yet: rain comes at one roll in two
    BattleWork.round = 3;
    Battle().Command().JumpTo(BattleStep::FieldNextRound);
    Battle().Step();
  }
  ASSERT_EQ(BattleWork.weatherEffect, 1);
  const std::vector<uint8_t> rain(Battle().Field().Row(120), Battle().Field().Row(120) + 640);
  EXPECT_NE(rain, clear);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "雨が降りました");
  EXPECT_TRUE(seen[0].held);
  EXPECT_EQ(std::memcmp(BattleWork.shownGrid, BattleWork.grid, sizeof BattleWork.grid), 0) << "every unit drawn";
}

}  // namespace
