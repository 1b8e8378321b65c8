#include "model/model_rules.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/house_castle_list.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"

namespace {

constexpr uint16_t PlayerBandFirst = 0;
constexpr uint16_t HouseBandFirst = 64;
constexpr uint16_t IndependentBandFirst = 320;

uint16_t FindIn(const uint16_t* entries, std::size_t count, uint16_t id) {
  for (std::size_t i = 0; i < count; ++i)
    if (entries[i] == id) return static_cast<uint16_t>(i);
  return NoSlot;
}

void Compact(uint16_t* entries, std::size_t count, uint16_t none) {
  std::size_t used = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (entries[i] != none) entries[used++] = entries[i];
  while (used < count) entries[used++] = none;
}

// Sums one field of every member of the corps; the sum wraps at 16 bits. Unrolled, as the computer
// houses count their corps' soldiers thousands of times a season.
uint16_t SumCorps(uint16_t corps, uint16_t GeneralRecord::*field) {
  if (corps >= CorpsCount) return 0;
  uint16_t sum = 0;
#pragma GCC unroll 4
  for (uint16_t g : Corps[corps].members)
    if (g < GeneralCount) sum = static_cast<uint16_t>(sum + Generals[g].*field);
  return sum;
}

uint16_t SumCastle(uint16_t castle, uint16_t GeneralRecord::*field) {
  uint16_t sum = 0;
  for (uint16_t corps : Castles[castle].garrison) sum = static_cast<uint16_t>(sum + SumCorps(corps, field));
  return sum;
}

}  // namespace

HouseRecord& Player() { return Houses[Game.playerHouse]; }

ProvinceRecord* FocusedProvince() { return Game.curProvince < ProvinceCount ? &Provinces[Game.curProvince] : nullptr; }

uint8_t CountHouseCorps(uint8_t house) {
  if (house >= HouseCount) return 0;
  uint8_t count = 0;
  for (uint16_t corps : Houses[house].corpsList) count += corps != NoCorps;
  return count;
}

uint16_t FindHouseCorpsSlot(uint8_t house, uint16_t corps) {
  if (house == Independents) return corps;
  if (house >= HouseCount) return NoSlot;
  return FindIn(Houses[house].corpsList, CorpsListSlots, corps);
}

CorpsBand CorpsBandOf(uint8_t owner) {
  if (owner == Independents) return {IndependentBandFirst, CorpsCount};
  if (owner == Game.playerHouse) return {PlayerBandFirst, HouseBandFirst};
  return {HouseBandFirst, IndependentBandFirst};
}

uint16_t FindFreeCorpsSlot(uint8_t owner) {
  const CorpsBand band = CorpsBandOf(owner);
  for (uint16_t c = band.first; c < band.end; ++c)
    if (Corps[c].members[0] == NoGeneral) return c;
  return NoSlot;
}

uint16_t FindGeneralSlotInCorps(uint16_t general) {
  const uint16_t corps = Generals[general].corps;
  if (corps >= CorpsCount) return NoSlot;
  return FindIn(Corps[corps].members, MemberSlots, general);
}

uint16_t FindCorpsSlotInCastle(uint16_t corps) {
  if (corps >= CorpsCount || Corps[corps].castle >= CastleCount) return NoSlot;
  return FindIn(Castles[Corps[corps].castle].garrison, GarrisonSlots, corps);
}

uint16_t FindAttackerSlotInCastle(uint16_t castle, uint16_t corps) {
  return FindIn(Castles[castle].attackers, GarrisonSlots, corps);
}

void CompactCastleCorps(uint16_t castle) {
  Compact(Castles[castle].garrison, GarrisonSlots, NoCorps);
  Compact(Castles[castle].attackers, GarrisonSlots, NoCorps);
}

bool HasFreeThirdSlot(uint16_t castle) {
  return castle < CastleCount && Castles[castle].garrison[GarrisonSlots - 1] == NoCorps;
}

