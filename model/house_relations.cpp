/*
 * Keeps the ties between houses: attitudes held the same both ways, each house's list of allies
 * and vassals beside its overlord byte, the absorbing of a vassal house, and the lending of a
 * corps. A corps changes house by swapping its record with a free record of the receiver's band,
 * then renaming it in its members, its castle and the corps list. Making, breaking or
 * subordinating a tie ends by marking the player's castle relations.
 */
#include "model/house_relations.h"

#include <algorithm>

#include "model/castle_relations.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

constexpr uint8_t StipendCap = 250;
// A corps taken over in an absorption gets just these flags; its old ones are dropped.
constexpr uint8_t NewlySubmittedActed = CorpsFlag::NewVassal | CorpsFlag::Acted;

bool IsHouse(uint8_t house) { return house < HouseCount; }

void EmptySlot(HouseRecord& h, std::size_t slot) {
  h.relatedHouses[slot] = NoHouse;
  // NoHouse in both bytes marks an empty entry, which FreeRelationSlot finds by looking up
  // NoHouse.
  h.relationKind[slot] = NoHouse;
}

void LeaveOverlord(uint8_t house) {
  HouseRecord& h = Houses[house];
  // A house that is its own overlord has none; leaving sets that state and removes the house from
  // the old overlord's list.
  if (h.overlord == house) return;
  if (IsHouse(h.overlord)) ClearRelation(h.overlord, house);
  h.overlord = house;
}

void MarkRelationsForPlayer() {
  if (IsHouse(Game.playerHouse)) MarkCastleRelations(Game.playerHouse);
}

uint8_t FreeCorpsListEntries(uint8_t house) { return static_cast<uint8_t>(CorpsListSlots - CountHouseCorps(house)); }

uint16_t FreeCorpsRecords(CorpsBand band) {
  uint16_t free = 0;
  for (uint16_t c = band.first; c < band.end; ++c) free += Corps[c].members[0] == NoGeneral;
  return free;
}

// Puts the corps' new id where its castle listed the old one.
void RenameInCastle(uint16_t castle, uint16_t from, uint16_t to) {
  if (castle >= CastleCount) return;
  for (uint16_t& entry : Castles[castle].garrison)
    if (entry == from) entry = to;
  for (uint16_t& entry : Castles[castle].attackers)
    if (entry == from) entry = to;
}

// The corps record moves to a free record of the house's band (the two are swapped); its members
// follow it. The new id, or the old one when it is that free record itself.
uint16_t MoveCorpsRecord(uint16_t corps, uint16_t free) {
  // After the swap the old id holds the free record's contents, so the old id becomes the free
  // record and the corps now lives at free.
  if (free != corps) SwapBytes(&Corps[corps], &Corps[free], sizeof(CorpsRecord));
  for (uint16_t member : Corps[free].members)
    if (member < GeneralCount) Generals[member].corps = free;
  return free;
}

void EnterInCorpsList(uint8_t house, uint16_t corps) {
  for (uint16_t& entry : Houses[house].corpsList)
    if (entry == NoCorps) {
      entry = corps;
      return;
    }
}

// The vassal's family become the overlord's retainers with a stipend at the overlord's rank.
void TakeIntoService(uint16_t corps, uint8_t overlordRank) {
  for (uint16_t member : Corps[corps].members) {
    if (member >= GeneralCount) continue;
    GeneralRecord& g = Generals[member];
    // Only family members, status 1, get a new stipend; all end as status 0. Example: worth 60 +
    // 70 + 50 + 100 + 20 = 300 at overlord rank 2 gives 300 x 3 / 20 = 45; a worth of 2,000 gives
    // 300, capped to 250.
    if (g.status == 1) {
      const uint32_t worth = uint32_t{g.military} + g.intellect + g.politics + g.soldiers + g.guns;
      g.stipend = static_cast<uint8_t>(std::min<uint32_t>(worth * (overlordRank + 1u) / 20, StipendCap));
    }
    g.status = 0;
  }
}

}  // namespace

// Clamps to 1-100, then puts twenty values to a level: 1-20 is 1, 21-40 is 2, 100 is 5; 0 or less
// counts as 1.
uint8_t AttitudeLevel(int attitude) { return static_cast<uint8_t>((std::clamp(attitude, 1, 100) - 1) / 20 + 1); }

void ChangeAttitudeBothWays(uint8_t a, uint8_t b, int delta) {
  if (!IsHouse(a) || !IsHouse(b)) return;
  // Starts from a's view of b only; b's old view of a is overwritten with the same clamped sum.
  SetAttitudeBothWays(a, b, Houses[a].attitude[b] + delta);
}

