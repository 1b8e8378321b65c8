#pragma once
// What the player's operations commands share: the picked row of a list.

#include <cstdint>

#include "model/game_state.h"
#include "model/list_table.h"

namespace operations {

// The first picked row of the list, nullptr when none is.
inline ListRow* PickedRow() {
  for (ListRow& row : Game.listRows)
    if (row.id != 0xFFFF && (row.state & RowPicked)) return &row;
  return nullptr;
}

}  // namespace operations
