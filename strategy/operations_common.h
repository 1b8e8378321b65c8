#pragma once
// What the player's operations commands share: the corps of a list entry and the names their
// messages show.

#include <cstdint>
#include <cstring>

#include "model/game_state.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"

namespace operations {

constexpr uint8_t Picked = 0x80;  // a list row's picked bit

inline HouseRecord& Player() { return Houses[Game.playerHouse]; }

// The row of a list entry that names one of the player's corps, nullptr otherwise.
inline ListRow* CorpsRow(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(ListRowCount)) return nullptr;
  ListRow& row = Game.listRows[entry];
  return row.id < CorpsCount ? &row : nullptr;
}

// The same for a castle list.
inline ListRow* CastleRow(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(ListRowCount)) return nullptr;
  ListRow& row = Game.listRows[entry];
  return row.id < CastleCount ? &row : nullptr;
}

// The first picked row of the list, nullptr when none is.
inline ListRow* PickedRow() {
  for (ListRow& row : Game.listRows)
    if (row.id != 0xFFFF && (row.state & Picked)) return &row;
  return nullptr;
}

// The name of a corps' leader, its family part in display form; empty for no corps.
struct LeaderName {
  explicit LeaderName(uint16_t corps) {
    const uint16_t leader = corps < CorpsCount ? Corps[corps].members[0] : NoGeneral;
    if (leader >= GeneralCount) return;
    std::memcpy(text, Generals[leader].name, sizeof Generals[leader].name - 1);
    FormatFamilyName(text);
  }
  char text[sizeof GeneralRecord::name + 4] = {};
};

// A castle's stored name as a %6s field shows it; empty for no castle.
struct CastleName {
  explicit CastleName(uint16_t castle) {
    if (castle < CastleCount) std::memcpy(text, Castles[castle].name, sizeof Castles[castle].name - 1);
  }
  char text[sizeof CastleRecord::name] = {};
};

}  // namespace operations
