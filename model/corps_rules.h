#pragma once
// How good and how strong a corps is, the order of its members, and how a house's spare soldiers
// and guns are spread over its corps.

#include <cstdint>

// (the best member's ability + the leader's own) / 20, so a leader who is the best counts twice;
// 0 for NoCorps.
uint8_t CorpsMilitaryRating(uint16_t corps);
uint8_t CorpsIntellectRating(uint16_t corps);
uint8_t CorpsPoliticsRating(uint16_t corps);
// Military rating + intellect rating + members; 0 for NoCorps.
uint8_t CorpsStrength(uint16_t corps);
// What a corps brings to a fight, in one pass over its members: its soldiers and its guns (each
// summed as CountCorpsSoldiers and CountCorpsGuns do) and its military rating + intellect rating;
// all 0 for NoCorps. The computer houses weigh their groups by them hundreds of times a season.
struct CorpsFightParts {
  uint16_t soldiers = 0, guns = 0;
  uint32_t militaryAndIntellect = 0;
};
CorpsFightParts CorpsFightPartsOf(uint16_t corps);

// Reorders the members: the head of the house owning the corps' castle first, then the family
// (status 1), then the rest, each group in its former order; empty entries last.
void SortCorpsMembers(uint16_t corps);
// Hands soldier and gun units to the house's members, strongest corps first, one unit per member
// per pass; soldiers up to GameState.soldierCap, guns below 250 and below the member's soldiers.
// What no one can take is lost. Nothing for the independents.
void DistributeTroops(uint8_t house, uint32_t soldiers, uint32_t guns);
// Takes the corps out of the house's corps list (not for the independents) and out of the castle's
// garrison or attacker entries, whichever holds it; the corps then stands nowhere, without flags.
void DetachCorps(uint8_t house, uint16_t corps, uint16_t castle);
// Takes the corps out of its garrison entry at castle from and puts it into the third garrison entry
// of castle to, compacting both castles; the corps then stands at to. The caller makes sure that
// entry is free.
void MoveCorpsBetweenCastles(uint16_t corps, uint16_t from, uint16_t to);
// The house's corps move to records 0 upward, the player's band, which a scenario keeps free for
// them; members and garrison entries follow.
void MoveCorpsToPlayerBand(uint8_t house);
// A free corps record starts out led by the general at the castle: no other members, morale the
// troop quality of the castle's province, no fatigue, flags or target; it takes the castle's third
// garrison entry (the caller makes sure it is free), which is then closed up. The corps list is the
// caller's.
void StartCorps(uint16_t corps, uint16_t leader, uint16_t castle);
// The house's corps goes over to the independents in the free independents' record: it leaves the
// house's list and its castle, its record is exchanged with the free one, which then stands in the
// castle's first free garrison entry with no fatigue or flags and the province's troop quality; its
// members serve in it. The castle's owner is not changed (see GiveCastleToIndependents).
void PassCorpsToIndependents(uint8_t house, uint16_t corps, uint16_t record, uint16_t castle);
// The castle becomes the independents', held by the band of the independents' corps.
void GiveCastleToIndependents(uint16_t castle, uint16_t corps);