uint16_t CountCastleSoldiers(uint16_t castle) { return SumCastle(castle, &GeneralRecord::soldiers); }
uint16_t CountCastleGuns(uint16_t castle) { return SumCastle(castle, &GeneralRecord::guns); }
uint16_t CountCorpsSoldiers(uint16_t corps) { return SumCorps(corps, &GeneralRecord::soldiers); }
uint16_t CountCorpsGuns(uint16_t corps) { return SumCorps(corps, &GeneralRecord::guns); }

// A corps list is mostly free entries: eight of them are passed over in one test, and the thinking
// houses count each other's soldiers hundreds of times a season.
uint32_t CountHouseSoldiers(uint8_t house) {
  if (house >= HouseCount) return 0;
  constexpr std::size_t Chunk = 8;
  static_assert(CorpsListSlots % Chunk == 0 && NoCorps == 0xFFFF);
  const uint16_t* list = Houses[house].corpsList;
  uint32_t sum = 0;
  for (std::size_t first = 0; first < CorpsListSlots; first += Chunk) {
    uint64_t words[Chunk * sizeof(uint16_t) / sizeof(uint64_t)];
    std::memcpy(words, list + first, sizeof words);
    if ((words[0] & words[1]) == ~uint64_t{0}) continue;
#pragma GCC unroll 8
    for (std::size_t i = first; i < first + Chunk; ++i) sum += CountCorpsSoldiers(list[i]);
  }
  return sum;
}

uint8_t CountCorpsMembers(uint16_t corps) {
  if (corps >= CorpsCount) return 0;
  uint8_t count = 0;
  for (uint16_t g : Corps[corps].members) count += g != NoGeneral;
  return count;
}

uint8_t CountCastleCorps(uint16_t castle) {
  uint8_t count = 0;
  for (uint16_t corps : Castles[castle].garrison) count += corps != NoCorps;
  return count;
}

uint8_t CountCastleGenerals(uint16_t castle) {
  uint8_t count = 0;
  for (uint16_t corps : Castles[castle].garrison) count += CountCorpsMembers(corps);
  return count;
}

namespace {

// Whether any castle linked by road to the corps' castle passes the test; none for a corps that
// stands nowhere.
template <class Test>
bool AnyLinkedCastle(uint16_t corps, Test test) {
  if (corps >= CorpsCount) return false;
  const uint16_t castle = Corps[corps].castle;
  if (castle >= CastleCount) return false;
  for (uint16_t link : Castles[castle].links) {
    const uint16_t to = LinkCastle(link);
    if (to < CastleCount && test(Castles[to])) return true;
  }
  return false;
}

}  // namespace

bool IsEnemyCastle(const CastleRecord& castle) {
  return castle.ownerHouse != Game.playerHouse && castle.relation == CastleRelation::Other;
}

uint8_t CorpsHasNoEnemyNeighbour(uint16_t corps) { return !AnyLinkedCastle(corps, IsEnemyCastle); }

uint8_t CorpsHasNoSabotageTarget(uint16_t corps) {
  return !AnyLinkedCastle(corps, [](const CastleRecord& c) { return IsEnemyCastle(c) && c.actionFlag == 0; });
}

namespace {

// A province's castle range, firstCastle and lastCastle, read as one word.
static_assert(offsetof(ProvinceRecord, lastCastle) == offsetof(ProvinceRecord, firstCastle) + sizeof(uint16_t));
uint32_t CastleRange(const ProvinceRecord& p) {
  uint32_t range;
  std::memcpy(&range, &p.firstCastle, sizeof range);
  return range;
}

struct CastleProvinces {
  int keepers = 0;
  bool made = false;
  bool overlapping = false;        // some castle lies in two ranges
  uint32_t ranges[ProvinceCount];  // the provinces' ranges the table was made from
  uint8_t province[CastleCount];
};
CastleProvinces keptProvinces;

// Whether the provinces' ranges are the kept ones. Asked at every turn, it is a load, a compare and
// a jump a range, fully unrolled.
bool SameRanges(const uint32_t (&kept)[ProvinceCount]) {
#pragma GCC unroll 68
  for (std::size_t p = 0; p < ProvinceCount; ++p)
    if (CastleRange(Provinces[p]) != kept[p]) return false;
  return true;
}

// Whether the table was made from the provinces' ranges as they are now: it depends on nothing else.
bool CastleProvincesCurrent() { return keptProvinces.made && SameRanges(keptProvinces.ranges); }

}  // namespace

