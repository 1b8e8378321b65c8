/*
 * Read-only queries over BattleWork's grid, column entries and units, for the computer's choice of
 * orders. Grid lookups go through EnemyAt. It reads a cell's side from its top bit and keeps to
 * lanes 1-5 and the grid's rows, so the detached lanes never count. The two visitors build on
 * EnemyAt: one scans the 3 x 3 cells around a unit, the other the three cells some rows ahead of
 * it. Nothing here writes the battle state.
 */
#include "war/field/field_order_predicates.h"

#include <algorithm>
#include <cstdlib>

#include "model/battle_work.h"
#include "war/field/field_battle.h"

namespace {

constexpr int FirstFormationLane = 1;
constexpr int LastFormationLane = 5;
// The top bit of a grid cell marks side 1, as CellCode sets it.
constexpr uint8_t Side1Cell = 0x80;
// A unit's gun reach is guns / 15 + 2 rows, and never more than this.
constexpr int GunRangeCap = 6;

const BattleColumn& Column(uint8_t side, uint8_t column) { return BattleWork.columns[side][column]; }
// Callers check ColumnHeld first, because an empty entry holds BattleEmptyCell rather than a unit
// index.
const BattleUnit& ColumnUnitRecord(uint8_t side, uint8_t column) {
  return BattleWork.units[side][Column(side, column).unit];
}

// The enemy unit in the cell, or null when the cell is empty, off the formation lanes or the grid,
// or holds one of the side's own units.
const BattleUnit* EnemyAt(uint8_t side, int lane, int row) {
  if (lane < FirstFormationLane || lane > LastFormationLane || row < 0 || row >= BattleGridRows) return nullptr;
  const uint8_t cell = BattleWork.grid[lane][row];
  if (cell == BattleEmptyCell) return nullptr;
  const uint8_t enemy = EnemyOf(side);
  // The cell must carry the enemy's side bit. For side 0 the enemy is side 1, so only cells with
  // 0x80 set pass.
  if (((cell & Side1Cell) != 0) != (enemy == 1)) return nullptr;
  const uint8_t unit = ColumnUnit(enemy, static_cast<uint8_t>(cell & ~Side1Cell));
  return unit == BattleEmptyCell ? nullptr : &BattleWork.units[enemy][unit];
}

// Calls visit(enemy unit, its column entry) for each enemy in the three cells rowsAhead rows ahead
// of the column's unit, from the left lane to the right.
template <typename Visit>
void ForEachEnemyAhead(uint8_t side, uint8_t column, int rowsAhead, Visit visit) {
  const BattleColumn& c = Column(side, column);
  // For side 0, ahead means fewer rows. Side 0 on row 5 with rowsAhead 2 looks at row 3; side 1 on
  // row 2 looks at row 4. Rows off the grid yield nothing.
  const int row = c.gridRow + rowsAhead * AheadStep(side);
  for (int lane = c.gridColumn - 1; lane <= c.gridColumn + 1; ++lane)
    if (const BattleUnit* enemy = EnemyAt(side, lane, row))
      visit(*enemy, static_cast<uint8_t>(BattleWork.grid[lane][row] & ~Side1Cell));
}

template <typename Visit>
void ForEachNeighbourEnemy(uint8_t side, uint8_t column, Visit visit) {
  const BattleColumn& c = Column(side, column);
  // The unit's own cell is scanned too, but it holds the unit's own side, which EnemyAt rejects.
  for (int lane = c.gridColumn - 1; lane <= c.gridColumn + 1; ++lane)
    for (int row = c.gridRow - 1; row <= c.gridRow + 1; ++row)
      if (const BattleUnit* enemy = EnemyAt(side, lane, row)) visit(*enemy);
}

}  // namespace

uint16_t StrongestNeighbourSpirit(uint8_t side, uint8_t column) {
  uint16_t strongest = 0;
  ForEachNeighbourEnemy(side, column, [&](const BattleUnit& u) { strongest = std::max(strongest, u.spirit); });
  return strongest;
}

