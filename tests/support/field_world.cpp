/*
 * Fills the siege world's armies for a field battle and then empties the field. Armies splits each
 * list of generals into corps of four, marches the attacking corps and sets the battle up as a
 * field battle. ClearField then clears the grid and the columns. Put only forwards to
 * PlaceInColumn.
 */
#include "support/field_world.h"

#include <algorithm>

#include "war/field/field_battle.h"

void FieldWorld::Armies(const std::vector<TestGeneral>& attackers, const std::vector<TestGeneral>& defenders) {
  const auto add = [](uint8_t house, uint16_t first, uint16_t castle, const std::vector<TestGeneral>& all) {
    // Groups of four: ten attackers fill corps 64, 65 and 66 with 4, 4 and 2 generals.
    for (std::size_t from = 0, corps = first; from < all.size(); from += 4, ++corps) {
      const std::vector<TestGeneral> part(all.begin() + from, all.begin() + std::min(all.size(), from + 4));
      AddCorps(house, static_cast<uint16_t>(corps), castle, part);
    }
  };
  add(Defender, 70, BattleCastleId, defenders);
  add(Attacker, 64, Home, attackers);
  // (size + 3) / 4 is the number of attacking corps rounded up, so only the corps just made are
  // marched.
  for (uint16_t c = 64; c < 64 + (attackers.size() + 3) / 4; ++c) March(c);
  SetUpBattle();
  BattleWork.result = ResultFieldBattle;
  // ClearField runs after SetUpBattle, so anything placed on the field is cleared and every unit
  // with a general returns to the reserve.
  ClearField();
}

std::vector<TestGeneral> FieldWorld::Many(uint16_t first, int n, uint16_t soldiers, uint16_t guns) {
  std::vector<TestGeneral> out;
  for (int i = 0; i < n; ++i) out.push_back({static_cast<uint16_t>(first + i), soldiers, guns});
  return out;
}

void FieldWorld::ClearField() {
  for (auto& lane : BattleWork.grid) std::fill(std::begin(lane), std::end(lane), BattleEmptyCell);
  for (auto& side : BattleWork.columns)
    for (BattleColumn& c : side) c = {BattleEmptyCell, BattleEmptyCell, BattleEmptyCell, 0};
  for (auto& side : BattleWork.units)
    for (BattleUnit& u : side)
      if (u.general >= 0) u.column = UnitColumnReserve;
}

void FieldWorld::Put(uint8_t side, uint8_t column, uint8_t unit, uint8_t lane, uint8_t row) {
  PlaceInColumn(side, column, unit, lane, row);
}