// Every turn makes a keeper, and the ranges hardly ever change: the table is made again only when
// some range differs from the ones it was made from.
CastleProvinceKeeper::CastleProvinceKeeper() {
  if (keptProvinces.keepers++ > 0 || CastleProvincesCurrent()) return;
  std::fill(std::begin(keptProvinces.province), std::end(keptProvinces.province), NoProvince);
  keptProvinces.overlapping = false;
  // The last province first, so that a castle in two ranges keeps the first one, as the search does.
  for (uint8_t p = ProvinceCount; p-- > 0;)
    for (uint32_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle && c < CastleCount; ++c) {
      keptProvinces.overlapping |= keptProvinces.province[c] != NoProvince;
      keptProvinces.province[c] = p;
    }
  for (uint8_t p = 0; p < ProvinceCount; ++p) keptProvinces.ranges[p] = CastleRange(Provinces[p]);
  keptProvinces.made = true;
}

CastleProvinceKeeper::~CastleProvinceKeeper() { --keptProvinces.keepers; }

bool CastleProvincesUnique() { return keptProvinces.keepers > 0 && !keptProvinces.overlapping; }

uint8_t FindCastleProvince(uint16_t castle) {
  if (keptProvinces.keepers > 0 && castle < CastleCount) return keptProvinces.province[castle];
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    if (castle >= Provinces[p].firstCastle && castle <= Provinces[p].lastCastle) return p;
  return NoProvince;
}

uint16_t FindRelatedHouse(uint8_t a, uint8_t b) {
  if (a >= HouseCount) return NoSlot;
  for (uint16_t i = 0; i < RelatedHouseSlots; ++i)
    if (Houses[a].relatedHouses[i] == b) return i;
  return NoSlot;
}

uint8_t HousesNotAdjacent(uint8_t a, uint8_t b) {
  for (const CastleRecord& castle : Castles) {
    if (castle.ownerHouse != a) continue;
    for (uint16_t link : castle.links) {
      const uint16_t to = LinkCastle(link);
      if (to < CastleCount && Castles[to].ownerHouse == b) return 0;
    }
  }
  return 1;
}

uint16_t LinkCastle(uint16_t link) { return LinkWordCastle(link); }

uint16_t LinkDistance(uint16_t a, uint16_t b) {
  for (uint16_t link : Castles[a].links) {
    if (LinkWordCastle(link) != b) continue;
    const uint16_t distance = LinkWordDistance(link);
    return Castles[a].disasterHit != 0 || Castles[b].disasterHit != 0 ? distance * 3 : distance;
  }
  return 0;
}

uint16_t TravelCost(uint16_t a, uint16_t b, uint8_t house) {
  const uint32_t mobilisation = house < HouseCount ? Houses[house].mobilisation : 0;
  return static_cast<uint16_t>(LinkDistance(a, b) * (120 - mobilisation) / 30);
}

void SwapBytes(void* a, void* b, std::size_t n) {
  auto* x = static_cast<unsigned char*>(a);
  auto* y = static_cast<unsigned char*>(b);
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char t = x[i];
    x[i] = y[i];
    y[i] = t;
  }
}

uint16_t Random(uint16_t n) {
  if (n == 0) return 0;
  return static_cast<uint16_t>(static_cast<uint32_t>(RuntimeRand()) * (n + 1u) / 32768u);
}

