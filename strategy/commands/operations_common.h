#pragma once
// What the player's operations commands share: the picked row of a list.

#include <cstdint>

#include "model/game_state.h"

namespace operations {

constexpr uint8_t Picked = 0x80;  // a list row's picked bit

// The first picked row of the list, nullptr when none is.
inline ListRow* PickedRow() {
  for (ListRow& row : Game.listRows)
    if (row.id != 0xFFFF && (row.state & Picked)) return &row;
  return nullptr;
}

}  // namespace operations