void SetAttitudeBothWays(uint8_t a, uint8_t b, int value) {
  if (!IsHouse(a) || !IsHouse(b)) return;
  const auto kept = static_cast<uint8_t>(std::clamp(value, MinAttitude, MaxAttitude));
  Houses[a].attitude[b] = kept;
  Houses[b].attitude[a] = kept;
}

uint16_t FreeRelationSlot(uint8_t house) { return IsHouse(house) ? FindRelatedHouse(house, NoHouse) : NoSlot; }

void ClearRelation(uint8_t house, uint8_t other) {
  if (!IsHouse(house) || !IsHouse(other)) return;
  const uint16_t slot = FindRelatedHouse(house, other);
  if (slot != NoSlot) EmptySlot(Houses[house], slot);
}

void DissolveHouseRelations(uint8_t house) {
  if (!IsHouse(house)) return;
  HouseRecord& h = Houses[house];
  for (std::size_t i = 0; i < RelatedHouseSlots; ++i) {
    const uint8_t other = h.relatedHouses[i];
    if (!IsHouse(other)) continue;
    if (h.relationKind[i] == RelationKind::Alliance) {
      ClearRelation(other, house);
      EmptySlot(h, i);
    } else if (h.relationKind[i] == RelationKind::Subordinate) {
      // A vassal of this house is set to be its own overlord, that is, free.
      if (Houses[other].overlord == house) Houses[other].overlord = other;
      ClearRelation(other, house);
      EmptySlot(h, i);
    }
  }
  // Last, the house leaves its own overlord, who drops it from its list.
  LeaveOverlord(house);
}

bool MakeAlliance(uint8_t a, uint8_t b) {
  if (!IsHouse(a) || !IsHouse(b) || a == b) return false;
  // Both houses must have a free entry before anything changes, so a refusal leaves nothing half
  // made.
  if (FreeRelationSlot(a) == NoSlot || FreeRelationSlot(b) == NoSlot) return false;
  // Allies must be free houses, so each first leaves any overlord.
  LeaveOverlord(a);
  LeaveOverlord(b);
  for (auto [holder, other] : {std::pair{a, b}, std::pair{b, a}}) {
    const uint16_t slot = FreeRelationSlot(holder);
    Houses[holder].relatedHouses[slot] = other;
    Houses[holder].relationKind[slot] = RelationKind::Alliance;
  }
  MarkRelationsForPlayer();
  return true;
}

void BreakHouseRelation(uint8_t a, uint8_t b) {
  if (!IsHouse(a) || !IsHouse(b) || a == b) return;
  ClearRelation(a, b);
  ClearRelation(b, a);
  if (Houses[a].overlord == b) Houses[a].overlord = a;
  if (Houses[b].overlord == a) Houses[b].overlord = b;
  MarkRelationsForPlayer();
}

// Only houses with a head count. Example: a largest total of 2,500 gives 4, exactly 10,000 gives
// 2, and anything above that gives 1.
uint8_t LargestHouseFactor() {
  uint16_t largest = 0;
  for (const HouseRecord& h : Houses)
    if (h.headGeneral != NoGeneral && h.totalKoku > largest) largest = h.totalKoku;
  if (largest <= 1000) return 5;
  if (largest <= 3000) return 4;
  if (largest <= 5000) return 3;
  if (largest <= 10000) return 2;
  return 1;
}

bool MakeHouseSubordinate(uint8_t overlord, uint8_t house) {
  if (!IsHouse(overlord) || !IsHouse(house) || overlord == house) return false;
  // Needs either an entry already naming the house, which is cleared and reused below, or a free
  // one.
  if (FindRelatedHouse(overlord, house) == NoSlot && FreeRelationSlot(overlord) == NoSlot) return false;
  ClearRelation(overlord, house);
  // The new vassal drops its alliances, frees its own vassals and leaves its old overlord first.
  DissolveHouseRelations(house);
  const uint16_t slot = FreeRelationSlot(overlord);
  Houses[overlord].relatedHouses[slot] = house;
  Houses[overlord].relationKind[slot] = RelationKind::Subordinate;
  Houses[house].overlord = overlord;
  MarkRelationsForPlayer();
  return true;
}

bool CanAbsorbVassalHouse(uint8_t overlord, uint8_t vassal) {
  if (!IsHouse(overlord) || !IsHouse(vassal) || overlord == vassal) return false;
  const CorpsBand band = CorpsBandOf(overlord);
  uint16_t fromOutside = 0, fromInside = 0;
  for (uint16_t corps : Houses[vassal].corpsList) {
    if (corps >= CorpsCount) continue;
    ++(band.Holds(corps) ? fromInside : fromOutside);
  }
  if (fromOutside + fromInside > FreeCorpsListEntries(overlord)) return false;
  // A record from outside the band takes a free one for good; one inside frees its own as it moves,
  // but the first of them may come after the outside ones have taken every other free record.
  const uint16_t needed = fromOutside + (fromInside > 0 ? 1 : 0);
  // Example: two corps from outside and three from inside need five free list entries and three
  // free records.
  return FreeCorpsRecords(band) >= needed;
}

