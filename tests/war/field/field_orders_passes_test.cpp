// The four passes of the computer's half-round on the field, and the half-round as a whole.

#include <algorithm>
#include <array>

#include "model/battle_work.h"
#include "model/model_rules.h"
#include "platform/runtime_random.h"
#include "support/field_orders_fixture.h"
#include "war/field/field_orders.h"

namespace {

constexpr uint8_t Empty = BattleEmptyCell;

}  // namespace

using FieldPassTest = FieldOrdersTest;

// Pass 1.
TEST_F(FieldPassTest, AnEmptyColumnTakesTheBestReserveUnitOntoTheBackRow) {
  for (uint8_t k : {0, 2, 4}) Place(0, k, 5);
  Place(1, 2, 1);
  const uint8_t second = Reserve(0, FieldPiece{}.Spirit(50));
  const uint8_t best = Reserve(0, FieldPiece{}.Spirit(70));
  UnitOf(0, Reserve(0, FieldPiece{}.Spirit(90))).acted = 1;
  Reserve(0, FieldPiece{}.Spirit(0));

  RefillColumns(0);

  // The fill order takes column 1 before column 3.
  EXPECT_EQ(ColumnOf(0, 1).unit, best);
  EXPECT_EQ(ColumnOf(0, 3).unit, second);
  EXPECT_EQ(ColumnOf(0, 1).gridColumn, 2);
  EXPECT_EQ(ColumnOf(0, 1).gridRow, 7);
  EXPECT_EQ(Cell(2, 7), 1);
  EXPECT_EQ(Cell(4, 7), 3);
  EXPECT_EQ(UnitOf(0, best).column, 1);
  EXPECT_EQ(UnitOf(0, best).acted, 1);
  EXPECT_EQ(UnitOf(0, second).acted, 1);
}

TEST_F(FieldPassTest, SideOneRefillsOntoRowZero) {
  Place(0, 2, 5);
  const uint8_t u = Reserve(1);
  RefillColumns(1);
  EXPECT_EQ(ColumnOf(1, 1).unit, u);  // the first of the fill order
  EXPECT_EQ(Cell(2, 0), 0x81);
}

TEST_F(FieldPassTest, AColumnStaysEmptyInFrontOfADeepEnemy) {
  for (int i = 0; i < 5; ++i) Reserve(0);
  Place(1, 2, 6);  // deep in side 0's half: columns 1-3 stay empty
  Place(1, 4, 5);  // one row short of it: column 4 still fills
  RefillColumns(0);
  EXPECT_NE(ColumnOf(0, 0).unit, Empty);
  EXPECT_EQ(ColumnOf(0, 1).unit, Empty);
  EXPECT_EQ(ColumnOf(0, 2).unit, Empty);
  EXPECT_EQ(ColumnOf(0, 3).unit, Empty);
  EXPECT_NE(ColumnOf(0, 4).unit, Empty);

  SetUp();
  Reserve(1);
  Place(0, 0, 1);  // deep in side 1's half, on row 1: side 1's column 1 stays empty, column 3 fills
  RefillColumns(1);
  EXPECT_EQ(ColumnOf(1, 1).unit, Empty);
  EXPECT_NE(ColumnOf(1, 3).unit, Empty);
}

// Pass 2's order. Keys: column 0 255 (its facing enemy is two rows off), 1 30, 2 empty, 3 20, 4 255
// (nobody faces it).
TEST_F(FieldPassTest, ColumnsActByAscendingKeyWith255Last) {
  Place(0, 0, 5);
  Place(1, 0, 3, FieldPiece{}.Spirit(10));
  Place(0, 1, 5);
  Place(1, 1, 4, FieldPiece{}.Spirit(30));
  Place(0, 3, 5);
  Place(1, 3, 6, FieldPiece{}.Spirit(20));  // within one row behind counts too
  Place(0, 4, 5);
  EXPECT_EQ(ColumnsByUrgency(0), (std::array<uint8_t, 5>{3, 1, 0, 4, NoTarget}));
  // Seen from side 1: its columns 1 and 3 face units of spirit 60 a row away, its column 0 one two
  // rows away.
  EXPECT_EQ(ColumnsByUrgency(1), (std::array<uint8_t, 5>{1, 3, 0, NoTarget, NoTarget}));
}

