// The besieging player's assault order: a click on a corps panel gives the group its place, the
// steps hold until every group with troops has one, and the assault storms in that order.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>

#include <memory>
#include <string>
#include <vector>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/grabbed_picture.h"
#include "support/recording_audio.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "war/battle/battle_steps.h"
#include "war/siege/siege.h"
#include "war/siege/siege_groups.h"
#include "war/window/battle_window.h"

namespace {

// The command state that the assault pick leaves the steps in while it waits for a click; the
// full-pick test sees this state before each click and sees it gone once the last counted group is
// placed.
constexpr uint32_t Held = 4;

// A siege where the player's house attacks with corps 64, 65 and 66, one general each, against two
// defending corps. The battle palette is open on the siege scene with its timer stopped, so a step
// runs only when a test calls Step. The tests address the three attacking groups as 0 to 2.
class AssaultOrder : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    Client().KillTimer(1);  // the main script stays where it is
    BuildSiegeWorld();
    Game.playerHouse = Attacker;
    // With this at 0 the player fights the battle himself; TearDown sets it back to 1 for the
    // tests that follow.
    Ui.computerFightsPlayerBattles = 0;
    AddCorps(Defender, 70, BattleCastleId, {{DefenderHead, 50}});
    AddCorps(Defender, 71, BattleCastleId, {{211, 50}});
    Castles[Home].garrison[0] = NoCorps;
    AddCorps(Attacker, 64, Home, {{AttackerHead, 200}});
    AddCorps(Attacker, 65, Home, {{101, 200}});
    AddCorps(Attacker, 66, Home, {{102, 200}});
    for (uint16_t c : {64, 65, 66}) March(c);
    SetUpBattle(ViewPlayerAttacks);
    palette = std::make_unique<BattlePalette>(&Client(), "合戦");
    palette->Create();
    // Without the battle timer, the codes the tests read after each Step follow only from their
    // own calls.
    Battle().KillTimer(BattleClient::TimerId);
    Battle().ShowSiegeScene();
  }
  void TearDown() override {
    palette.reset();
    Ui.computerFightsPlayerBattles = 1;
  }
  BattleClient& Battle() { return palette->Client(); }
  GxCommand& Steps() { return Battle().Command(); }
  // The step code under WholeCodeMask is the value compared with the BattleStep rows.
  uint32_t Code() { return Steps().MaskedCode(WholeCodeMask); }
  // The walk from a row: the row itself, then the next tick's.
  void StepFrom(uint32_t row) {
    Steps().Reset();
    Steps().JumpTo(row);
    Battle().Step();
  }
  // Runs the AssaultOrder row and one more tick, which lands on AssaultOrderNext, the only point
  // where the clicks below are taken. The ASSERT ends a case that never got there.
  void BeginPick() {
    StepFrom(BattleStep::AssaultOrder);
    Battle().Step();
    ASSERT_EQ(Code(), BattleStep::AssaultOrderNext);
  }
  // A click is delivered as a left-button release at client coordinates.
  void Click(int x, int y) { Battle().EvLButtonUp(0, TPoint(x, y)); }

  RecordingAudio audio;
  std::unique_ptr<BattlePalette> palette;
};

