/*
 * Rates corps from their members' abilities, orders their members, spreads a house's new soldiers
 * and guns over its corps, and moves corps records between castles, houses and the independents.
 * Every rating rests on RatingOf over the best member and the leader in slot 0. DistributeTroops
 * orders a house's corps by CorpsStrength and hands out units through Spread. The moving functions
 * keep the house corps list, castle garrison entries, CorpsRecord.castle and each member's
 * GeneralRecord.corps in step.
 */
#include "model/corps_rules.h"

#include <algorithm>
#include <utility>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

constexpr uint16_t GunLimit = 250;

// A rating from the best member's ability and the leader's own.
uint8_t RatingOf(uint32_t best, uint32_t leader) { return static_cast<uint8_t>((best + leader) / 20); }

// Slot 0 is the leader, and ids at or above GeneralCount are skipped. For example, leader military
// 80 and a member's 95 give (95 + 80) / 20 = 8.
uint8_t Rating(uint16_t corps, uint8_t GeneralRecord::*ability) {
  if (corps >= CorpsCount) return 0;
  const CorpsRecord& c = Corps[corps];
  uint32_t best = 0;
#pragma GCC unroll 4
  for (uint16_t g : c.members)
    if (g < GeneralCount && Generals[g].*ability > best) best = Generals[g].*ability;
  const uint32_t leader = c.members[0] < GeneralCount ? Generals[c.members[0]].*ability : 0;
  return RatingOf(best, leader);
}

// One pass over the corps' members: each one that may still take a unit gets one while units
// remain. Returns the units given.
template <typename MayTake>
uint32_t GiveOnePass(uint16_t corps, uint32_t& units, uint16_t GeneralRecord::*field, MayTake mayTake) {
  uint32_t given = 0;
  for (uint16_t g : Corps[corps].members) {
    if (units == 0) break;
    if (g >= GeneralCount || !mayTake(Generals[g])) continue;
    ++(Generals[g].*field);
    --units;
    ++given;
  }
  return given;
}

// Each corps is passed over repeatedly until a pass gives nothing or the units run out, so a
// stronger corps fills before the next one gets any. For example, five units for two members with
// room give passes of 2, 2 and 1.
template <typename MayTake>
void Spread(const uint16_t* order, uint32_t units, uint16_t GeneralRecord::*field, MayTake mayTake) {
  for (std::size_t i = 0; i < CorpsListSlots && units > 0; ++i) {
    if (order[i] >= CorpsCount) continue;
    uint32_t given = 0;
    do given = GiveOnePass(order[i], units, field, mayTake);
    while (given > 0 && units > 0);
  }
}

}  // namespace

uint8_t CorpsMilitaryRating(uint16_t corps) { return Rating(corps, &GeneralRecord::military); }
uint8_t CorpsIntellectRating(uint16_t corps) { return Rating(corps, &GeneralRecord::intellect); }
uint8_t CorpsPoliticsRating(uint16_t corps) { return Rating(corps, &GeneralRecord::politics); }

namespace {

// The military and intellect ratings and the members, in one pass over the members: the computer
// houses weigh their corps by them thousands of times a season.
struct CombatRatings {
  uint32_t military = 0, intellect = 0, members = 0;
};
CombatRatings CombatRatingsOf(const CorpsRecord& c) {
  uint32_t military = 0, intellect = 0;
  CombatRatings r;
#pragma GCC unroll 4
  for (uint16_t g : c.members) {
    // Every entry other than NoGeneral counts as a member, while the maxima skip any id at or
    // above GeneralCount.
    r.members += g != NoGeneral;
    if (g >= GeneralCount) continue;
    military = std::max<uint32_t>(military, Generals[g].military);
    intellect = std::max<uint32_t>(intellect, Generals[g].intellect);
  }
  const GeneralRecord* leader = c.members[0] < GeneralCount ? &Generals[c.members[0]] : nullptr;
  r.military = RatingOf(military, leader ? leader->military : 0);
  r.intellect = RatingOf(intellect, leader ? leader->intellect : 0);
  return r;
}

}  // namespace

