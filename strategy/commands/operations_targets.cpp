/*
 * Looks up the road link word from one castle to another, answers from it whether two castles are
 * linked or joined by sea, and greys on the map each castle an attack order cannot aim at.
 */
#include "strategy/commands/operations_targets.h"

#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

constexpr uint8_t MostOrdersAgainstACastle = 3;

// a's link word to b; NoLink when a has none.
uint16_t LinkTo(uint16_t a, uint16_t b) {
  if (a >= CastleCount) return NoLink;
  for (uint16_t link : Castles[a].links)
    if (link != NoLink && LinkWordCastle(link) == b) return link;
  return NoLink;
}

}  // namespace

uint8_t CastleLinkMissing(uint16_t a, uint16_t b) { return LinkTo(a, b) == NoLink ? 1 : 0; }

uint8_t SeaLinkMissing(uint16_t a, uint16_t b) { return LinkWordIsSea(LinkTo(a, b)) ? 0 : 1; }

void MarkAttackableCastles(uint16_t c) {
  for (CastleRecord& castle : Castles) castle.mapMark = 1;
  // A c out of range leaves every castle greyed.
  if (c >= CastleCount) return;
  Castles[c].mapMark = 0;
  for (uint16_t link : Castles[c].links) {
    const uint16_t linked = LinkWordCastle(link);
    if (linked >= CastleCount) continue;
    CastleRecord& castle = Castles[linked];
    // A castle with two orders against it is still offered; at three it stays greyed.
    if (IsEnemyCastle(castle) && castle.actionCount < MostOrdersAgainstACastle) castle.mapMark = 0;
  }
}
