#include "strategy/house_corps_list.h"

#include <cstring>

namespace {

// The list is mostly free entries: a run of four that are all NoCorps is passed over in one test.
constexpr std::size_t RunSlots = 4;
static_assert(CorpsListSlots % RunSlots == 0 && NoCorps == 0xFFFF);

bool AllFree(const uint16_t* entries) {
  uint64_t run;
  std::memcpy(&run, entries, sizeof run);
  return run == ~uint64_t{0};
}

}  // namespace

HouseCorpsList::HouseCorpsList(uint8_t house) {
  if (house >= HouseCount) return;
  const uint16_t* list = Houses[house].corpsList;
  for (std::size_t run = 0; run < CorpsListSlots; run += RunSlots) {
    if (AllFree(list + run)) continue;
    for (std::size_t i = run; i < run + RunSlots; ++i)
      if (list[i] < CorpsCount) ids_[size_++] = list[i];
  }
}
