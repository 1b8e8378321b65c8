// The computer's decision for one formation column, branch by branch, on small fields. The acting
// unit is always side 0's column 2 (lane 3); side 1 stands above it. Each row names its branch.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/battle_work.h"
#include "platform/runtime_random.h"
#include "support/field_orders_fixture.h"
#include "war/field/field_order_predicates.h"
#include "war/field/field_orders.h"

namespace {

struct DecisionRow {
  std::string branch;
  std::function<void()> build;
  ColumnOrder expected;
};

constexpr uint8_t Me = 0;
constexpr uint8_t Enemy = 1;
constexpr uint8_t MyColumn = 2;

ColumnOrder Is(uint8_t order, uint8_t target = NoTarget) { return ColumnOrder{order, target}; }

}  // namespace

void PrintTo(const ColumnOrder& o, std::ostream* os) { *os << "order " << int{o.order} << " at " << int{o.target}; }

class FieldDecisionTest : public FieldOrdersTest {
 protected:
  void Check(const std::vector<DecisionRow>& rows, std::function<ColumnOrder()> decide) {
    for (const DecisionRow& row : rows) {
      SCOPED_TRACE(row.branch);
      SetUp();
      row.build();
      EXPECT_EQ(decide(), row.expected);
    }
  }
  void Rain() { BattleWork.weatherEffect = 1; }
  void SecondHalf() { BattleWork.halfRound = 1; }
  void LateRound() { BattleWork.round = 5; }
};

// Case 1: an enemy next to the unit. The enemy stands ahead-left (column 1), so a strike is an
// attack: a charge does nothing in a neighbouring lane, and the unit has no guns.
TEST_F(FieldDecisionTest, AnEnemyNextToTheUnit) {
  const FieldPiece enemy = FieldPiece{}.Spirit(90);
  Check(
      {
          {"spirit 50 strikes, even the head's",
           [&] { Place(Me, MyColumn, 5, FieldPiece{}.Spirit(50).Head()), Place(Enemy, 1, 4, enemy); },
           Is(ActionAttack, 1)},
          {"spirit 45 strikes when the general is not the head or an heir",
           [&] { Place(Me, MyColumn, 5, FieldPiece{}.Spirit(45)), Place(Enemy, 1, 4, enemy); }, Is(ActionAttack, 1)},
          {"the head's spirit 45 strikes within 5 of the strongest neighbour",
           [&] { Place(Me, MyColumn, 5, FieldPiece{}.Spirit(45).Head()), Place(Enemy, 1, 4, enemy.Spirit(50)); },
           Is(ActionAttack, 1)},
          {"a reserve unit 10 above it: swap",
           [&] {
             Place(Me, MyColumn, 5, FieldPiece{}.Spirit(30));
             Place(Enemy, 1, 4, enemy);
             Reserve(Me, FieldPiece{}.Spirit(40));
           },
           Is(ActionSwap)},
          {"the head's spirit 45, the reserve less than 10 above: back",
           [&] {
             Place(Me, MyColumn, 5, FieldPiece{}.Spirit(45).Head());
             Place(Enemy, 1, 4, enemy);
             Reserve(Me, FieldPiece{}.Spirit(54));
           },
           Is(ActionBack)},
          {"weak on its back row: strikes after all",
           [&] {
             Place(Me, MyColumn, 7, FieldPiece{}.Spirit(30));
             Place(Enemy, 1, 6, enemy);
             Reserve(Me, FieldPiece{}.Spirit(90));
           },
           Is(ActionAttack, 1)},
          {"an enemy behind counts as next to it",
           [&] { Place(Me, MyColumn, 5, FieldPiece{}.Spirit(30)), Place(Enemy, 1, 6, enemy); }, Is(ActionBack)},
      },
      [] { return DecideColumnOrder(Me, MyColumn); });
}

