#pragma once
// A copy of every world table and of the season's weather and event ids, to tell whether a rule or a
// window left them byte for byte as they were, and to put them back.

#include <cstring>

#include "model/game_state.h"
#include "model/world_tables.h"

struct WorldSnapshot {
  WorldSnapshot() {
    std::memcpy(provinces, Provinces, sizeof provinces);
    std::memcpy(castles, Castles, sizeof castles);
    std::memcpy(houses, Houses, sizeof houses);
    std::memcpy(corps, Corps, sizeof corps);
    std::memcpy(generals, Generals, sizeof generals);
    weatherFlags = Game.weatherFlags;
    std::memcpy(eventIds, Game.eventIds, sizeof eventIds);
  }
  // Puts the world back as it was.
  void Restore() const {
    std::memcpy(Provinces, provinces, sizeof provinces);
    std::memcpy(Castles, castles, sizeof castles);
    std::memcpy(Houses, houses, sizeof houses);
    std::memcpy(Corps, corps, sizeof corps);
    std::memcpy(Generals, generals, sizeof generals);
    Game.weatherFlags = weatherFlags;
    std::memcpy(Game.eventIds, eventIds, sizeof eventIds);
  }
  // True when the world holds now what it held when the snapshot was taken.
  bool Unchanged() const { return *this == WorldSnapshot(); }

  bool operator==(const WorldSnapshot& other) const {
    return !std::memcmp(provinces, other.provinces, sizeof provinces) &&
           !std::memcmp(castles, other.castles, sizeof castles) && !std::memcmp(houses, other.houses, sizeof houses) &&
           !std::memcmp(corps, other.corps, sizeof corps) && !std::memcmp(generals, other.generals, sizeof generals) &&
           weatherFlags == other.weatherFlags && !std::memcmp(eventIds, other.eventIds, sizeof eventIds);
  }

  ProvinceRecord provinces[ProvinceCount];
  CastleRecord castles[CastleCount];
  HouseRecord houses[HouseCount];
  CorpsRecord corps[CorpsCount];
  GeneralRecord generals[GeneralCount];
  uint8_t weatherFlags;
  decltype(GameState::eventIds) eventIds;
};
