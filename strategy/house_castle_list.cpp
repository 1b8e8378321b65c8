#include "strategy/house_castle_list.h"

HouseCastleList::HouseCastleList(uint8_t house) {
  // Most castles are another house's: unrolled, the sweep is little more than one test a castle.
#pragma GCC unroll 8
  for (const CastleRecord& castle : Castles)
    if (castle.ownerHouse == house) ids_[size_++] = static_cast<uint16_t>(&castle - Castles);
}
