// A computer house's plans for the season: aggressiveness, stance, the budgets it sets aside for
// its politics and operations, the rivals it rates and the peace list, and the castles it will
// attack.

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"

namespace {

constexpr uint8_t NotRated = 0xFF;
constexpr uint8_t NoRoomMobilisation = 80;  // from this mobilisation a house has no more to call up
constexpr uint8_t IndependentsStatus = 9;   // an independents' leader whose castle is left alone

bool SpringOrSummer() { return Game.season < 2; }

struct SoldiersAndRoom {
  uint32_t soldiers = 0;  // over all the house's corps
  uint32_t room = 0;      // generals over all the house's corps times the soldiers each may lead
};

// In one walk over the house's corps: its soldiers are SumHouseCorpsSoldiers(house).
SoldiersAndRoom HouseSoldiersAndRoom(uint8_t house) {
  SoldiersAndRoom r;
  uint32_t generals = 0;
  for (uint16_t corps : HouseCorpsIds(house)) {
    r.soldiers += CountCorpsSoldiers(corps);
    generals += CountCorpsMembers(corps);
  }
  r.room = generals * Game.soldierCap;
  return r;
}

// Sorts houses by totalKoku, largest first; the lower id first among equals.
void SortLargestFirst(uint8_t* first, uint8_t* last) {
  SmallStableSort(first, last, [](uint8_t a, uint8_t b) { return Houses[a].totalKoku > Houses[b].totalKoku; });
}

bool OnPeaceList(const HouseRecord& h, uint8_t house) {
  return std::find(std::begin(h.aiHouses), std::end(h.aiHouses), house) != std::end(h.aiHouses);
}

// Appends to the peace list while it has room under aiCp; false once it is full.
bool AddToPeaceList(HouseRecord& h, uint8_t house) {
  int used = 0;
  while (used < static_cast<int>(std::size(h.aiHouses)) && h.aiHouses[used] != NoHouse) ++used;
  if (used >= std::min<int>(h.aiCp, std::size(h.aiHouses))) return false;
  if (!OnPeaceList(h, house)) h.aiHouses[used] = house;
  return true;
}

bool PeaceListFull(const HouseRecord& h) {
  int used = 0;
  for (uint8_t house : h.aiHouses) used += house != NoHouse;
  return used >= std::min<int>(h.aiCp, std::size(h.aiHouses));
}

// The house's strength band against h, whose soldiers are `ours`: 1 much stronger .. 6 much weaker,
// NotRated below a third.
uint8_t StrengthBand(uint8_t house, uint8_t h, uint32_t ours) {
  const uint32_t p = Houses[house].totalKoku * 100u / std::max<uint32_t>(1, Houses[h].totalKoku);
  static constexpr uint32_t Bounds[] = {34, 67, 100, 150, 200, 300};
  uint8_t band = 1;
  for (int i = 0; i < 6; ++i)
    if (p < Bounds[i]) {
      band = static_cast<uint8_t>(7 - i);
      break;
    }
  const uint32_t theirs = computer::SumHouseCorpsSoldiers(house);
  if (band > 4 && theirs > ours)
    --band;
  else if (band <= 4 && theirs < ours)
    ++band;
  return band == 7 ? NotRated : band;
}

// The houses with a band, in id order.
using RatedHouses = FixedList<uint8_t, HouseCount>;

// Rates every house that may be rated, the houses with a castle in or beside h's provinces, or from
// rank 4 every house with a head, against h, whose soldiers are `ours`; NotRated for the rest.
RatedHouses RateRivals(uint8_t h, uint32_t ours) {
  // The candidates by house id, one bit each: only they are weighed, the rest are NotRated.
  static_assert(HouseCount <= 64);
  uint64_t candidates = 0;
  if (Houses[h].rank < 4) {
    // The marked provinces are listed as they are marked, each once: only their castles are looked at.
    ForEveryProvince([](ProvinceRecord& q) { q.mark = 0; });
    FixedList<uint8_t, ProvinceCount> marked;
    const auto mark = [&marked](uint8_t p) {
      if (Provinces[p].mark) return;
      Provinces[p].mark = 1;
      marked.push_back(p);
    };
    KeptHouseControl(h).ForEachShare([&mark](uint8_t p, uint8_t) {
      mark(p);
      for (uint8_t n : Provinces[p].neighbours)
        if (n < ProvinceCount) mark(n);
    });
    for (uint8_t p : marked)
      for (uint32_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle && c < CastleCount; ++c)
        if (Castles[c].ownerHouse < HouseCount) candidates |= uint64_t{1} << Castles[c].ownerHouse;
  } else {
    candidates = ~uint64_t{0} >> (64 - HouseCount);
  }
#pragma GCC unroll 4
  for (HouseRecord& r : Houses) r.aiRivalBand = NotRated;
  RatedHouses rated;
  for (; candidates != 0; candidates &= candidates - 1) {
    const auto house = static_cast<uint8_t>(__builtin_ctzll(candidates));
    HouseRecord& r = Houses[house];
    if (r.headGeneral == NoGeneral || house == h || r.overlord == h || Houses[h].attitude[house] <= 40) continue;
    r.aiRivalBand = StrengthBand(house, h, ours);
    if (r.aiRivalBand != NotRated) rated.push_back(house);
  }
  return rated;
}

// True when every alliance of the house is with h.
bool AlliedOnlyWith(uint8_t house, uint8_t h) {
  const HouseRecord& r = Houses[house];
  for (int i = 0; i < static_cast<int>(RelatedHouseSlots); ++i)
    if (r.relatedHouses[i] != NoHouse && r.relationKind[i] == 0 && r.relatedHouses[i] != h) return false;
  return true;
}

// The related houses of h of one kind, largest first; empty entries are no one.
FixedList<uint8_t, RelatedHouseSlots> RelatedOfKind(uint8_t h, uint8_t kind) {
  FixedList<uint8_t, RelatedHouseSlots> houses;
  const HouseRecord& r = Houses[h];
  for (int i = 0; i < static_cast<int>(RelatedHouseSlots); ++i)
    if (r.relatedHouses[i] < HouseCount && r.relationKind[i] == kind && r.relatedHouses[i] != h)
      houses.push_back(r.relatedHouses[i]);
  SortLargestFirst(houses.begin(), houses.end());
  return houses;
}

// How the rest of the peace list is filled by the strongest band left and the house's caution:
// 1 every rated house largest first, 2 the same without the largest, 3 smallest first, 0 none.
uint8_t PeaceChoice(uint8_t strongest, uint8_t caution) {
  static constexpr uint8_t Choice[6][3] = {{1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {2, 2, 2}, {0, 3, 1}, {0, 0, 1}};
  if (strongest < 1 || strongest > 6) return 0;
  return Choice[strongest - 1][std::min<uint8_t>(caution, 2)];
}

// The owners whose castles h may attack, by owner id, over the houses: another house's, felt below
// h's aggression (from stage 2 by any feeling), and not on its peace list. Written over a whole
// block of owners with no test, so that it is a few vector steps; the owners past the houses stay 0.
void MarkFairOwners(const HouseRecord& h, const uint8_t (&relation)[256], uint8_t (&ownerMark)[256]) {
  constexpr std::size_t Block = 64;
  static_assert(HouseCount <= Block);
  uint8_t attitude[Block] = {};
  std::copy(std::begin(h.attitude), std::end(h.attitude), attitude);
  const uint8_t anyFeeling = Game.eraStage == 2;
  const uint8_t aggression = h.aiAggression;
  for (std::size_t owner = 0; owner < Block; ++owner)
    ownerMark[owner] = (relation[owner] == CastleRelation::Other) & (anyFeeling | (attitude[owner] < aggression));
  std::fill(ownerMark + HouseCount, ownerMark + Block, 0);
  for (uint8_t peace : h.aiHouses)
    if (peace < HouseCount) ownerMark[peace] = 0;
}

// An independents' castle whose first garrison corps is led by a protected leader; an empty first
// entry holds none.
bool HeldByProtectedLeader(const CastleRecord& castle) {
  const uint16_t first = castle.garrison[0];
  if (first >= CorpsCount) return false;
  const uint16_t leader = Corps[first].members[0];
  return leader < GeneralCount && Generals[leader].status == IndependentsStatus;
}

}  // namespace

void computer::ResetMilitaryPlans() {
  if (!HouseActs()) return;
  HouseRecord& h = ActingHouse();
  h.aiAggression = 0;
  h.aiMoney = h.aiMoveMoney = h.aiOpsMoney = 0;
  h.aiMilitaryCp = h.aiPoliticsCp = h.aiCp = h.aiMoveCp = h.aiOpsCp = 0;
  std::fill(std::begin(h.aiHouses), std::end(h.aiHouses), NoHouse);
  std::fill(std::begin(h.aiTargets), std::end(h.aiTargets), NoHouse);
  h.aiStance = 0;
  h.cp = ClampByte(h.cp * 5 / 4);
}

void computer::RollAggressiveness() {
  if (HouseActs()) ActingHouse().aiAggression = static_cast<uint8_t>(61 + Random(19));
}

void computer::ChooseMilitaryStance() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  HouseRecord& h = ActingHouse();
  const uint64_t limit = HouseSoldierLimit(id);
  const SoldiersAndRoom corps = HouseSoldiersAndRoom(id);
  const uint64_t soldiers = corps.soldiers;
  const uint64_t room = corps.room;
  if (limit * 9 / 10 < soldiers || room * 9 / 10 < soldiers) {
    h.aiStance = SpringOrSummer() && h.mobilisation < NoRoomMobilisation ? 0 : 1;
    return;
  }
  uint8_t r = 1;
  if (SpringOrSummer()) {
    const uint64_t f = h.aiCaution + 3u;
    if (limit * f / 10 >= soldiers && room * f / 10 >= soldiers)
      r = 2;
    else
      r = h.mobilisation >= NoRoomMobilisation ? 1 : 0;
  }
  if (Game.eraStage != 0)
    h.aiStance = r;
  else
    h.aiStance = SpringOrSummer() ? 0 : 1;
}

