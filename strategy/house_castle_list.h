#pragma once
// The castles a house holds, taken in one quick sweep: the politics turn walks them several times,
// where a loop over every castle would spend most of its time on the castles of other houses.

#include <cstddef>
#include <cstdint>

#include "model/world_tables.h"

// The house's castles in id order, as they stand when the list is taken.
class HouseCastleList {
 public:
  explicit HouseCastleList(uint8_t house);

  const uint16_t* begin() const { return ids_; }
  const uint16_t* end() const { return ids_ + size_; }
  std::size_t size() const { return size_; }

 private:
  uint16_t ids_[CastleCount];
  std::size_t size_ = 0;
};