uint16_t WeakestNeighbourSpirit(uint8_t side, uint8_t column) {
  uint16_t weakest = NoNeighbour;
  ForEachNeighbourEnemy(side, column, [&](const BattleUnit& u) { weakest = std::min(weakest, u.spirit); });
  return weakest;
}

bool AtEdgeRow(uint8_t side, uint8_t column) {
  const uint8_t row = Column(side, column).gridRow;
  return row == 0 || row == BattleGridRows - 1;
}

uint16_t BestReserveUnit(uint8_t side) {
  uint16_t best = NoReserveUnit;
  for (int i = 0; i < BattleUnitsPerSide; ++i) {
    const BattleUnit& u = BattleWork.units[side][i];
    // Skips units with no general (a negative index), units already placed, units that have acted
    // this half-round and units with no spirit. The strict > below keeps the first unit on ties.
    if (u.general < 0 || u.column != UnitColumnReserve || u.acted != 0 || u.spirit == 0) continue;
    if (best == NoReserveUnit || u.spirit > BattleWork.units[side][best].spirit) best = static_cast<uint16_t>(i);
  }
  return best;
}

uint8_t StrongestReserveUnit(uint8_t side) {
  uint8_t strongest = BattleEmptyCell;
  int64_t strength = 0;
  for (int i = 0; i < BattleUnitsPerSide; ++i) {
    if (BattleWork.units[side][i].column != UnitColumnReserve) continue;
    const int64_t s = UnitStrength(side, i);
    // Unlike BestReserveUnit, any reserve unit counts here, even one that has acted or has no
    // general. The first one found is taken even when its strength is 0.
    if (strongest == BattleEmptyCell || s > strength) {
      strongest = static_cast<uint8_t>(i);
      strength = s;
    }
  }
  return strongest;
}

bool NoBetterReserve(uint8_t side, uint8_t column) {
  if (!ColumnHeld(side, column) || AtEdgeRow(side, column)) return true;
  const uint8_t reserve = StrongestReserveUnit(side);
  if (reserve == BattleEmptyCell) return true;
  // For example, with column spirit 45, a reserve needs 55 or more to make a swap worthwhile: 54 <
  // 55 gives true.
  return int{BattleWork.units[side][reserve].spirit} < int{ColumnUnitRecord(side, column).spirit} + 10;
}

int64_t ThreatAhead(uint8_t side, uint8_t column) {
  const uint8_t enemy = EnemyOf(side);
  int64_t threat = 0;
  ForEachEnemyAhead(side, column, 2, [&](const BattleUnit&, uint8_t enemyColumn) {
    threat = std::max(threat, UnitStrength(enemy, ColumnUnit(enemy, enemyColumn)));
  });
  return threat;
}

bool OutOfGunRange(uint8_t side, uint8_t column) {
  const uint8_t enemy = EnemyOf(side);
  if (!ColumnHeld(side, column) || !ColumnHeld(enemy, column)) return true;
  // For example, 40 guns reach 40 / 15 + 2 = 4 rows; 90 guns would reach 8 but are capped at 6.
  const int range = std::min(ColumnUnitRecord(side, column).guns / 15 + 2, GunRangeCap);
  // Both units of column k stand in lane k + 1, so only the gap between their rows counts.
  const int distance = std::abs(int{Column(enemy, column).gridRow} - int{Column(side, column).gridRow});
  return distance > range;
}

uint8_t WeakestTargetColumn(uint8_t side, uint8_t column) {
  uint8_t weakest = NoTarget;
  uint16_t spirit = 0;
  ForEachEnemyAhead(side, column, 1, [&](const BattleUnit& u, uint8_t enemyColumn) {
    // The scan runs from left to right and the test is strict <, so the leftmost enemy wins a tie.
    if (weakest == NoTarget || u.spirit < spirit) {
      weakest = enemyColumn;
      spirit = u.spirit;
    }
  });
  return weakest;
}