// A spirit above 255 keys as 255: it ties with the far columns, and the exchanges then leave it
// ahead of column 0.
TEST_F(FieldPassTest, AKeyAbove254SortsWithTheFarColumns) {
  Place(0, 0, 5);
  Place(0, 1, 5);
  Place(1, 1, 4, FieldPiece{}.Spirit(300));
  Place(0, 2, 5);
  Place(1, 2, 4, FieldPiece{}.Spirit(254));
  EXPECT_EQ(ColumnsByUrgency(0), (std::array<uint8_t, 5>{2, 1, 0, NoTarget, NoTarget}));
}

// Pass 3: sending the detached unit.
TEST_F(FieldPassTest, ASideNotOutnumberedKeepsItsBestAndSendsTheSecond) {
  Place(0, 2, 5);
  Place(1, 2, 2);
  const uint8_t best = Reserve(0, FieldPiece{}.Spirit(90));
  const uint8_t second = Reserve(0, FieldPiece{}.Spirit(70));
  CommandDetachedUnit(0);
  EXPECT_EQ(ColumnOf(0, BattleDetachedColumn).unit, second);
  EXPECT_EQ(UnitOf(0, second).column, BattleDetachedColumn);
  EXPECT_EQ(Cell(0, 7), BattleDetachedColumn);
  EXPECT_EQ(UnitOf(0, best).column, UnitColumnReserve);
  EXPECT_EQ(UnitOf(0, best).acted, 1);
}

TEST_F(FieldPassTest, AnOutnumberedSideSendsItsBest) {
  Place(0, 2, 5);
  Place(1, 2, 2, FieldPiece{}.Soldiers(500));
  const uint8_t best = Reserve(0, FieldPiece{}.Spirit(90));
  Reserve(0, FieldPiece{}.Spirit(70));
  CommandDetachedUnit(0);
  EXPECT_EQ(ColumnOf(0, BattleDetachedColumn).unit, best);
  EXPECT_EQ(UnitOf(0, best).acted, 0);
}

TEST_F(FieldPassTest, SideOneSendsItsDetachedUnitDownLaneSix) {
  Place(0, 2, 5, FieldPiece{}.Soldiers(500));
  Place(1, 2, 2);
  const uint8_t best = Reserve(1, FieldPiece{}.Spirit(90));
  CommandDetachedUnit(1);
  EXPECT_EQ(ColumnOf(1, BattleDetachedColumn).unit, best);
  EXPECT_EQ(Cell(6, 0), 0x85);
}

TEST_F(FieldPassTest, NoDetachedUnitIsSentInFog) {
  BattleWork.weatherEffect = 2;
  Place(0, 2, 5);
  Place(1, 2, 2);
  Reserve(0, FieldPiece{}.Spirit(90));
  Reserve(0, FieldPiece{}.Spirit(70));
  CommandDetachedUnit(0);
  EXPECT_EQ(ColumnOf(0, BattleDetachedColumn).unit, Empty);
  EXPECT_EQ(Cell(0, 7), Empty);
}

// Pass 3: the detached unit in the field.
TEST_F(FieldPassTest, TheDetachedUnitChargesTheWeakestOnItsRowAndLeaves) {
  const uint8_t detached = Detach(0, 4, FieldPiece{}.Soldiers(200));
  const uint8_t weak = Place(1, 1, 4, FieldPiece{}.Spirit(40).Soldiers(100));
  Place(1, 3, 4, FieldPiece{}.Spirit(40));  // as weak, but found later
  Place(1, 2, 2, FieldPiece{}.Spirit(10));  // weaker, but off its row
  CommandDetachedUnit(0);
  EXPECT_LT(UnitOf(1, weak).soldiers, 100);
  EXPECT_EQ(ColumnOf(0, BattleDetachedColumn).unit, Empty);
  EXPECT_EQ(Cell(0, 4), Empty);
  EXPECT_EQ(UnitOf(0, detached).column, UnitColumnReserve);
  EXPECT_EQ(UnitOf(0, detached).acted, 1);
}