void computer::PlanTotalMobilisation() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  HouseRecord& h = ActingHouse();
  if (Game.difficulty == 0 || h.aiStance != 0 || !SpringOrSummer() || h.mobilisation >= NoRoomMobilisation) return;
  const int d = (117 - h.mobilisation) / 18;
  if (h.cp <= d) return;
  bool inWant = false;
  KeptHouseControl(id).ForEachShare(
      [&inWant](uint8_t p, uint8_t control) { inWant |= Provinces[p].harvest < (control >= 80 ? 70 : 50); });
  if (inWant && h.money < uint64_t{h.totalKoku} * (h.rank + 1u) * 2u) return;
  h.aiOpsCp = static_cast<uint8_t>(d);
  SpendByte(h.cp, d);
}

void computer::ReserveStageBudget() {
  if (!HouseActs()) return;
  HouseRecord& h = ActingHouse();
  const uint32_t b = Game.eraStage == 0 ? 50 : Game.eraStage * 100u;
  const uint32_t c = std::min<uint32_t>({Game.eraStage + h.aiCaution + 0u, h.cp, h.money / b});
  if (c == 0) return;
  h.aiCp = static_cast<uint8_t>(c);
  h.aiMoney = b * c;
  SpendByte(h.cp, c);
  h.money = MoneyAfter(h.money, b * c);
}

