#pragma once
// The siege world with a field battle about to be fought: house 1 attacks castle 6 of house 2 as
// side 0, the defenders come out (result 0), nothing is deployed yet.

#include <vector>

#include "model/battle_work.h"
#include "support/siege_world.h"

class FieldWorld : public SiegeWorld {
 protected:
  // Attacking corps 64 and 65 (four generals each, ids 100 up) and defending corps 70 and 71 (ids
  // 200 up): the given generals fill them in order.
  void Armies(const std::vector<TestGeneral>& attackers, const std::vector<TestGeneral>& defenders);
  // n generals of the given soldiers, ids from first up.
  static std::vector<TestGeneral> Many(uint16_t first, int n, uint16_t soldiers = 100, uint16_t guns = 0);
  // The grid and column entries empty, every unit in the reserve.
  static void ClearField();
  // Puts the side's unit into its column entry at the lane and row.
  static void Put(uint8_t side, uint8_t column, uint8_t unit, uint8_t lane, uint8_t row);
  static BattleUnit& U(uint8_t side, int unit) { return BattleWork.units[side][unit]; }
};
