/*
 * Out-of-range house or head ids give false; otherwise the head's corps decides.
 */
#include "strategy/living_houses.h"

#include "model/world_tables.h"

bool IsLivingHouse(uint8_t house) {
  if (house >= HouseCount) return false;
  const uint16_t head = Houses[house].headGeneral;
  return head < GeneralCount && Generals[head].corps != NoCorps;
}
