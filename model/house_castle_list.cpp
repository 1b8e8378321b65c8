#include "model/house_castle_list.h"

#include <algorithm>

namespace {

// Writes the house's castles into ids in id order; their count.
std::size_t SweepCastles(uint8_t house, uint16_t* ids) {
  std::size_t size = 0;
  // Most castles are another house's: unrolled, the sweep is little more than one test a castle.
#pragma GCC unroll 8
  for (const CastleRecord& castle : Castles)
    if (castle.ownerHouse == house) ids[size++] = static_cast<uint16_t>(&castle - Castles);
  return size;
}

struct KeptCastles {
  bool keeping = false;  // whether a keeper lives
  uint8_t house = 0;     // the keeper's house
  bool taken = false;    // whether ids holds the house's castles as they stand
  std::size_t size = 0;
  uint16_t ids[CastleCount];
};
KeptCastles kept;

}  // namespace

HouseCastleList::HouseCastleList(uint8_t house) {
  if (!kept.keeping || house != kept.house) {
    size_ = SweepCastles(house, ids_);
    return;
  }
  if (!kept.taken) kept.size = SweepCastles(house, kept.ids), kept.taken = true;
  size_ = kept.size;
  std::copy_n(kept.ids, size_, ids_);
}

HouseCastleKeeper::HouseCastleKeeper(uint8_t house) {
  kept.keeping = true;
  kept.house = house;
  kept.taken = false;
}

HouseCastleKeeper::~HouseCastleKeeper() {
  kept.keeping = false;
  kept.taken = false;
}

void ForgetHouseCastles() { kept.taken = false; }
