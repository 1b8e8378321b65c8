/*
 * Builds the empty field that FieldOrdersTest's tests fill in. SetUp clears BattleWork, marks
 * every slot and cell empty and fixes the random seed. Place, Reserve and Detach all add units
 * through Add, which takes the side's first free slot and gives the unit its own general record.
 * Place then writes the unit into both the column table and the grid cell, so the two agree.
 */
#include "support/field_orders_fixture.h"

#include <cstring>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/tiny_world.h"

void FieldOrdersTest::SetUp() {
  BuildEmptyWorld();
  Game.year = 1560;
  // Zeroing first gives every field its zero value. The loops after it mark each unit slot as
  // having no general and no column.
  std::memset(&BattleWork, 0, sizeof BattleWork);
  for (auto& side : BattleWork.units)
    for (BattleUnit& u : side) {
      u.general = -1;
      u.column = UnitColumnNone;
    }
  std::memset(BattleWork.columns, BattleEmptyCell, sizeof BattleWork.columns);
  std::memset(BattleWork.grid, BattleEmptyCell, sizeof BattleWork.grid);
  BattleWork.sides[0].house = BattleWork.sides[1].house = 255;
  Defends(1);
  // A fixed seed makes the fixture's random draws repeat from run to run.
  RuntimeSrand(7);
}

void FieldOrdersTest::Defends(uint8_t side) {
  BattleWork.defenderSide = side;
  BattleWork.attackerSide = static_cast<uint8_t>(side ^ 1);
}

uint8_t FieldOrdersTest::Add(uint8_t side, const FieldPiece& piece) {
  uint8_t unit = 0;
  while (BattleWork.units[side][unit].general >= 0) ++unit;
  // General ids depend on side and slot and start at 1. Side 1's unit 2 gets 1 +
  // BattleUnitsPerSide + 2.
  const uint16_t general = static_cast<uint16_t>(1 + side * BattleUnitsPerSide + unit);
  Generals[general].military = piece.military;
  Generals[general].intellect = 60;
  Generals[general].status = piece.status;
  BattleUnit& u = BattleWork.units[side][unit];
  u.general = static_cast<int16_t>(general);
  u.soldiers = piece.soldiers;
  u.guns = piece.guns;
  u.spirit = piece.spirit;
  u.maxSpirit = piece.maxSpirit;
  u.recovery = piece.recovery;
  u.column = UnitColumnReserve;
  ++BattleWork.sides[side].unitCount;
  return unit;
}

uint8_t FieldOrdersTest::Place(uint8_t side, uint8_t column, uint8_t row, FieldPiece piece) {
  const uint8_t unit = Add(side, piece);
  // Formation column c sits in lane c+1. The detached column sits in lane 0 for side 0 and in lane
  // 6 for side 1.
  const uint8_t lane = column < BattleDetachedColumn ? column + 1 : (side == 0 ? 0 : 6);
  BattleWork.units[side][unit].column = column;
  BattleWork.columns[side][column] = BattleColumn{unit, lane, row, 0};
  // The grid cell holds the column number, with the top bit set for side 1; side 1's column 3 is
  // stored as 0x83.
  BattleWork.grid[lane][row] = static_cast<uint8_t>(side == 0 ? column : column | 0x80);
  return unit;
}

uint8_t FieldOrdersTest::Reserve(uint8_t side, FieldPiece piece) { return Add(side, piece); }

uint8_t FieldOrdersTest::Detach(uint8_t side, uint8_t row, FieldPiece piece) {
  return Place(side, BattleDetachedColumn, row, piece);
}
