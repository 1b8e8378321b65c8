#pragma once
// What the computer's diplomacy, works and intrigue steps share beyond the game object's members.

#include <cstdint>

#include "model/game_state.h"
#include "model/world_tables.h"

namespace computer_diplomacy {

constexpr int32_t NewsWait = 20;
constexpr int16_t MapForHouse = 1;  // KuniColorEvent: the acting house's control
constexpr int16_t MapForNews = 3;   // KuniColorEvent: the map behind news for the player

inline bool IsPlayer(uint8_t house) { return house < HouseCount && house == Game.playerHouse; }

// True when the house's head serves with a corps of his own (a house others can deal with).
inline bool HeadLeadsCorps(uint8_t house) {
  if (house >= HouseCount) return false;
  const uint16_t head = Houses[house].headGeneral;
  return head < GeneralCount && Generals[head].corps < CorpsCount;
}

// The living houses of the peace list, in order, up to its first empty entry. A house destroyed
// earlier in the phase keeps its entry but is left out.
template <class Visit>
void ForEachPeaceHouse(const HouseRecord& house, Visit visit) {
  for (uint8_t v : house.aiHouses) {
    if (v == NoHouse) return;
    if (v < HouseCount && &Houses[v] != &house && HeadLeadsCorps(v) && !visit(v)) return;
  }
}

}  // namespace computer_diplomacy
