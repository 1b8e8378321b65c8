/*
 * Finds a corps that can attack and turns it into the season's only order. FindAttack walks the
 * computer houses in houseOrder and marks castle relations for each. It then scans each led
 * corps's linked castles for one the house may attack.
 */
#include "support/battle_orders.h"

#include "model/castle_relations.h"
#include "model/game_state.h"

namespace {

// The house must be in range, not the player's, and have a head general.
bool IsComputerHouse(uint8_t house) {
  return house < HouseCount && house != Game.playerHouse && Houses[house].headGeneral != NoGeneral;
}

}  // namespace

AttackOrder FindAttack(bool againstPlayer) {
  uint16_t headCastle = NoCastle;
  if (againstPlayer) {
    const uint16_t head = Houses[Game.playerHouse].headGeneral;
    headCastle = Corps[Generals[head].corps].castle;
  }
  AttackOrder found;
  for (uint8_t house : Game.houseOrder) {
    if (!IsComputerHouse(house)) continue;
    MarkCastleRelations(house);
    for (uint16_t corps : Houses[house].corpsList) {
      if (corps >= CorpsCount || Corps[corps].members[0] == NoGeneral) continue;
      for (uint16_t link : Castles[Corps[corps].castle].links) {
        const uint16_t t = LinkWordCastle(link);
        if (t >= CastleCount || Castles[t].relation != CastleRelation::Other) continue;
        const uint8_t owner = Castles[t].ownerHouse;
        if (!(againstPlayer ? owner == Game.playerHouse : IsComputerHouse(owner))) continue;
        // Against the player, the head's castle returns at once; otherwise the first match is kept
        // as a fallback.
        if (!againstPlayer || t == headCastle) return {corps, t};
        if (found.corps == NoCorps) found = {corps, t};
      }
    }
  }
  return found;
}

void GiveOnlyOrder(const AttackOrder& order) {
  for (CorpsRecord& c : Corps) {
    // Clears the Acted flag and the target of every corps first, so only the given corps acts.
    c.flags &= static_cast<uint8_t>(~CorpsFlag::Acted);
    c.targetCastle = NoCastle;
  }
  Corps[order.corps].flags |= CorpsFlag::Acted;
  Corps[order.corps].targetCastle = order.target;
}