namespace {

// Calls f(castle) for every castle of the province's range that exists.
template <typename F>
void ForEachProvinceCastle(const ProvinceRecord& p, F f) {
  const uint32_t end = std::min<uint32_t>(p.lastCastle + 1u, CastleCount);
  const CastleRecord* const last = Castles + end;
  for (const CastleRecord* castle = Castles + std::min<uint32_t>(p.firstCastle, end); castle < last; ++castle)
    f(*castle);
}

uint32_t CastleWeight(const CastleRecord& castle) { return castle.terrain + castle.level + 2u; }

uint8_t ControlShare(uint32_t held, uint32_t total) {
  return total == 0 ? 0 : static_cast<uint8_t>(held * 100 / total);
}

uint32_t HeldWeight(const ProvinceRecord& p, uint8_t house) {
  uint32_t held = 0;
  ForEachProvinceCastle(p, [&](const CastleRecord& castle) {
    if (castle.ownerHouse == house) held += CastleWeight(castle);
  });
  return held;
}

uint32_t TotalWeight(const ProvinceRecord& p) {
  uint32_t total = 0;
  ForEachProvinceCastle(p, [&](const CastleRecord& castle) { total += CastleWeight(castle); });
  return total;
}

// Adds each castle's weight of the province to its owner's entry of held; returns the province's
// whole weight. The caller clears the entries again with ClearHeldWeights.
uint32_t AddHeldWeights(const ProvinceRecord& p, uint32_t (&held)[256]) {
  uint32_t total = 0;
  ForEachProvinceCastle(p, [&](const CastleRecord& castle) {
    total += CastleWeight(castle);
    held[castle.ownerHouse] += CastleWeight(castle);
  });
  return total;
}

void ClearHeldWeights(const ProvinceRecord& p, uint32_t (&held)[256]) {
  ForEachProvinceCastle(p, [&](const CastleRecord& castle) { held[castle.ownerHouse] = 0; });
}

// A house holds no castle in most provinces: the province's whole weight is summed only where it does.
inline uint8_t HouseShare(const ProvinceRecord& p, uint8_t house) {
  const uint32_t held = HeldWeight(p, house);
  return held == 0 ? 0 : ControlShare(held, TotalWeight(p));
}

}  // namespace

uint8_t ProvinceControl(uint8_t province, uint8_t house) { return HouseShare(Provinces[province], house); }

namespace {

// What a castle's weight and share of control depend on: its terrain, level and owner, read as one
// word from its terrain on, the bytes between them masked off.
constexpr std::size_t ControlWordAt = offsetof(CastleRecord, terrain);
static_assert(offsetof(CastleRecord, level) == ControlWordAt + 1);
static_assert(offsetof(CastleRecord, ownerHouse) == ControlWordAt + 4);
static_assert(ControlWordAt + sizeof(uint64_t) <= sizeof(CastleRecord));
constexpr uint64_t ControlWordMask = uint64_t{0xFF} << 8 * (offsetof(CastleRecord, ownerHouse) - ControlWordAt) |
                                     uint64_t{0xFF} << 8 * (offsetof(CastleRecord, level) - ControlWordAt) |
                                     uint64_t{0xFF} << 8 * (offsetof(CastleRecord, terrain) - ControlWordAt);
uint64_t ControlWord(const CastleRecord& castle) {
  uint64_t word;
  std::memcpy(&word, reinterpret_cast<const unsigned char*>(&castle) + ControlWordAt, sizeof word);
  return word & ControlWordMask;
}

// The last table of control taken, with everything it was taken from: the season's steps take it
// one after another while no castle changes, and a pass comparing the castles costs a fraction of
// taking it again.
struct KeptControlTable {
  bool taken = false;
  uint32_t ranges[ProvinceCount];
  uint64_t castles[CastleCount];
  std::shared_ptr<ControlShares> shares;
};
KeptControlTable keptTable;

bool ControlTableCurrent() {
  if (!keptTable.taken || !SameRanges(keptTable.ranges)) return false;
#pragma GCC unroll 4
  for (std::size_t c = 0; c < CastleCount; ++c)
    if (ControlWord(Castles[c]) != keptTable.castles[c]) return false;
  return true;
}

// The owner byte of a castle as the kept table was taken.
uint8_t KeptOwner(std::size_t castle) {
  return static_cast<uint8_t>(keptTable.castles[castle] >> 8 * (offsetof(CastleRecord, ownerHouse) - ControlWordAt));
}

// Only the owners of a province's castles get a share; every other house keeps 0, as it holds none.
// Shares still in use by a table are left to it; else the ones the last taking wrote are cleared.
void TakeControlTable() {
  if (!keptTable.shares || keptTable.shares.use_count() > 1) {
    keptTable.shares = std::make_shared<ControlShares>();
  } else {
    for (uint8_t p = 0; p < ProvinceCount; ++p) {
      uint16_t range[2];  // the first and last castle
      std::memcpy(range, &keptTable.ranges[p], sizeof range);
      for (uint32_t c = range[0]; c <= range[1] && c < CastleCount; ++c) keptTable.shares->share[KeptOwner(c)][p] = 0;
    }
  }
  auto& share = keptTable.shares->share;
  uint32_t held[256] = {};
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const ProvinceRecord& province = Provinces[p];
    const uint32_t total = AddHeldWeights(province, held);
    ForEachProvinceCastle(province, [&](const CastleRecord& castle) {
      share[castle.ownerHouse][p] = ControlShare(held[castle.ownerHouse], total);
    });
    ClearHeldWeights(province, held);
  }
  for (std::size_t p = 0; p < ProvinceCount; ++p) keptTable.ranges[p] = CastleRange(Provinces[p]);
  for (std::size_t c = 0; c < CastleCount; ++c) keptTable.castles[c] = ControlWord(Castles[c]);
  keptTable.taken = true;
}

}  // namespace

