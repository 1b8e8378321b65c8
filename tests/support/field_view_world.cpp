/*
 * Prepares FieldViewTest. SetUp writes the tiny game, builds the application and its world, and
 * names the generals the field view shows. It then opens a battle palette over the game's client
 * with the timers stopped, so tests step the battle themselves. ResetBattle fills BattleWork with
 * two six-unit sides, all in the reserve. Place and PlaceLines then put units into columns and
 * onto the grid.
 */
#include "support/field_view_world.h"

#include <cstring>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/tiny_world.h"

namespace {

void Name(uint16_t general, const char* name) {
  // The field is zeroed first and the name copied without its terminator, so the zeros left after
  // it end the name.
  std::memset(Generals[general].name, 0, sizeof Generals[general].name);
  std::memcpy(Generals[general].name, name, std::strlen(name));
}

void SetUpSide(int side, uint8_t house, const char* name, uint16_t firstGeneral) {
  BattleSide& s = BattleWork.sides[side];
  // The side's name is copied without a terminator and relies on ResetBattle's memset of
  // BattleWork to end it.
  std::memcpy(s.name, name, std::strlen(name));
  s.house = house;
  s.unitCount = 6;
  for (int u = 0; u < 6; ++u) {
    BattleUnit& unit = BattleWork.units[side][u];
    // Side 0 uses generals 10-15 and side 1 uses 20-25. Soldiers rise by 20 from 100, so unit 5
    // has 200, and only unit 0 has no guns.
    unit.general = static_cast<int16_t>(firstGeneral + u);
    unit.soldiers = static_cast<uint16_t>(100 + 20 * u);
    unit.guns = static_cast<uint16_t>(u == 0 ? 0 : 10);
    unit.spirit = 80;
    unit.maxSpirit = 100;
    unit.column = UnitColumnReserve;
    unit.recovery = 10;
    GeneralRecord& g = Generals[firstGeneral + u];
    g.military = 70;
    g.intellect = 60;
    g.corps = side == 0 ? 64 : 65;
  }
}

}  // namespace

void FieldViewTest::SetUp() {
  WriteTinyGame(folder);
  Build();
  BuildTinyWorld(1560, 2);
  const char* names[] = {"前田  利家", "丹羽  長秀", "滝川  一益", "佐久間信盛"};
  // Only generals 12-15 and 21-25 are named here; the other generals of both sides keep what
  // BuildTinyWorld left them.
  for (int i = 0; i < 4; ++i) Name(static_cast<uint16_t>(12 + i), names[i]);
  const char* enemies[] = {"山県  昌景", "馬場  信春", "内藤  昌豊", "高坂  昌信", "真田  幸隆"};
  for (int i = 0; i < 5; ++i) Name(static_cast<uint16_t>(21 + i), enemies[i]);
  ResetBattle();
  // Timer 1 is killed on the client now and on the battle window once the palette exists, so no
  // step runs unless a test asks.
  Client().KillTimer(1);
  palette = std::make_unique<BattlePalette>(&Client(), "合戦");
  palette->Create();
  Battle().KillTimer(1);  // the tests drive the battle themselves
}

void FieldViewTest::ResetBattle() {
  std::memset(&BattleWork, 0, sizeof BattleWork);
  BattleWork.castle = 6;
  BattleWork.province = 1;
  BattleWork.viewMode = ViewPlayerAttacks;
  BattleWork.attackerSide = 0;
  BattleWork.defenderSide = 1;
  for (auto& side : BattleWork.units) {
    for (BattleUnit& u : side) {
      u.general = -1;
      u.column = UnitColumnNone;
    }
  }
  // Setting every byte to 0xFF marks each column entry, grid cell and shown cell as empty before
  // any Place.
  std::memset(BattleWork.columns, 0xFF, sizeof BattleWork.columns);
  std::memset(BattleWork.grid, 0xFF, sizeof BattleWork.grid);
  std::memset(BattleWork.shownGrid, 0xFF, sizeof BattleWork.shownGrid);
  SetUpSide(0, 1, "織田軍", 10);
  SetUpSide(1, 2, "武田軍", 20);
}

void FieldViewTest::TearDown() { palette.reset(); }

void FieldViewTest::Place(int side, int column, int unit, int lane, int row) {
  BattleWork.units[side][unit].column = static_cast<uint8_t>(column);
  BattleWork.columns[side][column] = {static_cast<uint8_t>(unit), static_cast<uint8_t>(lane), static_cast<uint8_t>(row),
                                      0};
  // Side 1's cells store the column with the top bit set, side 0's the bare column.
  BattleWork.grid[lane][row] = static_cast<uint8_t>(side == 1 ? column | 0x80 : column);
}

void FieldViewTest::PlaceLines(int units) {
  for (int c = 0; c < units; ++c) {
    // Unit c of each side goes into column c at lane c+1: side 0 on row 5, side 1 on row 2.
    Place(0, c, c, c + 1, 5);
    Place(1, c, c, c + 1, 2);
  }
}
