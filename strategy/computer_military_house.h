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

// The house's corps in its own castles of the province, castle by castle and slot by slot, each
// castle's garrison up to its first empty entry.
std::vector<uint16_t> ProvinceGarrisonCorps(uint8_t province, uint8_t house);
