// Where corps stand during and after a battle: slots at the battle castle, and where a corps may
// fall back to.
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "war/battle/battle_results.h"

namespace {

// A bit of Game.weatherFlags; while it is set, a sea link blocks a retreat.
constexpr uint8_t TyphoonFlag = 0x02;

// The index of the first entry equal to corps; passing NoCorps finds the first free entry.
uint16_t FindInSlots(const uint16_t (&slots)[GarrisonSlots], uint16_t corps) {
  for (uint16_t i = 0; i < GarrisonSlots; ++i)
    if (slots[i] == corps) return i;
  return NoSlot;
}

// The link word of castle a that leads to castle b, NoLink if none.
uint16_t LinkTo(uint16_t a, uint16_t b) {
  for (uint16_t link : Castles[a].links)
    if (link != NoLink && LinkCastle(link) == b) return link;
  return NoLink;
}

}  // namespace

uint16_t FindAttackingCorpsSlot(uint16_t castle, uint16_t corps) {
  return FindInSlots(Castles[castle].attackers, corps);
}

// A retreat is blocked when b is out of range, when a typhoon is on and the link is by sea, when b
// has another owner, or when b's last garrison entry is taken. Independents may also cross between
// bands only into a province whose indepFlag is set.
uint8_t IsRetreatBlocked(uint16_t a, uint16_t b) {
  if (b >= CastleCount) return 1;
  if ((Game.weatherFlags & TyphoonFlag) != 0 && LinkWordIsSea(LinkTo(a, b))) return 1;
  const CastleRecord& from = Castles[a];
  const CastleRecord& to = Castles[b];
  if (to.ownerHouse != from.ownerHouse) return 1;
  // Room is judged by the last garrison entry alone.
  if (to.garrison[GarrisonSlots - 1] != NoCorps) return 1;
  if (from.ownerHouse == Independents) {
    const uint8_t province = FindCastleProvince(b);
    const bool joint = province < ProvinceCount && Provinces[province].indepFlag != 0;
    if (!joint && to.indepBand != from.indepBand) return 1;
  }
  return 0;
}

// Links are tried in table order, so the first open one wins even if a later castle has more room.
uint16_t FirstRetreatCastle(uint16_t castle) {
  for (uint16_t link : Castles[castle].links) {
    const uint16_t to = LinkCastle(link);
    if (link != NoLink && IsRetreatBlocked(castle, to) == 0) return to;
  }
  return NoCastle;
}

// Each open neighbour adds all of its free entries; neighbours with 1 and 2 free entries give 3.
uint16_t CountRetreatRoom(uint16_t castle) {
  uint16_t room = 0;
  for (uint16_t link : Castles[castle].links) {
    const uint16_t to = LinkCastle(link);
    if (link == NoLink || IsRetreatBlocked(castle, to) != 0) continue;
    for (uint16_t slot : Castles[to].garrison)
      if (slot == NoCorps) ++room;
  }
  return room;
}

// A castle counts when its first garrison entry is used.
uint16_t CountGarrisonedCastles(uint8_t house) {
  uint16_t count = 0;
  for (const CastleRecord& c : Castles)
    if (c.ownerHouse == house && c.garrison[0] != NoCorps) ++count;
  return count;
}