ProvinceControlTable::ProvinceControlTable() {
  if (!ControlTableCurrent()) TakeControlTable();
  shares_ = keptTable.shares;
}

// While a keeper's table lives and no two ranges overlap, a castle counts in one province at most:
// one sweep over the castles then finds what the house holds in every province.
HouseControlRow::HouseControlRow(uint8_t house) : house_(house), share_{} {
  if (!CastleProvincesUnique()) {
    for (uint8_t p = 0; p < ProvinceCount; ++p) share_[p] = HouseShare(Provinces[p], house);
    return;
  }
  uint32_t held[ProvinceCount] = {};
  // The provinces of the house's castles, each once: only their shares are not 0.
  uint8_t holding[ProvinceCount];
  std::size_t holdings = 0;
  // The house's castles as its turn keeps them: no sweep over every castle when they are kept.
  for (uint16_t c : HouseCastleList(house)) {
    const uint8_t p = keptProvinces.province[c];
    if (p >= ProvinceCount) continue;
    if (held[p] == 0) holding[holdings++] = p;
    held[p] += CastleWeight(Castles[c]);
  }
  for (std::size_t i = 0; i < holdings; ++i)
    share_[holding[i]] = ControlShare(held[holding[i]], TotalWeight(Provinces[holding[i]]));
}

void HouseControlRow::Retake(uint16_t castle) {
  if (CastleProvincesUnique()) {
    const uint8_t p = FindCastleProvince(castle);
    if (p < ProvinceCount) share_[p] = ProvinceControl(p, house_);
    return;
  }
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    if (castle >= Provinces[p].firstCastle && castle <= Provinces[p].lastCastle) share_[p] = ProvinceControl(p, house_);
}

namespace {

struct KeptControl {
  uint8_t house = NoHouse;  // the keeper's house; NoHouse while no keeper lives
  std::optional<HouseControlRow> row;
};
KeptControl kept;

}  // namespace

HouseControlKeeper::HouseControlKeeper(uint8_t house) { kept = {house, std::nullopt}; }
HouseControlKeeper::~HouseControlKeeper() { kept = {}; }

HouseControlRow KeptHouseControl(uint8_t house) {
  if (house != kept.house) return HouseControlRow(house);
  if (!kept.row) kept.row.emplace(house);
  return *kept.row;
}