// For example, military 8 + intellect 7 + 3 members gives 18. The sum is truncated to 8 bits.
uint8_t CorpsStrength(uint16_t corps) {
  if (corps >= CorpsCount) return 0;
  const CombatRatings r = CombatRatingsOf(Corps[corps]);
  return static_cast<uint8_t>(r.military + r.intellect + r.members);
}

CorpsFightParts CorpsFightPartsOf(uint16_t corps) {
  CorpsFightParts parts;
  if (corps >= CorpsCount) return parts;
  const CorpsRecord& c = Corps[corps];
  uint32_t military = 0, intellect = 0;
#pragma GCC unroll 4
  for (uint16_t g : c.members) {
    if (g >= GeneralCount) continue;
    const GeneralRecord& member = Generals[g];
    // The casts keep the sums at 16 bits, so they wrap past 65535.
    parts.soldiers = static_cast<uint16_t>(parts.soldiers + member.soldiers);
    parts.guns = static_cast<uint16_t>(parts.guns + member.guns);
    military = std::max<uint32_t>(military, member.military);
    intellect = std::max<uint32_t>(intellect, member.intellect);
  }
  const GeneralRecord* leader = c.members[0] < GeneralCount ? &Generals[c.members[0]] : nullptr;
  parts.militaryAndIntellect = uint32_t{RatingOf(military, leader ? leader->military : 0)} +
                               RatingOf(intellect, leader ? leader->intellect : 0);
  return parts;
}

void SortCorpsMembers(uint16_t corps) {
  if (corps >= CorpsCount) return;
  CorpsRecord& c = Corps[corps];
  uint16_t head = NoGeneral;
  // Without a castle owned by a house below HouseCount, the head stays NoGeneral, which matches no
  // entry that is read.
  if (c.castle < CastleCount && Castles[c.castle].ownerHouse < HouseCount)
    head = Houses[Castles[c.castle].ownerHouse].headGeneral;

  // The head first, then the family, then the rest, each in its former order: in one pass, the
  // head moved forward in place (never past the slot read) and the others set aside.
  uint16_t family[MemberSlots], rest[MemberSlots];
  std::size_t next = 0, familyCount = 0, restCount = 0;
  for (std::size_t i = 0; i < MemberSlots; ++i) {
    const uint16_t g = c.members[i];
    if (g == NoGeneral) continue;
    // next never exceeds i, so the head's write lands on a slot already read. For example, members
    // A, H, F, B, with H the head and F family, become H, F, A, B.
    if (g == head)
      c.members[next++] = g;
    else if (Generals[g].status == 1)
      family[familyCount++] = g;
    else
      rest[restCount++] = g;
  }
  for (std::size_t i = 0; i < familyCount; ++i) c.members[next++] = family[i];
  for (std::size_t i = 0; i < restCount; ++i) c.members[next++] = rest[i];
  while (next < MemberSlots) c.members[next++] = NoGeneral;
}

void DistributeTroops(uint8_t house, uint32_t soldiers, uint32_t guns) {
  if (house >= HouseCount) return;
  uint16_t order[CorpsListSlots];
  uint8_t strength[CorpsListSlots];
  for (std::size_t i = 0; i < CorpsListSlots; ++i) {
    order[i] = Houses[house].corpsList[i];
    strength[i] = CorpsStrength(order[i]);
  }
  // Not a stable sort: this exact exchange order decides which of two equally strong corps is
  // served first.
  for (std::size_t k = 0; k + 1 < CorpsListSlots; ++k) {
    for (std::size_t j = k + 1; j < CorpsListSlots; ++j) {
      if (order[j] == NoCorps || (order[k] != NoCorps && strength[k] >= strength[j])) continue;
      std::swap(order[k], order[j]);
      std::swap(strength[k], strength[j]);
    }
  }
  const uint16_t cap = Game.soldierCap;
  Spread(order, soldiers, &GeneralRecord::soldiers, [cap](const GeneralRecord& g) { return g.soldiers < cap; });
  // Guns go out after soldiers, so the new soldier counts bound them. A member with no soldiers
  // takes no guns.
  Spread(order, guns, &GeneralRecord::guns,
         [](const GeneralRecord& g) { return g.guns < GunLimit && g.guns < g.soldiers; });
}

