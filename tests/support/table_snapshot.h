#pragma once
// A copy of the castle, house, corps and general tables, to tell whether a rule or a window left
// them byte for byte as they were.

#include <cstring>

#include "model/world_tables.h"

struct TableSnapshot {
  TableSnapshot() {
    std::memcpy(castles, Castles, sizeof castles);
    std::memcpy(houses, Houses, sizeof houses);
    std::memcpy(corps, Corps, sizeof corps);
    std::memcpy(generals, Generals, sizeof generals);
  }
  // Puts the tables back as they were.
  void Restore() const {
    std::memcpy(Castles, castles, sizeof castles);
    std::memcpy(Houses, houses, sizeof houses);
    std::memcpy(Corps, corps, sizeof corps);
    std::memcpy(Generals, generals, sizeof generals);
  }
  // True when the tables hold now what they held when the snapshot was taken.
  bool Unchanged() const {
    return !std::memcmp(castles, Castles, sizeof castles) && !std::memcmp(houses, Houses, sizeof houses) &&
           !std::memcmp(corps, Corps, sizeof corps) && !std::memcmp(generals, Generals, sizeof generals);
  }

  CastleRecord castles[CastleCount];
  HouseRecord houses[HouseCount];
  CorpsRecord corps[CorpsCount];
  GeneralRecord generals[GeneralCount];
};