void ForgetHouseControl() {
  kept.row.reset();
  ForgetHouseCastles();
}

void ForgetHouseControlAt(uint16_t castle) {
  if (kept.row) kept.row->Retake(castle);
}

namespace {

// The owner rule over control(house), the house's share of the province. Each owner is asked once:
// an owner met again has the share it had.
template <typename Control>
uint8_t OwnerByControl(uint8_t province, Control control) {
  const ProvinceRecord& p = Provinces[province];
  uint64_t asked[256 / 64] = {};
  for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c) {
    const uint8_t owner = Castles[c].ownerHouse;
    uint64_t& word = asked[owner / 64];
    const uint64_t bit = uint64_t{1} << owner % 64;
    if (owner == Independents || (word & bit) != 0) continue;
    word |= bit;
    if (control(owner) >= 80) return owner;
  }
  return NoHouse;
}

}  // namespace

uint8_t ProvinceOwnerByControl(uint8_t province) {
  // The province's weight is summed once, when the first owner is asked.
  const ProvinceRecord& p = Provinces[province];
  uint32_t total = 0;
  return OwnerByControl(province, [&](uint8_t house) {
    if (total == 0) total = TotalWeight(p);
    return ControlShare(HeldWeight(p, house), total);
  });
}

void UpdateProvinceOwner(uint8_t province) { Provinces[province].ownerHouse = ProvinceOwnerByControl(province); }

void UpdateProvinceOwners() {
  // An owner depends on the castles alone, never on another province's owner. Each province's
  // weights are summed once for every house holding a castle there, as ProvinceControl would.
  uint32_t held[256] = {};
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const ProvinceRecord& province = Provinces[p];
    const uint32_t total = AddHeldWeights(province, held);
    const uint8_t owner = OwnerByControl(p, [&](uint8_t house) { return ControlShare(held[house], total); });
    ClearHeldWeights(province, held);
    Provinces[p].ownerHouse = owner;
  }
}

namespace {

// What a province yields a house of the given share.
uint32_t KokuOfShare(uint8_t province, uint32_t share) { return Provinces[province].koku * share / 100u; }

// The koku rule over a table of control.
uint16_t KokuUnder(uint8_t house, const ProvinceControlTable& control) {
  uint32_t koku = 0;
  // A house holds no castle in most provinces, and those yield it nothing.
  control.ForEachShare(house, [&koku](uint8_t p, uint32_t share) { koku += KokuOfShare(p, share); });
  return static_cast<uint16_t>(koku);
}

}  // namespace

uint16_t KokuOfHouse(uint8_t house) {
  if (house >= HouseCount) return 0;
  uint32_t koku = 0;
  KeptHouseControl(house).ForEachShare([&koku](uint8_t p, uint32_t share) { koku += KokuOfShare(p, share); });
  return static_cast<uint16_t>(koku);
}

void HouseKoku(uint8_t house) {
  if (house < HouseCount) Houses[house].totalKoku = KokuOfHouse(house);
}

void HouseKoku(uint8_t house, const ProvinceControlTable& control) {
  if (house < HouseCount) Houses[house].totalKoku = KokuUnder(house, control);
}

uint32_t HouseSoldierLimit(uint8_t house) {
  if (house >= HouseCount) return 0;
  const HouseRecord& h = Houses[house];
  const int32_t r = h.rank;
  const int32_t m = h.mobilisation;
  const int32_t perHundred = 33 * (6 - r) * (100 - m) / 100 + 20 * (5 - r) + 200;
  return static_cast<uint32_t>(static_cast<int32_t>(h.totalKoku) * perHundred / 100);
}

uint8_t TitlePrestigeRequirement(uint8_t title) {
  if (title == 0) return 8;
  if (title <= 28) return static_cast<uint8_t>(8 + (title + 3) / 4);
  if (title <= 38) return static_cast<uint8_t>(title - 13);
  return 0;
}