void computer::RateRivalHouses() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  HouseRecord& h = ActingHouse();
  if (h.aiCp == 0) return;
  const RatedHouses rated = RateRivals(id, SumHouseCorpsSoldiers(id));

  for (uint8_t house : RelatedOfKind(id, 1))
    if (!AddToPeaceList(h, house)) return;
  for (uint8_t ally : RelatedOfKind(id, 0)) {
    const uint8_t band = Houses[ally].aiRivalBand;
    if (band == NotRated || h.attitude[ally] >= h.aiAggression) continue;
    if (!AlliedOnlyWith(ally, id) && band > 5) continue;
    if (!AddToPeaceList(h, ally)) return;
    Houses[ally].aiRivalBand = NotRated;
  }
  if (PeaceListFull(h)) return;

  // Only a house rated above can still have a band: the allies just listed lost theirs.
  FixedList<uint8_t, HouseCount> open;
  uint8_t strongest = NotRated;
  for (uint8_t house : rated) {
    const uint8_t band = Houses[house].aiRivalBand;
    if (band == NotRated || house == id || OnPeaceList(h, house)) continue;
    open.push_back(house);
    strongest = std::min(strongest, band);
  }
  SortLargestFirst(open.begin(), open.end());
  const uint8_t choice = PeaceChoice(strongest, h.aiCaution);
  const uint8_t* first = open.begin();
  if (choice == 2 && !open.empty()) ++first;
  if (choice == 3) std::reverse(open.begin(), open.end());
  if (choice == 0) return;
  for (const uint8_t* house = first; house != open.end(); ++house)
    if (!AddToPeaceList(h, *house)) return;
}

