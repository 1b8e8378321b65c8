#include "strategy/computer/house_corps_list.h"

#include <cstring>

namespace {

// The list is mostly free entries, the used ones mostly near its front: a block of sixteen, then a
// run of four, that are all NoCorps is passed over in one test.
constexpr std::size_t RunSlots = 4;
constexpr std::size_t BlockSlots = 16;
static_assert(CorpsListSlots % BlockSlots == 0 && BlockSlots % RunSlots == 0 && NoCorps == 0xFFFF);

template <std::size_t Slots>
bool AllFree(const uint16_t* entries) {
  uint64_t all = ~uint64_t{0};
#pragma GCC unroll 4
  for (std::size_t i = 0; i < Slots; i += RunSlots) {
    uint64_t run;
    std::memcpy(&run, entries + i, sizeof run);
    all &= run;
  }
  return all == ~uint64_t{0};
}

}  // namespace

HouseCorpsList::HouseCorpsList(uint8_t house) {
  if (house >= HouseCount) return;
  const uint16_t* list = Houses[house].corpsList;
  std::size_t taken = 0;
  for (std::size_t block = 0; block < CorpsListSlots; block += BlockSlots) {
    if (AllFree<BlockSlots>(list + block)) continue;
#pragma GCC unroll 4
    for (std::size_t run = block; run < block + BlockSlots; run += RunSlots) {
      if (AllFree<RunSlots>(list + run)) continue;
#pragma GCC unroll 4
      for (std::size_t i = run; i < run + RunSlots; ++i) {
        // Written always, kept only when valid: fewer than all the slots were kept before it.
        ids_[taken] = list[i];
        taken += list[i] < CorpsCount;
      }
    }
  }
  size_ = taken;
}