void DetachCorps(uint8_t house, uint16_t corps, uint16_t castle) {
  if (corps >= CorpsCount) return;
  if (house < HouseCount)
    for (uint16_t& entry : Houses[house].corpsList)
      if (entry == corps) entry = NoCorps;
  if (castle < CastleCount) {
    for (uint16_t& entry : Castles[castle].garrison)
      if (entry == corps) entry = NoCorps;
    for (uint16_t& entry : Castles[castle].attackers)
      if (entry == corps) entry = NoCorps;
  }
  Corps[corps].castle = NoCastle;
  Corps[corps].flags = 0;
}

void MoveCorpsBetweenCastles(uint16_t corps, uint16_t from, uint16_t to) {
  for (uint16_t& entry : Castles[from].garrison)
    if (entry == corps) entry = NoCorps;
  CompactCastleCorps(from);
  // The corps enters the last garrison slot, and then CompactCastleCorps runs on the destination.
  Castles[to].garrison[GarrisonSlots - 1] = corps;
  CompactCastleCorps(to);
  Corps[corps].castle = to;
}

// n counts the listed corps. Each record c is swapped into record n after its members and garrison
// entries are renumbered. The record that sat at n lands at c with nothing renumbered, so records
// from 0 upward must hold no live corps.
void MoveCorpsToPlayerBand(uint8_t house) {
  uint16_t n = 0;
  for (uint16_t& entry : Houses[house].corpsList) {
    const uint16_t c = entry;
    if (c >= CorpsCount) continue;
    for (uint16_t member : Corps[c].members)
      if (member < GeneralCount) Generals[member].corps = n;
    if (Corps[c].castle < CastleCount)
      for (uint16_t& garrison : Castles[Corps[c].castle].garrison)
        if (garrison == c) garrison = n;
    entry = n;
    std::swap(Corps[n], Corps[c]);
    ++n;
  }
}

void StartCorps(uint16_t corps, uint16_t leader, uint16_t castle) {
  CorpsRecord& c = Corps[corps];
  // ClearCorps runs first so nothing of the record's former corps remains.
  ClearCorps(c);
  c.members[0] = leader;
  c.castle = castle;
  const uint8_t province = FindCastleProvince(castle);
  c.morale = province < ProvinceCount ? Provinces[province].troopQuality : 0;
  if (leader < GeneralCount) Generals[leader].corps = corps;
  Castles[castle].garrison[GarrisonSlots - 1] = corps;
  CompactCastleCorps(castle);
}

void PassCorpsToIndependents(uint8_t house, uint16_t corps, uint16_t record, uint16_t castle) {
  // This is read before DetachCorps, which sets the corps' castle to NoCastle.
  const uint16_t from = Corps[corps].castle;
  DetachCorps(house, corps, from);
  if (from < CastleCount) CompactCastleCorps(from);
  // SwapBytes exchanges the two records whole, so the free record takes the corps' data.
  if (record != corps) SwapBytes(&Corps[corps], &Corps[record], sizeof(CorpsRecord));
  CorpsRecord& c = Corps[record];
  c.castle = castle;
  c.fatigue = 0;
  const uint8_t province = FindCastleProvince(castle);
  c.morale = province < ProvinceCount ? Provinces[province].troopQuality : 0;
  c.flags = 0;
  // Only the first free entry is taken. With none free, the corps stands in no garrison entry.
  for (uint16_t& slot : Castles[castle].garrison)
    if (slot == NoCorps) {
      slot = record;
      break;
    }
  CompactCastleCorps(castle);
  for (uint16_t member : c.members)
    if (member < GeneralCount) Generals[member].corps = record;
}

void GiveCastleToIndependents(uint16_t castle, uint16_t corps) {
  Castles[castle].ownerHouse = Independents;
  // The band is the offset from the independents' first record. For example, with a band starting
  // at 200, corps 203 gives 3.
  Castles[castle].indepBand = static_cast<uint8_t>(corps - CorpsBandOf(Independents).first);
}
