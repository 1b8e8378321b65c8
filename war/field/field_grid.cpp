// The field's grid and column entries, and the strength of units and sides.
#include <algorithm>
#include <type_traits>

#include "gfx/field_dib.h"

#include "model/model_rules.h"
#include "war/field/field_battle.h"
#include "war/siege/siege_groups.h"

// The battle keeps its field as the drawing reads it.
static_assert(std::is_same_v<decltype(BattleWork.grid), FieldGrid>);

// This stays null unless some caller sets it. The end check counts breakthroughs into it only
// while it is set.
FieldTraceCounts* FieldTrace = nullptr;

uint8_t ColumnUnit(uint8_t side, uint8_t column) { return BattleWork.columns[side][column].unit; }

bool ColumnHeld(uint8_t side, uint8_t column) { return ColumnUnit(side, column) != BattleEmptyCell; }

// Writes all three places that the checks compare: the entry, the unit's back reference and the
// grid cell. The target cell is overwritten as it stands and the unit's old cell is left
// untouched, so callers pass an entry that is not held.
void PlaceInColumn(uint8_t side, uint8_t column, uint8_t unit, uint8_t lane, uint8_t row) {
  BattleColumn& c = BattleWork.columns[side][column];
  c.unit = unit;
  c.gridColumn = lane;
  c.gridRow = row;
  Unit(side, unit).column = column;
  BattleWork.grid[lane][row] = CellCode(side, column);
}

// The lane stays the same. The old cell is cleared before the new one is written, so a move to the
// same row leaves the cell filled.
void MoveColumnTo(uint8_t side, uint8_t column, uint8_t row) {
  BattleColumn& c = BattleWork.columns[side][column];
  BattleWork.grid[c.gridColumn][c.gridRow] = BattleEmptyCell;
  c.gridRow = row;
  BattleWork.grid[c.gridColumn][row] = CellCode(side, column);
}

// Each step has its own guard, so clearing an entry that is already empty touches neither a unit
// nor the grid.
void SendToReserve(uint8_t side, uint8_t column) {
  BattleColumn& c = BattleWork.columns[side][column];
  if (c.unit < BattleUnitsPerSide) Unit(side, c.unit).column = UnitColumnReserve;
  if (c.gridColumn < BattleGridLanes && c.gridRow < BattleGridRows) BattleWork.grid[c.gridColumn][c.gridRow] = BattleEmptyCell;
  c.unit = BattleEmptyCell;
  c.gridColumn = BattleEmptyCell;
  c.gridRow = BattleEmptyCell;
}

void RecoverSpirit(uint8_t side, int unit, int divisor) {
  BattleUnit& u = Unit(side, unit);
  // For example, with recovery 60, divisor 200 and a roll of 30, the gain is (30 + 50) x 60 / 200
  // + 1 = 25. The sum is then clamped to the range 0 to maxSpirit.
  const int64_t gain = (int64_t{Random(100)} + 50) * u.recovery / divisor + 1;
  u.spirit = ClampTo<uint16_t>(int64_t{u.spirit} + gain, 0, u.maxSpirit);
}

void SpiritAfterOrder(uint8_t side, int unit, uint8_t order) {
  BattleUnit& u = Unit(side, unit);
  switch (order) {
    case ActionForward:
      // A general with military 75 adds 75 / 20 = 3 spirit.
      u.spirit = ClampTo<uint16_t>(int64_t{u.spirit} + GeneralOf(u).military / 20, 0, u.maxSpirit);
      break;
    case ActionBack: RecoverSpirit(side, unit, 200); break;
    case ActionRest: RecoverSpirit(side, unit, 300); break;
    default: break;
  }
}

int64_t UnitStrength(uint8_t side, int unit) {
  const BattleUnit& u = Unit(side, unit);
  if (!HasGeneral(u)) return 0;
  // The integer division comes first, so military below 10 gives 0. For example, military 85, 1000
  // soldiers, 200 guns and spirit 50 give 8 x 1200 x 50 = 480000.
  return int64_t{GeneralOf(u).military / 10} * (int64_t{u.soldiers} + u.guns) * u.spirit;
}

int64_t SideStrength(uint8_t side) {
  int64_t sum = 0;
  for (int i = 0; i < BattleUnitsPerSide; ++i) sum += UnitStrength(side, i);
  return sum;
}

int CompareSides(uint8_t a, uint8_t b) {
  const int64_t sa = SideStrength(a), sb = SideStrength(b);
  // Strengths 300 and 200 give 600 >= 600, so the result is 0. Strengths 250 and 200 fail the
  // first test (500 < 600); then 400 < 750, so the result is 1. Strengths 200 and 300 fail both
  // tests and give 2.
  if (2 * sa >= 3 * sb) return 0;
  if (2 * sb < 3 * sa) return 1;
  return 2;
}

int CompareSidesPlain(uint8_t a, uint8_t b) {
  const int64_t sa = SideStrength(a), sb = SideStrength(b);
  return sa > sb ? 0 : sa < sb ? 2 : 1;
}
