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

// The list as last taken for each house, with the entries it was taken from: a house's list is
// taken again and again in its turn and in the turns of the houses rating it, mostly unchanged.
// The entries are compared whole, so whatever wrote them, a changed list is taken afresh.
struct KeptCorpsList {
  bool taken = false;
  uint16_t entries[CorpsListSlots];
  uint16_t ids[CorpsListSlots];
  std::size_t size = 0;
};
KeptCorpsList kept[HouseCount];

// Sixteen bytes of entries at a time.
typedef uint16_t EntryLanes __attribute__((vector_size(16)));
constexpr std::size_t LaneEntries = sizeof(EntryLanes) / sizeof(uint16_t);
static_assert(CorpsListSlots % LaneEntries == 0);

bool SameEntries(const uint16_t* a, const uint16_t* b) {
  EntryLanes differ{};
#pragma GCC unroll 8
  for (std::size_t i = 0; i < CorpsListSlots; i += LaneEntries) {
    EntryLanes x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    differ |= x ^ y;
  }
  uint64_t words[2];
  std::memcpy(words, &differ, sizeof words);
  return (words[0] | words[1]) == 0;
}

// Writes the list's used entries into ids in list order; their count.
std::size_t TakeUsedEntries(const uint16_t* list, uint16_t* ids) {
  std::size_t taken = 0;
  for (std::size_t block = 0; block < CorpsListSlots; block += BlockSlots) {
    if (AllFree<BlockSlots>(list + block)) continue;
#pragma GCC unroll 4
    for (std::size_t run = block; run < block + BlockSlots; run += RunSlots) {
      if (AllFree<RunSlots>(list + run)) continue;
#pragma GCC unroll 4
      for (std::size_t i = run; i < run + RunSlots; ++i) {
        // Written always, kept only when valid: fewer than all the slots were kept before it.
        ids[taken] = list[i];
        taken += list[i] < CorpsCount;
      }
    }
  }
  return taken;
}

}  // namespace

HouseCorpsList::HouseCorpsList(uint8_t house) {
  if (house >= HouseCount) return;
  const uint16_t* list = Houses[house].corpsList;
  KeptCorpsList& k = kept[house];
  if (!k.taken || !SameEntries(k.entries, list)) {
    std::memcpy(k.entries, list, sizeof k.entries);
    k.size = TakeUsedEntries(list, k.ids);
    k.taken = true;
  }
  // The whole array: a copy of fixed size costs less than one of the used entries.
  std::memcpy(ids_, k.ids, sizeof ids_);
  size_ = k.size;
}
