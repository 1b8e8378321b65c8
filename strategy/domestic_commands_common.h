#pragma once
// What the domestic commands' rules share: the corps of a list entry, its leader's name as the
// questions show it, and the player's house.

#include <cstdint>
#include <cstring>

#include "model/game_state.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"

namespace domestic {

inline HouseRecord& Player() { return Houses[Game.playerHouse]; }

// The row of a listed corps, nullptr for an entry that names none.
inline ListRow* CorpsRow(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(ListRowCount)) return nullptr;
  ListRow& row = Game.listRows[entry];
  return row.id < CorpsCount ? &row : nullptr;
}

// The name of a corps' leader with its family part in display form.
struct LeaderName {
  explicit LeaderName(uint16_t corps) {
    const uint16_t leader = Corps[corps].members[0];
    if (leader >= GeneralCount) return;
    std::memcpy(text, Generals[leader].name, sizeof Generals[leader].name - 1);
    FormatFamilyName(text);
  }
  char text[sizeof GeneralRecord::name + 4] = {};
};

}  // namespace domestic
