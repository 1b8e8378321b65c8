// One unit's action on the field: the loss formulas, the strike's rules, routs, wounds and moves.
#include "war/field/unit_actions.h"

#include <gtest/gtest.h>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "support/field_world.h"
#include "war/field/field_battle.h"
#include "war/field/field_check.h"
#include "war/siege/siege_groups.h"

namespace {

// Tests one unit's strike on the field by recomputing each expected loss from the same random
// draws the code under test will make. Draws reads ahead from a seed and then resets the
// generator, so a formula written in the test and ComputeLosses use identical numbers. Face builds
// a two-side battle with the two first units facing each other in column 2. Losses calls
// ComputeLosses for a pair of columns, and ResolveAttack applies losses, routs, wounds and moves
// to the units and the grid. Wide truncates a 64-bit product to the low 32 bits the losses keep.
constexpr uint32_t Wide(uint64_t v) { return static_cast<uint32_t>(v); }

class UnitActionsTest : public FieldWorld {
 protected:
  // Side 0's unit 0 in column 2 on row 4, facing side 1's unit 0 in column 2 on row 3.
  void Face(uint16_t soldiers = 100, uint16_t guns = 0, uint16_t enemySoldiers = 100, uint16_t enemyGuns = 0) {
    Armies(Many(100, 3, soldiers, guns), Many(200, 3, enemySoldiers, enemyGuns));
    U(0, 0).guns = guns;
    Put(0, 2, 0, 3, 4);
    Put(1, 2, 0, 3, 3);
  }
  // Side 0 always strikes and side 1 is always struck. Each unit is looked up from its column, so
  // placing another unit with Put changes which unit a column names.
  StrikeLosses Losses(uint8_t type, uint8_t column = 2, uint8_t enemyColumn = 2) {
    return ComputeLosses(type, 0, column, ColumnUnit(0, column), 1, enemyColumn, ColumnUnit(1, enemyColumn));
  }
  // The next n draws of R(100) from the seed; the generator is then set back to it.
  static std::vector<uint32_t> Draws(unsigned seed, int n, uint16_t range = 100) {
    Seed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random(range));
    // Resetting the seed makes ComputeLosses start on the first of these draws. Without it, the
    // code would read the draws after them and every expected value would be off.
    Seed(seed);
    return out;
  }
};

TEST_F(UnitActionsTest, AttackAndChargeLossesFollowTheirFormulas) {
  for (unsigned seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    // TEST_F runs SetUp only once, so each seed rebuilds the world here before Face.
    SetUp();
    Face(300, 100, 200);
    U(0, 0).spirit = 120;
    U(1, 0).spirit = 90;
    // B = ((60 / 10) x 3 + 6) x 120 / 2 = 1440; B x (S - G) = 288,000.
    std::vector<uint32_t> r = Draws(seed, 2);
    // r[0] drives the soldier loss, with a floor of 1 and a cap of the enemy's 200. For example,
    // r[0] = 0 gives 288000 x 50 / 3000000 = 4, plus 1 is 5.
    uint32_t l = std::min<uint32_t>(288000 * (r[0] + 50) / 3000000 + 1, 200);
    StrikeLosses a = Losses(ActionAttack);
    EXPECT_EQ(a.enemySoldiers, l);
    // The spirit divisor uses the soldiers the enemy has left after the loss. With l = 5 and r[1]
    // = 0: 14,400,000 / (195 x 9000) = 8, plus 1 is 9, capped at the enemy's spirit of 90.
    EXPECT_EQ(a.enemySpirit, std::min<uint32_t>(288000 * (r[1] + 50) / ((200 - l) * 9000) + 1, 90));
    EXPECT_EQ(a.ownSoldiers + a.ownSpirit, 0u);

    // A charge draws four times: two for the enemy's losses, then two for its own.
    r = Draws(seed, 4);
    // Same B as the attack but a divisor of 2,000,000 instead of 3,000,000, so a charge kills
    // more. For example, r[0] = 0 gives 7 + 1 = 8.
    l = std::min<uint32_t>(288000 * (r[0] + 50) / 2000000 + 1, 200);
    const StrikeLosses c = Losses(ActionCharge);
    EXPECT_EQ(c.enemySoldiers, l);
    EXPECT_EQ(c.enemySpirit, std::min<uint32_t>(288000 * (r[1] + 50) / ((200 - l) * 7000) + 1, 90));
    // The charger's own loss grows with the enemy soldiers left. The cap of 299 is its 300 minus
    // one, so it always keeps a soldier.
    EXPECT_EQ(c.ownSoldiers, std::min<uint32_t>((r[2] + 50) * (200 - l) / 20000 + 1, 299));
    EXPECT_EQ(c.ownSpirit, std::min<uint32_t>((r[3] + 50) * (200 - l) / 7000 + 1, 120));
  }
}

