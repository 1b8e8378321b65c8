#pragma once
// What the steps of a computer house's military turn share: the acting house, its corps, and the
// safe arithmetic on byte fields and money.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "strategy/house_corps_list.h"

inline uint8_t ActingHouseId() { return static_cast<uint8_t>(Game.actingHouse); }
inline HouseRecord& ActingHouse() { return Houses[ActingHouseId()]; }

// A value clamped into a byte field.
inline uint8_t ClampByte(int64_t value) { return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255)); }
// Takes at most what there is.
inline void SpendByte(uint8_t& field, int64_t amount) { field = ClampByte(int64_t{field} - amount); }
inline uint32_t MoneyAfter(uint32_t money, uint64_t amount) {
  return amount < money ? static_cast<uint32_t>(money - amount) : 0;
}

// Calls f(corps) for the house's corps in its own castles of the province, castle by castle and slot
// by slot, each castle's garrison up to its first empty entry.
template <typename F>
void ForEachProvinceGarrisonCorps(uint8_t province, uint8_t house, F f) {
  const ProvinceRecord& q = Provinces[province];
  for (uint32_t c = q.firstCastle; c <= q.lastCastle && c < CastleCount; ++c) {
    if (Castles[c].ownerHouse != house) continue;
    for (uint16_t corps : Castles[c].garrison) {
      if (corps >= CorpsCount) break;
      f(corps);
    }
  }
}

// The members of a corps, kept in place.
struct CorpsMembers {
  uint16_t ids[MemberSlots];
  std::size_t count = 0;
  const uint16_t* begin() const { return ids; }
  const uint16_t* end() const { return ids + count; }
};

// The corps' members in the order of `before` on their records, slot order among equals.
template <typename Before>
CorpsMembers MembersInOrder(uint16_t corps, Before before) {
  CorpsMembers members;
  for (uint16_t g : Corps[corps].members) {
    if (g >= GeneralCount) continue;
    std::size_t at = members.count++;
    for (; at > 0 && before(Generals[g], Generals[members.ids[at - 1]]); --at) members.ids[at] = members.ids[at - 1];
    members.ids[at] = g;
  }
  return members;
}