// The three panels are 152 pixels wide and sit side by side. Group 0 covers x 8 to 159, group 1
// covers 160 to 311 and group 2 covers 312 to 463, all between y 240 and 391. Points one pixel
// outside (x 7, x 464, y 239, y 392) pick nothing and give -1.
TEST_F(AssaultOrder, AClickTakesTheGroupUnderItInsideTheAttackersPanels) {
  struct Case {
    int x, y;
    int32_t group;
  };
  const Case cases[] = {
      {8, 240, 0},   {159, 300, 0}, {160, 300, 1}, {311, 300, 1},  {312, 300, 2},
      {463, 391, 2}, {7, 300, -1},  {464, 300, -1}, {100, 239, -1}, {100, 392, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
    BeginPick();
    Click(c.x, c.y);
    EXPECT_EQ(Battle().PickedCorps(), c.group);
    // Only the picked group's leader gets acted 1. The other leaders keep 0, which is what leaves
    // them pickable.
    for (int g = 0; g < BattleGroupCount; ++g) EXPECT_EQ(GroupLeader(0, g).acted, g == c.group ? 1 : 0);
  }
}

// The first click (x 100, group 0) is held until a Step takes it. The Step writes group 0 into
// assaultOrder[0] and moves assaultIndex to 1.
TEST_F(AssaultOrder, ASecondClickBeforeTheStepTakesThePickDoesNothing) {
  BeginPick();
  Click(100, 300);
  Click(200, 300);
  EXPECT_EQ(Battle().PickedCorps(), 0);
  EXPECT_EQ(GroupLeader(0, 1).acted, 0);
  Battle().Step();
  EXPECT_EQ(BattleWork.assaultOrder[0], 0);
  EXPECT_EQ(BattleWork.assaultIndex, 1);
  // A group already placed cannot be placed again.
  Click(100, 300);
  EXPECT_EQ(Battle().PickedCorps(), -1);
}

// With spirit 0, group 1 is not counted, so assaultCount is 2. Its leader gets acted 255 rather
// than 0, and every assaultOrder slot starts at 255, meaning unfilled.
TEST_F(AssaultOrder, OnlyGroupsWithTroopsAreCountedAndPickable) {
  GroupLeader(0, 1).spirit = 0;
  BeginPick();
  EXPECT_EQ(BattleWork.assaultCount, 2);
  EXPECT_EQ(GroupLeader(0, 0).acted, 0);
  EXPECT_EQ(GroupLeader(0, 1).acted, 255);
  EXPECT_EQ(GroupLeader(0, 2).acted, 0);
  for (uint8_t place : BattleWork.assaultOrder) EXPECT_EQ(place, 255);
  Click(200, 300);
  EXPECT_EQ(Battle().PickedCorps(), -1) << "a set leader byte";
  EXPECT_EQ(GroupLeader(0, 1).acted, 255);
}

// 強襲 in the siege command goes to the pick; each counted group is asked for once, the steps held
// meanwhile, and then the round runs with the player's order.
TEST_F(AssaultOrder, EachCountedGroupIsAskedForOnceThenTheRoundStormsInThatOrder) {
  GroupLeader(0, 1).spirit = 0;
  BattleWork.round = 3;
  // Button 101 of the siege command is the one SiegeMethod reads as SiegeAssault.
  modals.Press(DialogSiegeCommand, 101);
  StepFrom(BattleStep::SiegeMethod);
  EXPECT_EQ(BattleWork.siegeMethod, SiegeAssault);
  Battle().Step();
  ASSERT_EQ(Code(), BattleStep::AssaultOrder);
  EXPECT_STREQ(Battle().CaptionText(0), "強襲の順番を決めます");
  EXPECT_STREQ(Battle().CaptionText(1), "第壱軍団は、どの軍団にしますか");

  Battle().Step();
  Battle().Step();
  EXPECT_EQ(Code(), BattleStep::AssaultOrderNext) << "held without a pick";
  EXPECT_TRUE(Steps().IsState(Held));
  // The player places group 2 first (x 400) and then group 0 (x 50). After the second pick,
  // assaultIndex reaches the count of 2, the hold ends and the third slot stays 255.
  Click(400, 300);
  Battle().Step();
  EXPECT_EQ(Code(), BattleStep::AssaultOrderNext);
  EXPECT_STREQ(Battle().CaptionText(1), "第弐軍団は、どの軍団にしますか");
  EXPECT_TRUE(Steps().IsState(Held));
  Click(50, 300);
  Battle().Step();
  EXPECT_FALSE(Steps().IsState(Held));
  EXPECT_EQ(BattleWork.assaultIndex, 2);
  EXPECT_EQ(BattleWork.assaultOrder[0], 2);
  EXPECT_EQ(BattleWork.assaultOrder[1], 0);
  EXPECT_EQ(BattleWork.assaultOrder[2], 255);
  EXPECT_STREQ(Battle().CaptionText(0), "") << "the question goes with the last pick";
  Click(200, 300);
  EXPECT_EQ(Battle().PickedCorps(), -1) << "the clicks are closed";

  // Captions are counted before the round, so only the storms of this round are collected. The
  // expected order is Gen102 then Gen100, with one KYOUSHU.WAV per storm.
  const std::size_t before = modals.Captions().size();
  const uint8_t level = Castles[BattleCastleId].level;
  Battle().Step();
  Battle().RethrowFailure();
  EXPECT_EQ(Code(), BattleStep::SiegeRun);
  std::vector<std::string> storms;
  for (std::size_t i = before; i < modals.Captions().size(); ++i)
    if (modals.Captions()[i].find("軍団が、強襲しました") != std::string::npos) storms.push_back(modals.Captions()[i]);
  EXPECT_EQ(storms, (std::vector<std::string>{"    Gen102軍団が、強襲しました", "    Gen100軍団が、強襲しました"}));
  EXPECT_LT(Castles[BattleCastleId].level, level);
  EXPECT_EQ(BattleWork.units[0][4].soldiers, 200) << "the group without spirit stays out";
  EXPECT_EQ(audio.Opened(), (std::vector<std::string>{"KYOUSHU.WAV", "KYOUSHU.WAV"}));
}

// Mid-pick, the panel of the corps group already picked is lit and the others stay black.
TEST_F(AssaultOrder, TheSiegeViewMidPick) {
  // Group 2 (x 320) is picked and stepped. A point just inside each panel's top-left corner, x
  // 152·group+12 and y 244, is then black for groups 0 and 1 and lit for group 2.
  BeginPick();
  Click(320, 300);
  Battle().Step();
  palette->Show(true);
  PumpWaitingMessages();
  const QImage shot = GrabbedPicture(*palette, "battle_siege_attacker_mid_pick.png");
  ASSERT_FALSE(shot.isNull());
  for (int group = 0; group < 3; ++group) {
    const QPoint inside = InPicture(*palette, Battle(), TRect(152 * group + 12, 244, 152 * group + 13, 245)).topLeft();
    EXPECT_EQ(shot.pixelColor(inside) != QColor(0, 0, 0), group == 2) << "group " << group;
  }
}

}  // namespace
