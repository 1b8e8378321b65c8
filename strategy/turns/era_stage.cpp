/*
 * Raises the age's stage from the largest koku among houses with a head, using one control table
 * for the whole pass, and prunes goal provinces only on the call that first lifts the stage out of
 * 0.
 */
#include "strategy/turns/era_stage.h"

#include <algorithm>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

constexpr uint16_t SecondStageKoku = 1000;
constexpr uint16_t ThirdStageKoku = 5000;
constexpr uint8_t WeakHold = 20;

bool HasHead(const HouseRecord& house) { return house.headGeneral != NoGeneral; }

}  // namespace

void UpdateEraStage() {
  // No castle changes hands here, so one pass over the castles serves every house.
  const ProvinceControlTable control;
  uint16_t largest = 0;
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!HasHead(Houses[h])) continue;
    HouseKoku(h, control);
    largest = std::max(largest, Houses[h].totalKoku);
  }

  const uint8_t before = Game.eraStage;
  if (Game.eraStage == 0 && largest >= SecondStageKoku) Game.eraStage = 1;
  // Both rises can happen in one call: a largest house of 6,000 at stage 0 goes to 1, then
  // straight to 2.
  if (Game.eraStage == 1 && largest >= ThirdStageKoku) Game.eraStage = 2;
  // Pruning runs only on the call that left stage 0; a later rise from 1 to 2 does not prune
  // again.
  if (before != 0 || Game.eraStage == 0) return;

  for (uint8_t h = 0; h < HouseCount; ++h) {
    HouseRecord& house = Houses[h];
    if (!HasHead(house)) continue;
    // Entry 0, the home province, stays.
    for (int i = 1; i < 4; ++i) {
      const uint8_t province = house.aiProvinces[i];
      // Entries already out of range, such as NoProvince, are left as they are.
      if (province < ProvinceCount && control(province, h) <= WeakHold) house.aiProvinces[i] = NoProvince;
    }
  }
}
