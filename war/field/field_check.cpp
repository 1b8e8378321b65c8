/*
 * Checks that BattleWork's three records of where units stand agree with each other: each unit's
 * column field, the per-side column entries, and the grid cells. A text is collected for each
 * break it finds. FieldWorkProblems builds the list fresh on every call. CheckFieldAfterHalfRound
 * appends that list to a file-level list, only in builds without NDEBUG. TakeFieldWorkProblems
 * hands the kept list over and empties it. Nothing here changes the battle.
 */
#include "war/field/field_check.h"

#include "model/battle_work.h"
#include "war/field/field_battle.h"
#include "war/siege/siege_groups.h"

namespace {

constexpr std::size_t KeptAtMost = 100;  // a fault that repeats every half-round is kept once enough

// CheckFieldAfterHalfRound appends to this list and TakeFieldWorkProblems empties it, so entries
// stay here until they are taken.
std::vector<std::string> kept;

// For a grid cell the caller passes the lane and the row in the side and index slots.
void Report(std::vector<std::string>& out, const char* what, int side, int index) {
  out.push_back(std::string(what) + " (side " + std::to_string(side) + ", " + std::to_string(index) + ")");
}

// Checks the links in both directions. Each unit with a general must be named back by its column
// entry. Each held entry must name such a unit that points back at it, stand in its lane and be
// found in its grid cell. Units without a general are neither checked nor counted.
void CheckSide(std::vector<std::string>& out, uint8_t side) {
  int used = 0;
  for (int i = 0; i < BattleUnitsPerSide; ++i) {
    const BattleUnit& u = Unit(side, i);
    if (!HasGeneral(u)) continue;
    ++used;
    if (u.column < BattleColumnCount && ColumnUnit(side, u.column) != i)
      Report(out, "a unit's column entry names another unit", side, i);
    if (u.column != UnitColumnReserve && u.column >= BattleColumnCount) Report(out, "a unit stands nowhere", side, i);
  }
  // The index slot of this report carries the counted number of units, not a unit.
  if (used != BattleWork.sides[side].unitCount) Report(out, "the unit count is wrong", side, used);
  for (uint8_t k = 0; k < BattleColumnCount; ++k) {
    const BattleColumn& c = BattleWork.columns[side][k];
    if (c.unit == BattleEmptyCell) continue;
    if (c.unit >= BattleUnitsPerSide || !HasGeneral(Unit(side, c.unit)) || Unit(side, c.unit).column != k) {
      Report(out, "a column entry names a unit not in it", side, k);
      continue;
    }
    // Formation column k stands in lane k + 1, so side 1's column 2 stands in lane 3. The detached
    // column stands in lane 0 or 6, by side.
    const uint8_t lane = k == BattleDetachedColumn ? DetachedLane(side) : static_cast<uint8_t>(k + 1);
    if (c.gridColumn != lane) Report(out, "a column stands in the wrong lane", side, k);
    // The bounds are tested before the grid is read, so an entry whose place is out of range is
    // reported without the grid being read.
    if (c.gridColumn >= BattleGridLanes || c.gridRow >= BattleGridRows ||
        BattleWork.grid[c.gridColumn][c.gridRow] != CellCode(side, k))
      Report(out, "a column's grid cell does not hold it", side, k);
  }
}

}  // namespace

std::vector<std::string> FieldWorkProblems() {
  std::vector<std::string> out;
  // The OR of the two sides must be 1 and the sides must differ, so only 0 and 1, in either order,
  // pass. Two sides of 1 give an OR of 1 but are equal.
  if ((BattleWork.attackerSide | BattleWork.defenderSide) != 1 || BattleWork.attackerSide == BattleWork.defenderSide)
    out.push_back("the sides are not 0 and 1");
  for (uint8_t side = 0; side < BattleSideCount; ++side) CheckSide(out, side);
  for (int lane = 0; lane < BattleGridLanes; ++lane)
    for (int row = 0; row < BattleGridRows; ++row) {
      const uint8_t cell = BattleWork.grid[lane][row];
      if (cell == BattleEmptyCell) continue;
      // The top bit of a cell names the side and the low seven bits name the column entry, as
      // CellCode writes them. An index past the columns has no entry and is reported.
      const uint8_t side = cell >> 7, k = cell & 0x7F;
      const BattleColumn* c = k < BattleColumnCount ? &BattleWork.columns[side][k] : nullptr;
      if (!c || c->unit == BattleEmptyCell || c->gridColumn != lane || c->gridRow != row)
        Report(out, "a grid cell holds no column standing there", lane, row);
    }
  return out;
}

void CheckFieldAfterHalfRound() {
#ifndef NDEBUG
  // Once KeptAtMost entries are kept, later problems are dropped; they do not replace older ones.
  for (std::string& p : FieldWorkProblems())
    if (kept.size() < KeptAtMost) kept.push_back(std::move(p));
#endif
}

std::vector<std::string> TakeFieldWorkProblems() {
  std::vector<std::string> out;
  // The swap hands the kept list to the caller and leaves an empty list for the next checks.
  out.swap(kept);
  return out;
}
