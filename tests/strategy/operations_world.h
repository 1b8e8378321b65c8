#pragma once
// Small fronts for the operations and independents tests, built on the tiny world: links, castles
// and corps put together in a line of code each.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "model/world_tables.h"

namespace operations_world {

inline void Link(uint16_t a, uint16_t b, uint8_t distance, bool sea = false) {
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
    uint16_t* links = Castles[from].links;
    *std::find(links, links + LinkSlots, NoLink) = MakeLinkWord(to, distance, sea);
  }
}

inline void Own(uint8_t house, std::initializer_list<uint16_t> castles) {
  for (uint16_t k : castles) {
    Castles[k].ownerHouse = house;
    Castles[k].indepBand = NoHouse;
  }
}

// A corps of the owner (NoHouse for the independents) at the castle, led by `first` with `count`
// generals of `soldiers` each, abilities 50 and morale 80: its quality is exactly 100.
inline void AddCorps(uint8_t house, uint16_t corps, uint16_t castle, uint16_t first, int count, uint16_t soldiers) {
  CorpsRecord& c = Corps[corps];
  c.castle = castle;
  c.morale = 80;
  for (int i = 0; i < count; ++i) {
    GeneralRecord& g = Generals[first + i];
    c.members[i] = static_cast<uint16_t>(first + i);
    g.corps = corps;
    g.soldiers = soldiers;
    g.military = g.intellect = g.politics = 50;
  }
  uint16_t* garrison = Castles[castle].garrison;
  *std::find(garrison, garrison + GarrisonSlots, NoCorps) = corps;
  if (house < HouseCount) {
    uint16_t* list = Houses[house].corpsList;
    *std::find(list, list + CorpsListSlots, NoCorps) = corps;
  }
}

}  // namespace operations_world