// An enemy left at spirit 0 beside the unit (by its own charge) does not make Case 1: the unit
// thinks as in the clear, here as the attacker.
TEST_F(FieldDecisionTest, AnEnemyWithoutSpiritIsNotNextToTheUnit) {
  const FieldPiece spent = FieldPiece{}.Spirit(0);
  Check(
      {
          {"spirit 30: backs away instead of striking",
           [&] { Place(Me, MyColumn, 5, FieldPiece{}.Spirit(30)), Place(Enemy, 1, 4, spent); }, Is(ActionBack)},
          {"spirit 60, nothing two rows ahead: forward instead of striking",
           [&] { Place(Me, MyColumn, 5, FieldPiece{}.Spirit(60)), Place(Enemy, 1, 4, spent); }, Is(ActionForward)},
      },
      [] { return DecideColumnOrder(Me, MyColumn); });
}

// Case 2: the defender with no enemy next to it. Edge rows are its back row 7; off the edge it
// stands on row 6, so two rows ahead is row 4.
TEST_F(FieldDecisionTest, TheDefenderInTheClear) {
  const FieldPiece gunner = FieldPiece{}.Guns(10);
  auto defend = [&](uint8_t row, FieldPiece me) {
    Defends(Me);
    Place(Me, MyColumn, row, me);
  };
  Check(
      {
          {"edge: nothing two rows ahead: forward", [&] { defend(7, gunner), Place(Enemy, MyColumn, 2); },
           Is(ActionForward)},
          {"edge: a threat, spirit 50 in the second half: forward",
           [&] { defend(7, gunner.Spirit(50)), Place(Enemy, MyColumn, 5), SecondHalf(); }, Is(ActionForward)},
          {"edge: a threat, spirit 50 in the first half, guns: fire",
           [&] { defend(7, gunner.Spirit(50)), Place(Enemy, MyColumn, 5); }, Is(ActionGuns, MyColumn)},
          {"edge: a threat, guns in rain: rest", [&] { defend(7, gunner), Place(Enemy, MyColumn, 5), Rain(); },
           Is(ActionRest)},
          {"edge: a threat, no guns: rest", [&] { defend(7, FieldPiece{}), Place(Enemy, 1, 5); }, Is(ActionRest)},
          {"edge: a threat, guns but no facing enemy: rest", [&] { defend(7, gunner), Place(Enemy, 1, 5); },
           Is(ActionRest)},
          {"off the edge: guns and a facing enemy: fire",
           [&] { defend(6, gunner.Spirit(20)), Place(Enemy, MyColumn, 1); }, Is(ActionGuns, MyColumn)},
          {"off the edge: guns in rain, spirit 40, a better reserve: swap",
           [&] {
             defend(6, gunner.Spirit(40)), Place(Enemy, MyColumn, 1), Reserve(Me, FieldPiece{}.Spirit(50)), Rain();
           },
           Is(ActionSwap)},
          {"off the edge: spirit 49, no better reserve: back",
           [&] { defend(6, FieldPiece{}.Spirit(49)), Place(Enemy, MyColumn, 1), Reserve(Me, FieldPiece{}.Spirit(58)); },
           Is(ActionBack)},
          {"off the edge: no threat and the stronger side: forward",
           [&] { defend(6, FieldPiece{}), Place(Enemy, MyColumn, 1, FieldPiece{}.Soldiers(10)); }, Is(ActionForward)},
          {"off the edge: no threat, sides equal: rest", [&] { defend(6, FieldPiece{}), Place(Enemy, MyColumn, 1); },
           Is(ActionRest)},
          {"off the edge: a threat two rows ahead: rest",
           [&] { defend(6, FieldPiece{}), Place(Enemy, 1, 4, FieldPiece{}.Soldiers(10)); }, Is(ActionRest)},
      },
      [] { return DecideColumnOrder(Me, MyColumn); });
}

