#pragma once
// Which rows the current command's list of generals, castles, corps or provinces holds, and which
// of them the command refuses: the rules the list builders (windows/*_list.cpp) read, by command.

#include <cstdint>

#include "model/world_tables.h"

// The state byte of a corps row: pickable, refused (drawn yellow), or with nothing to do.
namespace CorpsRowState {
constexpr uint8_t Pickable = 0, Refused = 1, NothingToDo = 2;
}  // namespace CorpsRowState

// CastleRecord.listMark := 1 for the castles whose generals the list shows: for 武将引抜 every castle
// of the focused province and every castle linked to one by road, the player's own left out; for
// the others the player's castles of the province.
void MarkCandidateCastles();
// Whether a listed general cannot be picked for the current command.
bool GeneralRowRefused(const GeneralRecord& general, const CorpsRecord& corps);

// Whether one of the player's castles (of id castleId) cannot be picked for the current command.
bool OwnCastleRowRefused(const CastleRecord& castle, uint16_t castleId);
// Whether a neighbouring castle cannot be worked against: sabotaged this turn, held by a house
// bound to the player, or for 敵の混乱 without a corps to confuse.
bool NeighbourCastleRowRefused(const CastleRecord& castle);

// The state of one of the player's corps standing in the castle, for the current command.
uint8_t CorpsRowStateOf(uint16_t corps, const CastleRecord& castle);

// ProvinceRecord.mark := 1 for the provinces 隣国工作 works on: those holding a castle linked by road
// to one of the focused province's castles, the focused province itself when its castles link to
// each other; none for another command.
void MarkCandidateProvinces();
// Whether a listed province cannot be worked on: the focused one, or residents of 30 or less.
bool ProvinceRowRefused(uint8_t province);
