#include "strategy/house_corps_list.h"

#include "model/game_state.h"

HouseCorpsList::HouseCorpsList(uint8_t house) {
  if (house >= HouseCount) return;
  for (uint16_t corps : Houses[house].corpsList)
    if (corps < CorpsCount) ids_[size_++] = corps;
}