// Case 3: the attacker with no enemy next to it, on row 5 (two rows ahead is row 3). Its strength
// is 6 x 50 x 60 = 18000 without guns; a facing unit of 25 soldiers is exactly half of it.
TEST_F(FieldDecisionTest, TheAttackerInTheClear) {
  const FieldPiece gunner = FieldPiece{}.Guns(15);  // reaches 15 / 15 + 2 = 3 rows
  auto attack = [&](FieldPiece me, uint8_t row = 5) { Place(Me, MyColumn, row, me); };
  Check(
      {
          {"spirit 39, a better reserve: swap",
           [&] { attack(FieldPiece{}.Spirit(39)), Reserve(Me, FieldPiece{}.Spirit(49)); }, Is(ActionSwap)},
          {"spirit 39, no better reserve: back",
           [&] { attack(FieldPiece{}.Spirit(39)), Reserve(Me, FieldPiece{}.Spirit(48)); }, Is(ActionBack)},
          {"spirit 39 on the back row: rest",
           [&] { attack(FieldPiece{}.Spirit(39), 7), Reserve(Me, FieldPiece{}.Spirit(90)); }, Is(ActionRest)},
          {"guns before round 5, the facing enemy within range: fire",
           [&] { attack(gunner), Place(Enemy, MyColumn, 2); }, Is(ActionGuns, MyColumn)},
          {"guns before round 5, the facing enemy out of range: forward",
           [&] { attack(gunner), Place(Enemy, MyColumn, 1); }, Is(ActionForward)},
          {"guns from round 5, no threat: forward", [&] { attack(gunner), Place(Enemy, MyColumn, 1), LateRound(); },
           Is(ActionForward)},
          {"guns from round 5, a threat: fire", [&] { attack(gunner), Place(Enemy, MyColumn, 3), LateRound(); },
           Is(ActionGuns, MyColumn)},
          {"guns from round 5, a threat, second half: forward",
           [&] { attack(gunner), Place(Enemy, MyColumn, 3), LateRound(), SecondHalf(); }, Is(ActionForward)},
          {"guns in rain, a threat of half its strength before round 5: rest",
           [&] { attack(gunner.Soldiers(35)), Place(Enemy, MyColumn, 3, FieldPiece{}.Soldiers(25)), Rain(); },
           Is(ActionRest)},
          {"no threat: forward", [&] { attack(FieldPiece{}), Place(Enemy, MyColumn, 1); }, Is(ActionForward)},
          {"a threat in the second half: forward",
           [&] { attack(FieldPiece{}), Place(Enemy, MyColumn, 3), SecondHalf(); }, Is(ActionForward)},
          {"the facing enemy has guns: forward", [&] { attack(FieldPiece{}), Place(Enemy, MyColumn, 3, gunner); },
           Is(ActionForward)},
          {"the facing enemy's guns in rain: rest",
           [&] { attack(FieldPiece{}), Place(Enemy, MyColumn, 3, gunner), Rain(); }, Is(ActionRest)},
          {"a threat of half its strength before round 5: rest",
           [&] { attack(FieldPiece{}), Place(Enemy, 3, 3, FieldPiece{}.Soldiers(25)); }, Is(ActionRest)},
          {"a threat just below half: forward",
           [&] { attack(FieldPiece{}), Place(Enemy, 3, 3, FieldPiece{}.Soldiers(24)); }, Is(ActionForward)},
          {"a threat of half its strength from round 5: forward",
           [&] { attack(FieldPiece{}), Place(Enemy, 3, 3, FieldPiece{}.Soldiers(25)), LateRound(); },
           Is(ActionForward)},
      },
      [] { return DecideColumnOrder(Me, MyColumn); });
}