bool AbsorbVassalHouse(uint8_t overlord, uint8_t vassal) {
  if (!CanAbsorbVassalHouse(overlord, vassal)) return false;
  // The vassal's own vassals go free and its allies drop it, so no living house keeps a tie to a
  // house that is gone.
  DissolveHouseRelations(vassal);
  HouseRecord& v = Houses[vassal];
  for (uint16_t& entry : v.corpsList) {
    const uint16_t corps = entry;
    if (corps >= CorpsCount) continue;
    entry = NoCorps;
    // Read before the move, because after the swap the old id holds another record's contents.
    const uint16_t castle = Corps[corps].castle;
    const uint16_t moved = MoveCorpsRecord(corps, FindFreeCorpsSlot(overlord));
    EnterInCorpsList(overlord, moved);
    RenameInCastle(castle, corps, moved);
    Corps[moved].targetCastle = NoCastle;
    Corps[moved].flags = NewlySubmittedActed;
    TakeIntoService(moved, Houses[overlord].rank);
  }
  for (CastleRecord& castle : Castles)
    if (castle.ownerHouse == vassal) castle.ownerHouse = overlord;
  // Castle owners have changed, so the cached control and castle lists are dropped before anything
  // reads them.
  ForgetHouseControl();
  // NoGeneral as head marks the house as gone; LargestHouseFactor, for one, skips such houses.
  v.headGeneral = NoGeneral;
  for (uint8_t h = 0; h < HouseCount; ++h) SetAttitudeBothWays(vassal, h, MinAttitude);
  MarkCastleRelations(overlord);
  return true;
}

uint16_t PickLendableCorps(uint8_t lender) {
  if (!IsHouse(lender)) return NoCorps;
  uint16_t best = NoCorps, bestSoldiers = 0;
  for (uint16_t corps : Houses[lender].corpsList) {
    if (corps >= CorpsCount) continue;
    // Only a corps led by an ordinary general, status 0, can be lent; a corps led by a family
    // member is never picked.
    const CorpsRecord& c = Corps[corps];
    // A corps lent to this house is not its own to lend on.
    if (c.members[0] >= GeneralCount || Generals[c.members[0]].status != 0 || c.lenderHouse != NoHouse) continue;
    const uint16_t soldiers = CountCorpsSoldiers(corps);
    if (best == NoCorps || soldiers > bestSoldiers) best = corps, bestSoldiers = soldiers;
  }
  return best;
}

uint16_t BorrowingCastle(uint8_t borrower) {
  if (!IsHouse(borrower)) return NoCastle;
  const uint16_t head = Houses[borrower].headGeneral;
  const uint16_t headCorps = head < GeneralCount ? Generals[head].corps : NoCorps;
  const uint16_t castle = headCorps < CorpsCount ? Corps[headCorps].castle : NoCastle;
  // The loan goes to the head's castle, which needs its last garrison entry free, since the lent
  // corps is put there and then compacted.
  if (castle >= CastleCount || Castles[castle].garrison[GarrisonSlots - 1] != NoCorps) return NoCastle;
  if (FreeCorpsListEntries(borrower) == 0 || FindFreeCorpsSlot(borrower) == NoSlot) return NoCastle;
  return castle;
}

uint16_t LendCorps(uint8_t lender, uint8_t borrower, uint16_t corps) {
  const uint16_t castle = BorrowingCastle(borrower);
  if (!IsHouse(lender) || lender == borrower || castle == NoCastle || corps >= CorpsCount ||
      FindHouseCorpsSlot(lender, corps) == NoSlot)
    return NoCorps;
  // Flags and castle are read before detaching and moving, since the move swaps the record away.
  const uint8_t flags = Corps[corps].flags;
  const uint16_t from = Corps[corps].castle;
  DetachCorps(lender, corps, from);
  if (from < CastleCount) CompactCastleCorps(from);
  const uint16_t lent = MoveCorpsRecord(corps, FindFreeCorpsSlot(borrower));
  EnterInCorpsList(borrower, lent);
  Castles[castle].garrison[GarrisonSlots - 1] = lent;
  CompactCastleCorps(castle);
  CorpsRecord& c = Corps[lent];
  c.castle = castle;
  // Keeps the lender's flags except Acted; lenderHouse marks the corps as on loan, which
  // PickLendableCorps reads.
  c.flags = static_cast<uint8_t>(flags & ~CorpsFlag::Acted);
  c.lenderHouse = lender;
  c.targetCastle = NoCastle;
  return lent;
}