TEST_F(FieldPassTest, ARowCandidateAbove40GivesWayToTheWeakestAnywhere) {
  Detach(0, 4);
  const uint8_t onRow = Place(1, 1, 4, FieldPiece{}.Spirit(41));
  Place(1, 2, 2, FieldPiece{}.Spirit(30));
  CommandDetachedUnit(0);
  EXPECT_EQ(ColumnOf(0, BattleDetachedColumn).gridRow, 3);  // one row toward row 2, no charge
  EXPECT_EQ(Cell(0, 3), BattleDetachedColumn);
  EXPECT_EQ(Cell(0, 4), Empty);
  EXPECT_EQ(UnitOf(1, onRow).spirit, 41);
}

TEST_F(FieldPassTest, TheDetachedUnitStepsAlongItsLaneTowardTheTarget) {
  Detach(1, 0);
  Place(0, 4, 5);
  CommandDetachedUnit(1);
  EXPECT_EQ(ColumnOf(1, BattleDetachedColumn).gridRow, 1);
  EXPECT_EQ(Cell(6, 1), 0x85);
  EXPECT_EQ(Cell(6, 0), Empty);
}

// With the enemy's whole line routed there is no candidate: the unit stays, and a side-0 unit on
// row 7 does not step off the grid.
TEST_F(FieldPassTest, WithNoCandidateTheDetachedUnitStays) {
  Detach(0, 7);
  Detach(1, 0);
  CommandDetachedUnit(0);
  CommandDetachedUnit(1);
  EXPECT_EQ(ColumnOf(0, BattleDetachedColumn).gridRow, 7);
  EXPECT_EQ(Cell(0, 7), BattleDetachedColumn);
  EXPECT_EQ(ColumnOf(1, BattleDetachedColumn).gridRow, 0);
  EXPECT_EQ(Cell(6, 0), 0x85);
}

// Pass 4: one draw per idle unit, in unit order.
TEST_F(FieldPassTest, IdleUnitsRegainSpirit) {
  const uint8_t idle = Place(0, 2, 5, FieldPiece{}.Spirit(60));
  const uint8_t acted = Place(0, 3, 5, FieldPiece{}.Spirit(60));
  UnitOf(0, acted).acted = 1;
  const uint8_t routed = Reserve(0, FieldPiece{}.Spirit(0));
  const uint8_t nearFull = Reserve(0, FieldPiece{}.Spirit(195));
  const uint8_t enemy = Place(1, 2, 2, FieldPiece{}.Spirit(60));

  RuntimeSrand(11);
  const int gain = (Random(100) + 50) * 20 / 100 + 1;
  const int nearFullGain = (Random(100) + 50) * 20 / 100 + 1;
  const int next = RuntimeRand();
  RuntimeSrand(11);
  RestIdleUnits(0);

  EXPECT_EQ(UnitOf(0, idle).spirit, 60 + gain);
  EXPECT_EQ(UnitOf(0, acted).spirit, 60);
  EXPECT_EQ(UnitOf(0, routed).spirit, 0);
  EXPECT_EQ(UnitOf(0, nearFull).spirit, std::min(195 + nearFullGain, 200));
  EXPECT_EQ(UnitOf(1, enemy).spirit, 60);
  EXPECT_EQ(RuntimeRand(), next);
}

// The whole half-round: every acted byte is cleared first; the end check runs once, at the end, so
// a breakthrough does not stop the columns after it.
TEST_F(FieldPassTest, TheHalfRoundChecksTheEndOnceAtItsEnd) {
  const uint8_t breaking = Place(0, 0, 1);
  const uint8_t later = Place(0, 4, 5);
  Place(1, 2, 0);
  UnitOf(1, 0).acted = 1;
  BattleWork.result = ResultFieldBattle;

  ComputerSideActs(0);

  EXPECT_EQ(ColumnOf(0, 0).gridRow, 0);
  EXPECT_EQ(ColumnOf(0, 4).gridRow, 4);
  EXPECT_EQ(UnitOf(0, later).spirit, 63);  // forward: + military / 20
  EXPECT_EQ(UnitOf(0, breaking).acted, 1);
  EXPECT_EQ(UnitOf(1, 0).acted, 0);
  EXPECT_EQ(BattleWork.result, ResultDefendersRouted);
}
