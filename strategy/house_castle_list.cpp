#include "strategy/house_castle_list.h"

HouseCastleList::HouseCastleList(uint8_t house) {
  // Most castles are another house's: unrolled, the sweep is little more than one test a castle.
#pragma GCC unroll 8
  for (uint16_t k = 0; k < CastleCount; ++k)
    if (Castles[k].ownerHouse == house) ids_[size_++] = k;
}
