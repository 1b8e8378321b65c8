#include "model/house_castle_list.h"

#include <algorithm>

namespace {

constexpr std::size_t SweepBlock = 16;

// Tests the castles [first, first + Count) of a block: fully unrolled, each is one compare at a fixed
// offset and one jump.
template <std::size_t Count>
std::size_t SweepBlockOf(std::size_t first, uint8_t house, uint16_t* ids, std::size_t size) {
  const CastleRecord* const block = Castles + first;
#pragma GCC unroll 16
  for (std::size_t j = 0; j < Count; ++j)
    if (block[j].ownerHouse == house) ids[size++] = static_cast<uint16_t>(first + j);
  return size;
}

// Writes the house's castles into ids in id order; their count. Most castles are another house's:
// the sweep is little more than one test a castle.
std::size_t SweepCastles(uint8_t house, uint16_t* ids) {
  constexpr std::size_t WholeBlocks = CastleCount / SweepBlock * SweepBlock;
  std::size_t size = 0;
  for (std::size_t first = 0; first < WholeBlocks; first += SweepBlock)
    size = SweepBlockOf<SweepBlock>(first, house, ids, size);
  return SweepBlockOf<CastleCount - WholeBlocks>(WholeBlocks, house, ids, size);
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