// ThinkFacingEnemy, for a defender off the edge rows facing an enemy gunner far ahead.
TEST_F(FieldDecisionTest, FacingAnEnemyGunner) {
  const FieldPiece me = FieldPiece{}.Spirit(39).Guns(10);
  const FieldPiece them = FieldPiece{}.Spirit(39).Guns(10);
  Check(
      {
          {"outgunned and outspirited: back", [&] { Place(Me, MyColumn, 6, me), Place(Enemy, MyColumn, 1, them); },
           Is(ActionBack)},
          {"outgunned and outspirited, a better reserve: swap",
           [&] { Place(Me, MyColumn, 6, me), Place(Enemy, MyColumn, 1, them), Reserve(Me, FieldPiece{}.Spirit(49)); },
           Is(ActionSwap)},
          {"outgunned and outspirited on the back row: rest",
           [&] { Place(Me, MyColumn, 7, me), Place(Enemy, MyColumn, 1, them); }, Is(ActionRest)},
          {"spirit 40: fire",
           [&] { Place(Me, MyColumn, 6, me.Spirit(40)), Place(Enemy, MyColumn, 1, them.Spirit(90)); },
           Is(ActionGuns, MyColumn)},
          {"the enemy has fewer guns: fire",
           [&] { Place(Me, MyColumn, 6, me), Place(Enemy, MyColumn, 1, them.Guns(9)); }, Is(ActionGuns, MyColumn)},
          {"the enemy has less spirit: fire",
           [&] { Place(Me, MyColumn, 6, me), Place(Enemy, MyColumn, 1, them.Spirit(38)); }, Is(ActionGuns, MyColumn)},
      },
      [] { return ThinkFacingEnemy(Me, MyColumn); });
}

// ChooseStrike's target, and its ties. A target of one soldier dies to any strike, so every strike
// that can reach it estimates 1.
TEST_F(FieldDecisionTest, TheStrikeAndItsTarget) {
  const FieldPiece lastSoldier = FieldPiece{}.Soldiers(1).Spirit(30);
  Check(
      {
          {"no enemy around: rest", [&] { Place(Me, MyColumn, 5), Place(Enemy, MyColumn, 2); }, Is(ActionRest)},
          {"an enemy only beside it: rest", [&] { Place(Me, MyColumn, 5), Place(Enemy, 1, 5); }, Is(ActionRest)},
          {"the weakest of the three ahead",
           [&] {
             Place(Me, MyColumn, 5);
             Place(Enemy, 1, 4, FieldPiece{}.Spirit(30));
             Place(Enemy, MyColumn, 4, FieldPiece{}.Spirit(80));
             Place(Enemy, 3, 4, FieldPiece{}.Spirit(20));
           },
           Is(ActionAttack, 3)},
          {"a tie of spirit keeps the left",
           [&] {
             Place(Me, MyColumn, 5);
             Place(Enemy, 3, 4, FieldPiece{}.Spirit(20));
             Place(Enemy, 1, 4, FieldPiece{}.Spirit(20));
           },
           Is(ActionAttack, 1)},
          {"the weakest above 40 gives way to the facing enemy just ahead",
           [&] {
             Place(Me, MyColumn, 5);
             Place(Enemy, 1, 4, FieldPiece{}.Spirit(41));
             Place(Enemy, MyColumn, 4, lastSoldier.Spirit(80));
           },
           Is(ActionCharge, MyColumn)},
          {"the weakest at 40 keeps the strike",
           [&] {
             Place(Me, MyColumn, 5);
             Place(Enemy, 1, 4, FieldPiece{}.Spirit(40));
             Place(Enemy, MyColumn, 4, FieldPiece{}.Spirit(80));
           },
           Is(ActionAttack, 1)},
          {"the weakest above 40 stays when the facing enemy is not just ahead",
           [&] {
             Place(Me, MyColumn, 5);
             Place(Enemy, 1, 4, FieldPiece{}.Spirit(50));
             Place(Enemy, MyColumn, 3, FieldPiece{}.Spirit(80));
           },
           Is(ActionAttack, 1)},
          {"attack, charge and gun fire tie: gun fire",
           [&] { Place(Me, MyColumn, 5, FieldPiece{}.Guns(10)), Place(Enemy, MyColumn, 4, lastSoldier); },
           Is(ActionGuns, MyColumn)},
          {"attack and charge tie: charge", [&] { Place(Me, MyColumn, 5), Place(Enemy, MyColumn, 4, lastSoldier); },
           Is(ActionCharge, MyColumn)},
          {"attack and gun fire tie beside the lane: gun fire",
           [&] { Place(Me, MyColumn, 5, FieldPiece{}.Guns(10)), Place(Enemy, 3, 4, lastSoldier); }, Is(ActionGuns, 3)},
      },
      [] { return ChooseStrike(Me, MyColumn); });
}

