#pragma once
// The corps of a house's corps list, taken without allocating: the computer houses' thinking asks
// for them in nearly every step of every house's turn.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/world_tables.h"

// The corps of a house's corps list, in list order, kept in place.
class HouseCorpsList {
 public:
  explicit HouseCorpsList(uint8_t house);

  uint16_t* begin() { return ids_; }
  uint16_t* end() { return ids_ + size_; }
  const uint16_t* begin() const { return ids_; }
  const uint16_t* end() const { return ids_ + size_; }
  std::size_t size() const { return size_; }
  uint16_t operator[](std::size_t i) const { return ids_[i]; }
  const uint16_t* data() const { return ids_; }
  // For the rules that keep the list past the step.
  operator std::vector<uint16_t>() const { return {begin(), end()}; }

 private:
  uint16_t ids_[CorpsListSlots];
  std::size_t size_ = 0;
};

// The corps of the house's corps list, in list order.
inline HouseCorpsList HouseCorpsIds(uint8_t house) { return HouseCorpsList(house); }