void computer::MarkAttackTargets() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  const HouseRecord& h = ActingHouse();
  // MarkCastleRelations(id) and the marks in one pass: both depend on a castle's owner alone, but for
  // the independents' castles, whose mark depends on who holds them.
  uint8_t relation[256];
  CastleRelationsByOwner(id, relation);
  uint8_t ownerMark[256] = {};
  MarkFairOwners(h, relation, ownerMark);
  ownerMark[Independents] = relation[Independents] == CastleRelation::Other;
  // Most castles are a house's: unrolled, each is two look-ups by its owner, and only the
  // independents' look further.
#pragma GCC unroll 8
  for (uint32_t c = 0; c < CastleCount; ++c) {
    CastleRecord& castle = Castles[c];
    const uint8_t owner = castle.ownerHouse;
    castle.relation = relation[owner];
    if (owner != Independents)
      castle.aiMark = ownerMark[owner];
    else
      castle.aiMark = ownerMark[Independents] & !HeldByProtectedLeader(castle);
  }
}

void computer::ReserveMoveBudget() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  HouseRecord& h = ActingHouse();
  if (h.aiStance == 2) return;
  const uint32_t fee = std::max<uint32_t>(1, RankFee(MoveFee, h.rank));
  const uint32_t e = std::min<uint32_t>({h.totalKoku / (h.aiCaution * 200u + 800u) + 4u, CountHouseCorps(id), h.cp,
                                         h.money / fee, (h.cp + h.aiCp + 0u) / 2u});
  h.aiMoveCp = static_cast<uint8_t>(e);
  h.aiMoveMoney = e * fee;
  SpendByte(h.cp, e);
  h.money = MoneyAfter(h.money, uint64_t{e} * fee);
}

void computer::ReserveCorpsMoney() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  HouseRecord& h = ActingHouse();
  if (h.aiStance == 2) return;
  uint32_t k = std::min<uint32_t>(h.totalKoku / (h.aiCaution * 200u + 800u) + 2u, CountHouseCorps(id));
  FixedList<uint16_t, CorpsListSlots> full;
  for (uint16_t corps : HouseCorpsIds(id)) {
    const uint32_t members = CountCorpsMembers(corps);
    if (CountCorpsSoldiers(corps) * 10u > members * Game.soldierCap * (9u - members)) full.push_back(corps);
  }
  SmallStableSort(full.begin(), full.end(),
                  [](uint16_t a, uint16_t b) { return CountCorpsSoldiers(a) > CountCorpsSoldiers(b); });
  k = std::min<uint32_t>(k, static_cast<uint32_t>(full.size()));
  for (uint16_t corps : full) {
    if (k == 0) break;
    const uint64_t g = uint64_t{CountCorpsSoldiers(corps)} * h.rank / 50;
    if (h.money < 2 * g) continue;
    h.money = MoneyAfter(h.money, g);
    h.aiOpsMoney = static_cast<uint32_t>(std::min<uint64_t>(UINT32_MAX, h.aiOpsMoney + g));
    --k;
  }
}

void computer::SplitCommandPoints() {
  if (!HouseActs()) return;
  HouseRecord& h = ActingHouse();
  h.aiPoliticsCp = static_cast<uint8_t>(h.cp / 2);
  h.aiMilitaryCp = static_cast<uint8_t>(h.cp - h.cp / 2);
  h.cp = 0;
}

void computer::RaiseMobilisation() {
  if (!HouseActs()) return;
  HouseRecord& h = ActingHouse();
  if (h.mobilisation >= 100 || h.mobilisationStep == 0 || h.aiMilitaryCp < 5) return;
  uint32_t largest = 0;
#pragma GCC unroll 4
  for (const HouseRecord& r : Houses) largest = std::max<uint32_t>(largest, r.totalKoku);
  // A house of no koku rates every rival as far larger than itself.
  const uint32_t e = largest * 300 / std::max<uint32_t>(1, h.totalKoku);
  const int64_t pace = (int64_t{Game.year} - 1500) * 500 / (std::min<uint32_t>(e, 1500) + h.aiCaution * 100u + 300u);
  if (pace < h.mobilisation) return;
  h.aiMilitaryCp = static_cast<uint8_t>(h.aiMilitaryCp - 5);
  h.mobilisation = static_cast<uint8_t>(std::min(100, h.mobilisation + h.mobilisationStep));
}