// With no tie, the strike is the kind whose estimate kills the most, and the three estimates are
// drawn as three ComputeLosses calls in the order attack, charge, gun fire: a replay of those calls
// from the same seed gives the choice and leaves the generator where ChooseStrike leaves it.
TEST_F(FieldDecisionTest, TheLargestEstimateWins) {
  struct Setup {
    const char* name;
    FieldPiece me, target;
    uint8_t targetColumn;  // 1 stands ahead-left, where a charge does nothing
  };
  const Setup setups[] = {
      {"foot soldiers facing", FieldPiece{}.Soldiers(400), FieldPiece{}.Soldiers(300), MyColumn},
      {"a gun line facing", FieldPiece{}.Soldiers(300).Guns(250), FieldPiece{}.Soldiers(300), MyColumn},
      {"a few guns facing", FieldPiece{}.Soldiers(400).Guns(20), FieldPiece{}.Soldiers(300), MyColumn},
      {"a few guns ahead-left", FieldPiece{}.Soldiers(400).Guns(20), FieldPiece{}.Soldiers(300), 1},
  };
  int chosen[3] = {};
  for (const Setup& setup : setups)
    for (unsigned seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::string(setup.name) + ", seed " + std::to_string(seed));
      SetUp();
      const uint8_t me = Place(Me, MyColumn, 5, setup.me);
      const uint8_t them = Place(Enemy, setup.targetColumn, 4, setup.target);
      const unsigned spread = seed * 2654435761u;
      RuntimeSrand(spread);
      uint32_t loss[3];
      for (uint8_t type = 0; type < 3; ++type)
        loss[type] = ComputeLosses(type, Me, MyColumn, me, Enemy, setup.targetColumn, them).enemySoldiers;
      const int afterReplay = RuntimeRand();
      const uint8_t best = loss[2] >= loss[1] && loss[2] >= loss[0] ? ActionGuns
                           : loss[1] >= loss[0]                     ? ActionCharge
                                                                    : ActionAttack;
      RuntimeSrand(spread);
      EXPECT_EQ(ChooseStrike(Me, MyColumn), Is(best, setup.targetColumn));
      EXPECT_EQ(RuntimeRand(), afterReplay);
      ++chosen[best];
    }
  // Each kind wins somewhere, or the replay would prove little.
  EXPECT_GT(chosen[ActionAttack], 0);
  EXPECT_GT(chosen[ActionCharge], 0);
  EXPECT_GT(chosen[ActionGuns], 0);
}

// The corrections after the decision, for the column-2 unit on row 5.
TEST_F(FieldDecisionTest, TheCorrections) {
  struct CorrectionRow {
    const char* branch;
    std::function<void()> build;
    ColumnOrder decided, expected;
  };
  const CorrectionRow rows[] = {
      {"rest with no enemy in columns 1-3: forward", [&] { Place(Enemy, 4, 4), Place(Enemy, 0, 4); }, Is(ActionRest),
       Is(ActionForward)},
      {"back with no enemy near: forward", [] {}, Is(ActionBack), Is(ActionForward)},
      {"swap with no enemy near: forward", [&] { Reserve(Me); }, Is(ActionSwap), Is(ActionForward)},
      {"rest with an enemy in column 3, far off: rest", [&] { Place(Enemy, 3, 0); }, Is(ActionRest), Is(ActionRest)},
      {"back with an enemy in column 1: back", [&] { Place(Enemy, 1, 1); }, Is(ActionBack), Is(ActionBack)},
      {"a strike with no target: rest", [&] { Place(Enemy, MyColumn, 4); }, Is(ActionAttack), Is(ActionRest)},
      {"a strike at an empty column: rest", [&] { Place(Enemy, MyColumn, 4); }, Is(ActionGuns, 4), Is(ActionRest)},
      {"a strike at a standing column stays", [&] { Place(Enemy, 3, 4); }, Is(ActionCharge, 3), Is(ActionCharge, 3)},
      {"forward stays", [] {}, Is(ActionForward), Is(ActionForward)},
  };
  for (const CorrectionRow& row : rows) {
    SCOPED_TRACE(row.branch);
    SetUp();
    Place(Me, MyColumn, 5);
    row.build();
    EXPECT_EQ(CorrectColumnOrder(Me, MyColumn, row.decided), row.expected);
  }
}