TEST_F(UnitActionsTest, GunLossesFollowTheirFormula) {
  for (unsigned seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    // An enemy of 2000 keeps the soldier cap from binding, so the formula alone decides the loss.
    Face(300, 30, 2000);
    Game.year = 1600;
    // A = (5 x 30 + 800) x (6 + 5) x 100 = 1,045,000; M = 8 - 1 in the same lane; D = 146.
    const std::vector<uint32_t> r = Draws(seed, 2);
    const StrikeLosses g = Losses(ActionGuns);
    // The loss has a floor of 1 and is scaled by D / 200. For r[0] = 0: 7 x 1,045,000 x 50 /
    // 70,000,000 = 5, then 5 x 146 / 200 = 3.
    EXPECT_EQ(g.enemySoldiers, std::max<uint32_t>(7u * 1045000 * (r[0] + 50) / 70000000 * 146 / 200, 1));
    // Spirit gets a flat 14 before scaling and has no floor. For r[1] = 0: 365,750,000 /
    // 175,000,000 = 2, plus 14 is 16, then 16 x 146 / 200 = 11.
    EXPECT_EQ(g.enemySpirit, (7u * 1045000 * (r[1] + 50) / 175000000 + 14) * 146 / 200);
    EXPECT_EQ(g.ownSoldiers + g.ownSpirit, 0u);
  }
  // Small gun units count (G + 10)^2, and a unit in another lane weighs 6.
  SetUp();
  Face(300, 10, 2000);
  // Side 1's unit 1 goes into column 1 at grid lane 2, row 0, off the striker's lane 3.
  Put(1, 1, 1, 2, 0);
  const std::vector<uint32_t> r = Draws(3, 1);
  // (10 + 10)^2 = 400 replaces 5 x G + 800. The lane weight is 6 instead of 7, and D is 186
  // without a year set.
  EXPECT_EQ(Losses(ActionGuns, 2, 1).enemySoldiers, std::max<uint32_t>(6u * 400 * 11 * 100 * (r[0] + 50) / 70000000 * 186 / 200, 1));
}

// The products keep their low 32 bits, as the losses always have; replays rely on it.
TEST_F(UnitActionsTest, AGunUnitOf250KeepsTheLow32BitsOfItsProducts) {
  Face(300, 250, 3000);
  U(0, 0).spirit = 150;
  GeneralOf(U(0, 0)).military = 200;
  Game.year = 1560;
  const std::vector<uint32_t> r = Draws(5, 2);
  // A from the formula above with G = 250, military 200 and spirit 150: 2050 x 25 x 150 =
  // 7,687,500.
  const uint64_t a = uint64_t{2050} * 25 * 150;
  const uint64_t exact = 7 * a * (r[0] + 50);
  // 7 x A = 53,812,500, so the product passes UINT32_MAX only when r[0] + 50 is at least 80. Seed
  // 5 must give r[0] of 30 or more, or the test proves nothing.
  ASSERT_GT(exact, uint64_t{UINT32_MAX}) << "the product overflows 32 bits";
  const StrikeLosses g = Losses(ActionGuns);
  // Wide truncates before the division, as the code under test does. The min of 3000 is the
  // enemy's soldier count.
  EXPECT_EQ(g.enemySoldiers, std::min<uint32_t>(std::max<uint32_t>(Wide(exact) / 70000000 * 186 / 200, 1), 3000));
  EXPECT_EQ(g.enemySpirit, std::min<uint32_t>((Wide(7 * a * (r[1] + 50)) / 175000000 + 14) * 186 / 200, 150));
}

