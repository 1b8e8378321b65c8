#pragma once
// The shared list table GameState.listRows as plain data: the kinds of list, what a row's state
// byte holds, and looking up the rows and castles a command's list names. The rules and the list
// windows read the table through these alike.

#include <cstdint>

#include "model/game_state.h"

constexpr uint16_t NoListEntry = 0xFFFF;
constexpr uint8_t RowPicked = 0x80;
// The lines a command list shows at once, from GameState.listTop.
constexpr int ListVisibleLines = 10;

// The kinds of list, as the province map marks their lines and answers a castle click.
namespace ListKind {
constexpr int None = -1;  // a command without a list
constexpr int Generals = 0;
constexpr int Castles = 1;
constexpr int Corps = 2;
constexpr int CastlePick = 3;
constexpr int Provinces = 4;
}  // namespace ListKind

// The castles first..last of the focused province, none when no province is focused.
struct CastleRange {
  uint16_t first, last;  // an empty range has first > last
};
CastleRange FocusedProvinceCastles();
// Whether the player's house owns the castle; never before a house is chosen.
bool PlayerOwnsCastle(uint16_t castle);

// The row of a list entry that names a corps (resp. a castle); nullptr for an entry past the table
// or a row that names none.
ListRow* CorpsRow(int32_t entry);
ListRow* CastleRow(int32_t entry);