// Side 1 looks down the field: ahead is the next row, its edge rows are the same two.
TEST_F(FieldDecisionTest, SideOneLooksDownTheField) {
  auto attackFromAbove = [&](uint8_t row, FieldPiece me) {
    Defends(0);
    Place(Enemy, MyColumn, row, me);
  };
  Check(
      {
          {"the weakest one row below",
           [&] {
             attackFromAbove(2, FieldPiece{});
             Place(Me, 1, 3, FieldPiece{}.Spirit(30));
             Place(Me, 3, 3, FieldPiece{}.Spirit(20));
           },
           Is(ActionAttack, 3)},
          {"a threat two rows below before round 5: rest",
           [&] { attackFromAbove(2, FieldPiece{}), Place(Me, 1, 4, FieldPiece{}.Soldiers(25)); }, Is(ActionRest)},
          {"nothing two rows below: forward",
           [&] { attackFromAbove(2, FieldPiece{}), Place(Me, 1, 6, FieldPiece{}.Soldiers(90)); }, Is(ActionForward)},
          {"guns within range below: fire", [&] { attackFromAbove(2, FieldPiece{}.Guns(15)), Place(Me, MyColumn, 5); },
           Is(ActionGuns, MyColumn)},
          {"spirit 39 on row 0: rest",
           [&] { attackFromAbove(0, FieldPiece{}.Spirit(39)), Reserve(Enemy, FieldPiece{}.Spirit(90)); },
           Is(ActionRest)},
          {"spirit 39 on row 1: back", [&] { attackFromAbove(1, FieldPiece{}.Spirit(39)); }, Is(ActionBack)},
      },
      [] { return DecideColumnOrder(Enemy, MyColumn); });
}

// A formation column with no unit has no one to order: every decision answers rest, with enemies
// next to it and ahead of it, and reads no unit record.
TEST_F(FieldDecisionTest, AColumnWithNoUnitRests) {
  Place(Enemy, 1, 4, FieldPiece{}.Spirit(20));
  Place(Enemy, MyColumn, 4, FieldPiece{}.Guns(10));
  ASSERT_EQ(ColumnOf(Me, MyColumn).unit, BattleEmptyCell);
  const std::pair<const char*, std::function<ColumnOrder()>> decisions[] = {
      {"the decision", [] { return DecideColumnOrder(Me, MyColumn); }},
      {"facing a gunner", [] { return ThinkFacingEnemy(Me, MyColumn); }},
      {"the strike", [] { return ChooseStrike(Me, MyColumn); }},
      {"the correction of a strike", [] { return CorrectColumnOrder(Me, MyColumn, Is(ActionAttack, 1)); }},
      {"the correction of a rest", [] { return CorrectColumnOrder(Me, MyColumn, Is(ActionRest)); }},
  };
  for (const auto& [what, decide] : decisions) EXPECT_EQ(decide(), Is(ActionRest)) << what;
}

// What the decisions read off the field answers for a column with no unit too, reading no unit
// record: no swap is worth it, and no gun reaches, though a fresh reserve waits and an enemy stands
// facing the row the column's unit left.
TEST_F(FieldDecisionTest, ThePredicatesOfAColumnWithNoUnitReadNoUnit) {
  Reserve(Me, FieldPiece{}.Spirit(200));
  Place(Enemy, MyColumn, 4);
  BattleWork.columns[Me][MyColumn].gridRow = 5;
  ASSERT_EQ(ColumnOf(Me, MyColumn).unit, BattleEmptyCell);
  EXPECT_TRUE(NoBetterReserve(Me, MyColumn));
  EXPECT_TRUE(OutOfGunRange(Me, MyColumn));
}
