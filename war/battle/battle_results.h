#pragma once
// What a battle leaves in the world: troops back to their generals, the outcome (the attackers go
// home, the defenders leave, or the castle falls and changes hands), the wear on the houses'
// relations, and the record of a notable battle for the history log.

#include <cstdint>

class TGxMDIClient;

// Starts BattleWork.history once the armies are built: seven spaces and the size; in view modes 1
// and 2 also the date, sides, soldiers and castle, tagged when the battle is notable.
void BeginHistoryRecord();
// Adds the killed generals of both sides to the record's lists, 12 at most each.
void RecordFallenGenerals();
// Row 0x09: soldiers and guns back to the generals; the wounded age, the killed leave service, and
// corps without a leader are dissolved.
void WriteBackCasualties();
// Row 0x0A: applies BattleWork.result to the castle and both sides' corps.
void ApplyOutcome();
// Row 0x0F: appends the record when it carries the tag.
void AppendHistory(TGxMDIClient& game);

// At set-up: a house attacking a house it holds dear loses a third of its standing with every
// living house. Nothing when either is the independents.
void PenaliseAttackOnFriend(uint8_t attacker, uint8_t defender);

// Attacker entry 0-2 of the corps at the castle, NoSlot if absent; NoCorps finds the first free entry.
uint16_t FindAttackingCorpsSlot(uint16_t castle, uint16_t corps);
// 0 when corps may fall back from castle a to castle b, else 1.
uint8_t IsRetreatBlocked(uint16_t a, uint16_t b);
// The first castle linked to the castle that its corps may fall back into, NoCastle if none.
uint16_t FirstRetreatCastle(uint16_t castle);
// Free garrison entries over the castle's linked castles that its corps may fall back into.
uint16_t CountRetreatRoom(uint16_t castle);
// Castles of the house whose first garrison entry is used.
uint16_t CountGarrisonedCastles(uint8_t house);