TEST_F(UnitActionsTest, GunFireDoesNothingInRainHalfInFogAndLittleLate) {
  // Each call rebuilds the world and reseeds to 9, so the four results differ only in weather and
  // year.
  const auto fire = [&](uint8_t effect, uint16_t year) {
    SetUp();
    Face(300, 100, 3000);
    GeneralOf(U(0, 0)).military = 100;
    BattleWork.weatherEffect = effect;
    Game.year = year;
    Seed(9);
    return Losses(ActionGuns);
  };
  const StrikeLosses clear = fire(0, 1560);
  const StrikeLosses rain = fire(1, 1560);
  const StrikeLosses fog = fire(2, 1560);
  const StrikeLosses late = fire(0, 1740);
  // The clear loss must be large enough that halving it and the fivefold comparison are
  // meaningful.
  ASSERT_GT(clear.enemySoldiers, 7u);
  EXPECT_EQ(rain.enemySoldiers + rain.enemySpirit, 0u);
  // Fog halves the clear result with integer division.
  EXPECT_EQ(fog.enemySoldiers, clear.enemySoldiers / 2);
  EXPECT_EQ(fog.enemySpirit, clear.enemySpirit / 2);
  EXPECT_LT(late.enemySoldiers * 5, clear.enemySoldiers) << "D falls from 186 to 30";

  SetUp();
  Face(300, 0, 3000);
  EXPECT_EQ(Losses(ActionGuns).enemySoldiers, 0u) << "a unit without guns fires nothing";
}

TEST_F(UnitActionsTest, AChargeMeetsOnlyTheUnitInItsOwnColumn) {
  Face(300, 0, 300);
  // Side 1's unit 1 stands in column 1, a different column from the charger's column 2.
  Put(1, 1, 1, 2, 3);
  Seed(4);
  // A charge from column 2 on column 1 yields no loss on either side.
  const StrikeLosses side = Losses(ActionCharge, 2, 1);
  EXPECT_EQ(side.enemySoldiers + side.enemySpirit + side.ownSoldiers + side.ownSpirit, 0u);
  const BattleUnit before = U(1, 1);
  ResolveAttack(0, 2, 1, 1, ActionCharge);
  EXPECT_EQ(U(1, 1).soldiers, before.soldiers);
  EXPECT_EQ(U(1, 1).spirit, before.spirit);
  EXPECT_EQ(U(0, 0).soldiers, 300);
  // The charge that met nobody still counts as the unit's action.
  EXPECT_EQ(U(0, 0).acted, 1);

  // The detached unit charges any column.
  Put(0, 5, 1, 0, 3);
  // Column 5 may charge column 1 and does harm there.
  EXPECT_GT(Losses(ActionCharge, 5, 1).enemySoldiers, 0u);
}

TEST_F(UnitActionsTest, AChargeAtSpirit30KillsButTakesNoSpirit) {
  Face(300, 0, 300);
  U(0, 0).spirit = 30;
  const StrikeLosses weak = Losses(ActionCharge);
  EXPECT_GT(weak.enemySoldiers, 0u);
  EXPECT_EQ(weak.enemySpirit, 0u);
  // The spirit loss starts between 30 and 31. No reseed is needed, since any draw must give a
  // positive loss.
  U(0, 0).spirit = 31;
  EXPECT_GT(Losses(ActionCharge).enemySpirit, 0u);
}

// A defender without troops charges with 0 soldiers: its own loss is 0, not a wrapped 65,535.
TEST_F(UnitActionsTest, AChargeByAUnitWithoutSoldiersCostsItNone) {
  Face(300, 0, 300);
  U(0, 0).soldiers = 0;
  // The own loss stays 0 rather than wrapping when the charger has no soldiers.
  EXPECT_EQ(Losses(ActionCharge).ownSoldiers, 0u);
  ResolveAttack(0, 2, 1, 2, ActionCharge);
  EXPECT_EQ(U(0, 0).soldiers, 0);
}

TEST_F(UnitActionsTest, GunFireThrowsAUnitWithoutGunsIntoGreatConfusion) {
  for (const uint16_t targetGuns : {uint16_t{0}, uint16_t{500}}) {
    SCOPED_TRACE(targetGuns);
    SetUp();
    Face(300, 100, 2000, targetGuns);
    U(1, 0).guns = targetGuns;
    // Spirit 1000 keeps the spirit cap from cutting either loss.
    U(1, 0).spirit = U(1, 0).maxSpirit = 1000;
    Seed(2);
    // Two calls from seed 2 predict the two strikes ResolveAttack makes: the normal one and the
    // extra one against a target without guns.
    const StrikeLosses first = Losses(ActionGuns);
    const StrikeLosses second = Losses(ActionGuns);
    Seed(2);
    ResolveAttack(0, 2, 1, 2, ActionGuns);
    // Only a target without guns takes the second strike, and only half of it. With 500 guns, only
    // the first strike applies.
    const uint32_t extra = targetGuns == 0 ? second.enemySoldiers / 2 : 0;
    EXPECT_EQ(U(1, 0).soldiers, 2000 - first.enemySoldiers - extra);
    EXPECT_EQ(U(1, 0).spirit, 1000 - first.enemySpirit - (targetGuns == 0 ? second.enemySpirit / 2 : 0));
  }
}

