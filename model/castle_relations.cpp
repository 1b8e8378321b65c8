/*
 * Works out how every castle stands to one house. ReadRelations fills a 256-entry table by owner
 * id: it starts everyone at Other and the house at Own, then applies the house's relatedHouses
 * slots if it is a free lord, or its master's slots if it is a vassal. MarkCastleRelations copies
 * that table into each castle's relation, and CastleRelationsByOwner hands it out.
 * HouseRelationCode reads the stored castle relations, so it reflects the last MarkCastleRelations
 * call, while PlayerRelationCode reads the player's slots directly.
 */
#include "model/castle_relations.h"

#include <algorithm>
#include <iterator>

#include "model/game_state.h"
#include "model/world_tables.h"

namespace {

// These are the relationKind values. PlayerRelationCode returns kind + 1, so an alliance shows as
// 1 and a vassal as 2.
constexpr uint8_t KindAlliance = 0;
constexpr uint8_t KindVassal = 1;

// The relation every owner's castles get, by owner id: the rules write here, later writes winning.
using OwnerRelations = uint8_t[256];

// The house's overlord, or NoHouse when it has none (or is no house).
uint8_t MasterOf(uint8_t house) {
  // An overlord equal to the house itself means it serves no one.
  if (house >= HouseCount || Houses[house].overlord == house) return NoHouse;
  return Houses[house].overlord;
}

// An ally's castles and those of its own vassals.
void MarkAllyBloc(OwnerRelations& relations, uint8_t ally) {
  // This is set before the bound check, so even an owner id outside Houses is marked.
  relations[ally] = CastleRelation::Ally;
  if (ally >= HouseCount) return;
  const HouseRecord& a = Houses[ally];
  for (std::size_t i = 0; i < RelatedHouseSlots; ++i)
    if (a.relatedHouses[i] != NoHouse && a.relationKind[i] == KindVassal)
      relations[a.relatedHouses[i]] = CastleRelation::Ally;
}

void ReadRelations(OwnerRelations& relations, uint8_t house) {
  std::fill(std::begin(relations), std::end(relations), CastleRelation::Other);
  relations[house] = CastleRelation::Own;
  if (house >= HouseCount) return;

  const uint8_t master = MasterOf(house);
  if (master == NoHouse) {
    const HouseRecord& h = Houses[house];
    for (std::size_t i = 0; i < RelatedHouseSlots; ++i) {
      const uint8_t r = h.relatedHouses[i];
      if (r == NoHouse) continue;
      // Slots apply in order, so a house that is both in an ally's bloc and bound to this one
      // keeps whichever slot writes last.
      if (h.relationKind[i] == KindAlliance)
        MarkAllyBloc(relations, r);
      else
        relations[r] = CastleRelation::Bound;
    }
    return;
  }

  // For a vassal, the master is Bound, the master's allies and their vassals are Ally, and the
  // master's other vassals (its fellow vassals) are Bound. Skipping r == house keeps the house's
  // own Own.
  relations[master] = CastleRelation::Bound;
  if (master >= HouseCount) return;
  const HouseRecord& o = Houses[master];
  for (std::size_t i = 0; i < RelatedHouseSlots; ++i) {
    const uint8_t r = o.relatedHouses[i];
    if (r == NoHouse) continue;
    if (o.relationKind[i] == KindAlliance)
      MarkAllyBloc(relations, r);
    else if (r != house)
      relations[r] = CastleRelation::Bound;
  }
}

}  // namespace

void MarkHouseCastles(uint8_t house, uint8_t value) {
  for (CastleRecord& castle : Castles)
    if (castle.ownerHouse == house) castle.relation = value;
}

void MarkCastleRelations(uint8_t house) {
  OwnerRelations relations;
  ReadRelations(relations, house);
  for (CastleRecord& castle : Castles) castle.relation = relations[castle.ownerHouse];
}

void CastleRelationsByOwner(uint8_t house, uint8_t (&byOwner)[256]) { ReadRelations(byOwner, house); }

uint8_t HouseRelationCode(uint8_t house) {
  const uint8_t playerMaster = MasterOf(Game.playerHouse);
  if (house != NoHouse && house == playerMaster) return 3;
  // The first castle the house owns decides the code. A house with no castle, or whose castle is
  // marked Other, gets 0.
  for (const CastleRecord& castle : Castles) {
    if (castle.ownerHouse != house) continue;
    switch (castle.relation) {
      case CastleRelation::Bound: return 2;
      case CastleRelation::Ally: return 1;
      case CastleRelation::Own: return playerMaster == NoHouse ? 3 : 2;
      default: return 0;
    }
  }
  return 0;
}

uint8_t PlayerRelationCode(uint8_t house) {
  const uint8_t player = Game.playerHouse;
  if (player >= HouseCount) return 0;
  if (house != NoHouse && house == MasterOf(player)) return 3;
  for (std::size_t i = 0; i < RelatedHouseSlots; ++i)
    if (Houses[player].relatedHouses[i] == house && house != NoHouse)
      return static_cast<uint8_t>(Houses[player].relationKind[i] + 1);
  return 0;
}
