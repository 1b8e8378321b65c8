#pragma once
// What the steps of a computer house's military turn share: the acting house, its corps, and the
// safe arithmetic on byte fields and money.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "strategy/computer/house_corps_list.h"
#include "strategy/computer/small_stable_sort.h"

inline uint8_t ActingHouseId() { return static_cast<uint8_t>(Game.actingHouse); }
// False when the game state names no house as acting: each step of a computer house's turn then
// does nothing.
inline bool HouseActs() { return ActingHouseId() < HouseCount; }
// The acting house's record, only while HouseActs().
inline HouseRecord& ActingHouse() { return Houses[ActingHouseId()]; }

// A value clamped into a byte field.
inline uint8_t ClampByte(int64_t value) { return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255)); }
// Takes at most what there is.
inline void SpendByte(uint8_t& field, int64_t amount) { field = ClampByte(int64_t{field} - amount); }
inline uint32_t MoneyAfter(uint32_t money, uint64_t amount) {
  return amount < money ? static_cast<uint32_t>(money - amount) : 0;
}

// A list of at most N entries kept in place: the steps' lists of corps, generals and houses live
// for one step and are never longer than the records they are taken from.
template <typename T, std::size_t N>
class FixedList {
 public:
  void push_back(T value) { items_[size_++] = value; }
  T* begin() { return items_; }
  T* end() { return items_ + size_; }
  const T* begin() const { return items_; }
  const T* end() const { return items_ + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  // Removes one entry; the ones after it close up in order.
  void erase(T* at) {
    std::copy(at + 1, end(), at);
    --size_;
  }

 private:
  T items_[N];
  std::size_t size_ = 0;
};

// Calls f(province) for every province record in id order, four to a step of the loop: the steps
// clear their marks over every province again and again, where a plain loop spends more on its own
// count than on the stores.
template <typename F>
void ForEveryProvince(F f) {
#pragma GCC unroll 4
  for (ProvinceRecord& q : Provinces) f(q);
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