TEST_F(UnitActionsTest, TheLastSoldierStaysAndTheUnitRouts) {
  Face(300, 0, 1);
  // A soldier cap of 0 keeps RollGeneralCasualty from drawing here.
  Game.soldierCap = 0;  // no wound roll
  ResolveAttack(0, 2, 1, 2, ActionAttack);
  // The unit keeps its last soldier, loses all spirit and goes to the reserve. Its column slot and
  // grid cell are cleared.
  EXPECT_EQ(U(1, 0).soldiers, 1);
  EXPECT_EQ(U(1, 0).spirit, 0);
  EXPECT_EQ(U(1, 0).column, UnitColumnReserve);
  EXPECT_EQ(ColumnUnit(1, 2), BattleEmptyCell);
  EXPECT_EQ(BattleWork.grid[3][3], BattleEmptyCell);
  EXPECT_EQ(FieldWorkProblems(), std::vector<std::string>{});
  EXPECT_EQ(BattleWork.result, ResultFieldBattle) << "the battle's end is checked once, at the end of the half-round";
  // CheckFieldEnd is what turns the rout into ResultDefendersRouted.
  CheckFieldEnd();
  EXPECT_EQ(BattleWork.result, ResultDefendersRouted);
}

TEST_F(UnitActionsTest, ARoutShakesItsSideAbove19) {
  struct Case {
    uint8_t status, state;
    int v;
  } cases[] = {{0, 0, 1}, {1, 0, 6}, {0, 1, 4}, {1, 2, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    SetUp();
    Face(300, 0, 1);
    Game.soldierCap = 0;
    GeneralOf(U(1, 0)).status = c.status;
    U(1, 0).generalState = c.state;
    // Spirit 19 is not shaken; spirit 20 is.
    U(1, 1).spirit = 19;
    U(1, 2).spirit = 20;
    // An attack on the last soldier draws once; then each shaken unit draws R(9).
    Seed(7);
    Random(100);
    // Only the shaken unit draws, so U(1, 2) takes the first R(9) after the attack's R(100).
    const uint32_t shake = Random(9);
    Seed(7);
    ResolveAttack(0, 2, 1, 2, ActionAttack);
    EXPECT_EQ(U(1, 1).spirit, 19);
    // The shaken spirit is clamped at 0.
    EXPECT_EQ(U(1, 2).spirit, std::max<int>(0, 20 - c.v - int(shake)));
    EXPECT_EQ(U(0, 0).spirit, 100) << "the other side is not shaken";
  }
}

TEST_F(UnitActionsTest, NoWoundRollForASplitHalfOrAtHalfTheSoldierCap) {
  struct Case {
    const char* what;
    uint16_t soldiersAfter;
    uint8_t splitOff;
    bool rolls;
  } cases[] = {{"below half the cap", 24, 0, true}, {"at half the cap", 25, 0, false}, {"a split half", 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Face();
    U(1, 0).soldiers = c.soldiersAfter;
    U(1, 0).splitOff = c.splitOff;
    GeneralOf(U(1, 0)).military = GeneralOf(U(1, 0)).intellect = 0;
    Seed(11);
    RollGeneralCasualty(1, 2, 1000);
    const uint16_t next = Random(32767);
    Seed(11);
    // A draw inside RollGeneralCasualty shifts the generator. So the next R(32767) differs from
    // the first R(32767) after the bare seed exactly when a roll was made.
    EXPECT_EQ(next != Random(32767), c.rolls);
    EXPECT_EQ(U(1, 0).generalState != 0, c.rolls) << "a loss of 1000 in 1024 always wounds";
  }
}

// A unit struck down to its last soldier keeps one, yet its general is weighed on the soldier it
// lost: 1 of 2 gives 1 x 400 / 2 = 200, far above R(119).
TEST_F(UnitActionsTest, AWipedOutUnitsGeneralIsWeighedOnTheSoldierItLost) {
  Face(300, 0, 1);
  Game.soldierCap = 100;
  GeneralOf(U(1, 0)).military = GeneralOf(U(1, 0)).intellect = 50;
  ResolveAttack(0, 2, 1, 2, ActionAttack);
  EXPECT_EQ(U(1, 0).soldiers, 1);
  EXPECT_NE(U(1, 0).generalState, 0) << "the general of a wiped-out unit is wounded or killed";
}

// The strike's kill test: 150 for the head or an heir, 250 for any other (the pursuit's reversed).
TEST_F(UnitActionsTest, AWoundedGeneralDiesBelowTheThresholdOfHisStatus) {
  for (const uint8_t status : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
    int killed = 0, expected = 0;
    for (unsigned seed = 0; seed < 60; ++seed) {
      SetUp();
      Face();
      U(1, 0).soldiers = 1;
      GeneralRecord& g = GeneralOf(U(1, 0));
      g.status = status;
      g.military = 30;
      g.intellect = 20;
      Seed(seed);
      Random(119);
      // RollGeneralCasualty draws R(119) first, then R(999) for the kill test. This replays both
      // to learn the kill draw for this seed.
      const uint16_t kill = Random(999);
      Seed(seed);
      RollGeneralCasualty(1, 2, 1000);
      ASSERT_NE(U(1, 0).generalState, 0);
      EXPECT_EQ(U(1, 0).spirit, 0);
      // The threshold is lowered by 9 and 2 for this test's fixed general. Each of the 60 seeds
      // must match on its own, or the counts would differ.
      const int threshold = (status == 1 ? 150 : 250) - 9 - 2;
      expected += kill < threshold;
      killed += U(1, 0).generalState == 2;
    }
    EXPECT_EQ(killed, expected) << int(status);
    // At least one kill must happen, so the equality is not just 0 = 0.
    EXPECT_GT(killed, 0);
  }
}

TEST_F(UnitActionsTest, MovesStepAlongTheLaneAndASwapLeavesBothActed) {
  Face();
  // Side 0's unit 1 goes into column 1 at lane 2, row 6, behind the front.
  Put(0, 1, 1, 2, 6);
  // Forward moves toward lower rows: row 6 to row 5. The grid cell moves with the unit.
  ResolveAttack(0, 1, 1, NoTarget, ActionForward);
  EXPECT_EQ(BattleWork.columns[0][1].gridRow, 5);
  EXPECT_EQ(BattleWork.grid[2][5], 1);
  EXPECT_EQ(BattleWork.grid[2][6], BattleEmptyCell);
  ResolveAttack(0, 1, 1, NoTarget, ActionBack);
  EXPECT_EQ(BattleWork.columns[0][1].gridRow, 6);
  // Column 2 stands at row 4 with side 1 at row 3, so the move forward is blocked.
  ResolveAttack(0, 2, 1, NoTarget, ActionForward);
  EXPECT_EQ(BattleWork.columns[0][2].gridRow, 4) << "a taken cell keeps the unit where it is";

  U(0, 2).spirit = 80;
  // Unit 1 acted in the moves above, so its flag is cleared before it can swap.
  U(0, 1).acted = 0;
  ResolveAttack(0, 1, 1, NoTarget, ActionSwap);
  // Swap puts reserve unit 2 into column 1 and sends unit 1 to the reserve. Both are marked as
  // acted.
  EXPECT_EQ(ColumnUnit(0, 1), 2);
  EXPECT_EQ(U(0, 2).column, 1);
  EXPECT_EQ(U(0, 1).column, UnitColumnReserve);
  EXPECT_EQ(U(0, 1).acted, 1);
  EXPECT_EQ(U(0, 2).acted, 1);
  EXPECT_EQ(BattleWork.columns[0][1].gridRow, 7) << "the column steps one row back";
  EXPECT_EQ(FieldWorkProblems(), std::vector<std::string>{});
}

TEST_F(UnitActionsTest, SpiritAfterAnOrderStaysWithinTheStartingSpirit) {
  Face();
  U(0, 0).spirit = 98;
  SpiritAfterOrder(0, 0, ActionForward);
  // 98 would rise past the starting 100 and is capped there.
  EXPECT_EQ(U(0, 0).spirit, 100);
  U(0, 0).spirit = 10;
  SpiritAfterOrder(0, 0, ActionForward);
  // 10 plus military 60 / 20 = 13.
  EXPECT_EQ(U(0, 0).spirit, 13) << "military 60 / 20";
  U(0, 0).recovery = 250;
  U(0, 0).spirit = 40;
  SpiritAfterOrder(0, 0, ActionBack);
  // A recovery of 250 would go far past 100, and the cap still holds.
  EXPECT_EQ(U(0, 0).spirit, 100);
}

}  // namespace
