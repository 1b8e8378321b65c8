#pragma once
// The castles a house holds, taken in one quick sweep: the computer houses' turns walk them several
// times, where a loop over every castle would spend most of its time on the castles of other houses.

#include <cstddef>
#include <cstdint>

#include "model/world_tables.h"

// The house's castles in id order, as they stand when the list is taken.
class HouseCastleList {
 public:
  // A copy of the kept list while a keeper for this house holds one, else a sweep over every castle.
  explicit HouseCastleList(uint8_t house);

  const uint16_t* begin() const { return ids_; }
  const uint16_t* end() const { return ids_ + size_; }
  std::size_t size() const { return size_; }

 private:
  uint16_t ids_[CastleCount];
  std::size_t size_ = 0;
};

// Keeps one house's castle list from its first use until the keeper goes: a computer house's turn
// takes it in several steps while no castle changes hands. A rule that gives a castle to another
// owner calls ForgetHouseControl() (model_rules.h), which calls ForgetHouseCastles(), so the next
// list is swept afresh. An inner keeper ends the outer one's keeping: the lists are then swept each
// time, as without a keeper.
class HouseCastleKeeper {
 public:
  explicit HouseCastleKeeper(uint8_t house);
  ~HouseCastleKeeper();
  HouseCastleKeeper(const HouseCastleKeeper&) = delete;
  HouseCastleKeeper& operator=(const HouseCastleKeeper&) = delete;
};
void ForgetHouseCastles();
