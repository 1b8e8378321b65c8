// A computer house rebuilds its corps castle by castle: the generals of a castle's corps are pooled
// and each corps gets the best leader left, the strongest of the rest beside him.

#include <cstddef>

#include "model/corps_rules.h"
#include "model/house_castle_list.h"
#include "model/model_rules.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"

namespace {

constexpr uint8_t FamilyStatus = 1;
constexpr uint8_t TrustedLoyalty = 100;

struct Pooled {
  uint16_t general;
  uint8_t morale;  // of the corps he left
  bool placed;
};

// The house's own corps that may be rebuilt: not a new vassal's, and not one lent by another house.
bool Regroupable(uint16_t corps, uint8_t house) {
  return corps < CorpsCount && !(Corps[corps].flags & CorpsFlag::NewVassal) && Corps[corps].lenderHouse == NoHouse &&
         FindHouseCorpsSlot(house, corps) != NoSlot;
}

// A castle's regroupable corps of the house, in garrison order.
struct CastleCorps {
  uint16_t ids[GarrisonSlots];
  std::size_t count = 0;
};

CastleCorps RegroupableAt(uint16_t castle, uint8_t house) {
  CastleCorps found;
  for (uint16_t corps : Castles[castle].garrison)
    if (Regroupable(corps, house)) found.ids[found.count++] = corps;
  return found;
}

uint8_t RegroupScore(const GeneralRecord& g) { return static_cast<uint8_t>(g.military / 10 + 2 * (g.intellect / 10)); }

// The generals pooled at one castle: at most every member of every garrison corps.
struct Pool {
  Pooled entries[GarrisonSlots * MemberSlots];
  std::size_t count = 0;
  std::size_t size() const { return count; }
  Pooled& operator[](std::size_t i) { return entries[i]; }
  const Pooled& operator[](std::size_t i) const { return entries[i]; }
};

// The pool entry to lead the next corps: the head, else the last of the family, else the most able
// of those loyal at 100 or more, else the most loyal; pool.size() when no one is left.
std::size_t ChooseLeader(const Pool& pool, uint16_t head) {
  const std::size_t none = pool.size();
  std::size_t pick = none;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    if (pool[i].placed) continue;
    if (pool[i].general == head) return i;
    if (Generals[pool[i].general].status == FamilyStatus) pick = i;
  }
  if (pick != none) return pick;
  // The most able of the trusted, else the most loyal: both found in one pass.
  std::size_t loyal = none;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    if (pool[i].placed) continue;
    const GeneralRecord& g = Generals[pool[i].general];
    if (g.loyalty >= TrustedLoyalty && (pick == none || g.aiMark > Generals[pool[pick].general].aiMark)) pick = i;
    const GeneralRecord* best = loyal == none ? nullptr : &Generals[pool[loyal].general];
    if (!best || g.loyalty > best->loyalty || (g.loyalty == best->loyalty && g.aiMark > best->aiMark)) loyal = i;
  }
  return pick != none ? pick : loyal;
}

// Rebuilds the house's regroupable corps of the castle (pooled) around the best leaders; a corps
// left without one is detached.
void RegroupCorps(uint16_t castle, uint8_t id, uint16_t head, const CastleCorps& pooled) {
  Pool pool;
  for (std::size_t c = 0; c < pooled.count; ++c) {
    const uint16_t corps = pooled.ids[c];
    for (uint16_t& member : Corps[corps].members) {
      if (member >= GeneralCount) continue;
      Generals[member].aiMark = RegroupScore(Generals[member]);
      pool[pool.count++] = {member, Corps[corps].morale, false};
      member = NoGeneral;
    }
  }

  const auto before = [&](std::size_t a, std::size_t b) {
    const GeneralRecord& ga = Generals[pool[a].general];
    const GeneralRecord& gb = Generals[pool[b].general];
    return ga.aiMark != gb.aiMark ? ga.aiMark > gb.aiMark : ga.soldiers > gb.soldiers;
  };
  // The pooled corps that keep a leader: they are the castle's regroupable corps once it is compacted.
  uint16_t keptCorps[GarrisonSlots];
  std::size_t keptCount = 0;
  // The whole pool in the order the others are taken, sorted stably by insertion (a dozen at most):
  // the marks and soldiers it is sorted by stay as they are while the corps are filled.
  std::size_t order[GarrisonSlots * MemberSlots];
  for (std::size_t i = 0; i < pool.size(); ++i) {
    std::size_t at = i;
    for (; at > 0 && before(i, order[at - 1]); --at) order[at] = order[at - 1];
    order[at] = i;
  }
  for (std::size_t c = 0; c < pooled.count; ++c) {
    const uint16_t corps = pooled.ids[c];
    const std::size_t leader = ChooseLeader(pool, head);
    if (leader == pool.size()) {
      DetachCorps(id, corps, castle);
      continue;
    }
    keptCorps[keptCount++] = corps;
    std::size_t picked[MemberSlots] = {leader};
    std::size_t pickedCount = 1;
    pool[leader].placed = true;
    for (std::size_t i = 0; i < pool.size() && pickedCount < MemberSlots; ++i) {
      if (pool[order[i]].placed) continue;
      picked[pickedCount++] = order[i];
      pool[order[i]].placed = true;
    }
    uint64_t soldiers = 0, weighted = 0;
    for (std::size_t slot = 0; slot < pickedCount; ++slot) {
      const Pooled& p = pool[picked[slot]];
      Corps[corps].members[slot] = p.general;
      Generals[p.general].corps = corps;
      soldiers += Generals[p.general].soldiers;
      weighted += uint64_t{Generals[p.general].soldiers} * p.morale;
    }
    // Men without soldiers bring no spirit with them.
    Corps[corps].morale = soldiers ? ClampByte(weighted / soldiers) : 0;
  }
  CompactCastleCorps(castle);
  // Each corps is sorted on its own, so their order does not matter.
  for (std::size_t c = 0; c < keptCount; ++c) SortCorpsMembers(keptCorps[c]);
}

}  // namespace

void computer::RegroupCastleCorps() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  const uint16_t head = ActingHouse().headGeneral;
  // Regrouping moves generals and corps, never a castle's owner: the list taken first stands. It
  // changes no other castle's corps, so each castle's are found once, before its regrouping.
  for (uint16_t c : HouseCastleList(id)) {
    const CastleCorps pooled = RegroupableAt(c, id);
    if (pooled.count > 0) RegroupCorps(c, id, head, pooled);
  }
}

void computer::RegroupOneCastle(uint16_t castle) {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  RegroupCorps(castle, id, ActingHouse().headGeneral, RegroupableAt(castle, id));
}
