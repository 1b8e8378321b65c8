#pragma once
// How every castle stands to one house (CastleRecord.relation) and the relation codes the house
// lists show to the player.

#include <cstdint>

namespace CastleRelation {
constexpr uint8_t Own = 0;
constexpr uint8_t Other = 1;
constexpr uint8_t Ally = 2;
constexpr uint8_t Bound = 3;  // overlord, vassal or fellow vassal
}  // namespace CastleRelation

// CastleRecord.relation := value for every castle of the house.
void MarkHouseCastles(uint8_t house, uint8_t value);
// Writes every castle's relation as seen from the house: its own, its allies and their vassals,
// its overlord or vassals, and its overlord's allies and vassals.
void MarkCastleRelations(uint8_t house);
// The relation MarkCastleRelations gives the castles of each owner id, the independents' at 0xFF:
// a castle's relation depends on its owner alone.
void CastleRelationsByOwner(uint8_t house, uint8_t (&byOwner)[256]);
// Display code 0-3 of a house as the player sees it, from the relations of the last
// MarkCastleRelations: 0 none, 1 ally, 2 bound or the player's own under a master, 3 master or the
// player's own as a free lord.
uint8_t HouseRelationCode(uint8_t house);
// 3 for the player's master, 1 for an ally and 2 for a vassal of the player, else 0.
uint8_t PlayerRelationCode(uint8_t house);
