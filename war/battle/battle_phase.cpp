// The battle phase: the season's attack orders are marched and fought, the independents first, then
// the houses in turn order; afterwards every lent corps goes back to its lender.

#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/events.h"
#include "core/sequencer_pause.h"
#include "model/battle_work.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"

namespace {

constexpr unsigned MainTimer = 1;
constexpr unsigned MainTimerMs = 100;
constexpr int32_t ReturnSound = 0;
constexpr uint8_t MaxFatigue = 100;

// Puts the corps into the castle's last attacker entry, unless a third corps already stands there:
// then its order lapses. The orders never give a castle more than three attackers, so the lapse
// only guards the table.
bool EnterLastAttackerSlot(uint16_t castle, uint16_t corps) {
  uint16_t& last = Castles[castle].attackers[GarrisonSlots - 1];
  if (last != NoCorps) return false;
  last = corps;
  return true;
}

void ClearOrder(CorpsRecord& c) {
  c.flags &= static_cast<uint8_t>(~CorpsFlag::Acted);
  c.targetCastle = NoCastle;
}

void LeaveGarrison(uint16_t castle, uint16_t corps) {
  for (uint16_t& slot : Castles[castle].garrison)
    if (slot == corps) slot = NoCorps;
}

// A march of one corps that the cost allows: it leaves its castle's garrison for the target's
// attackers and tires by the cost. False when the order lapsed.
bool March(uint16_t corps, uint16_t target, uint16_t cost) {
  CorpsRecord& c = Corps[corps];
  if (!EnterLastAttackerSlot(target, corps)) return false;
  LeaveGarrison(c.castle, corps);
  c.fatigue = static_cast<uint8_t>(std::min<int>(MaxFatigue, c.fatigue + cost));
  return true;
}

bool HasAttackers(uint16_t castle) { return Castles[castle].attackers[0] != NoCorps; }

bool HasHead(uint8_t house) { return house < HouseCount && Houses[house].headGeneral != NoGeneral; }

// The first free entry of the house's corps list, NoSlot when the list is full.
uint16_t FreeCorpsListEntry(uint8_t house) {
  for (uint16_t i = 0; i < CorpsListSlots; ++i)
    if (Houses[house].corpsList[i] == NoCorps) return i;
  return NoSlot;
}

// Where a lent corps of the borrower goes home to its lender: a castle of the lender with a free
// third garrison entry linked to one of the borrower's castles (that of the borrower's last castle
// which has one), else the lender's such castle of the highest level + terrain; NoCastle if none.
uint16_t LenderHomeCastle(uint8_t borrower, uint8_t lender) {
  uint16_t home = NoCastle;
  for (uint16_t own = 0; own < CastleCount; ++own) {
    if (Castles[own].ownerHouse != borrower) continue;
    for (uint16_t link : Castles[own].links) {
      const uint16_t next = LinkWordCastle(link);
      if (next < CastleCount && Castles[next].ownerHouse == lender && HasFreeThirdSlot(next)) {
        home = next;
        break;
      }
    }
  }
  if (home != NoCastle) return home;
  int best = -1;
  for (uint16_t castle = 0; castle < CastleCount; ++castle) {
    const CastleRecord& c = Castles[castle];
    if (c.ownerHouse != lender || !HasFreeThirdSlot(castle)) continue;
    if (c.level + c.terrain > best) {
      best = c.level + c.terrain;
      home = castle;
    }
  }
  return home;
}

}  // namespace

void TGxMDIClient::BattlePhase() {
  if (Game.flowGame != 1) return;
  Game.uiMode = 0;
  Game.cmdTitle[0] = '\0';
  Game.actingHouse = Game.playerHouse;
  MarkCastleRelations(Game.playerHouse);
  for (uint16_t corps : Game.indepCorps)
    if (corps < CorpsCount && (Corps[corps].flags & CorpsFlag::Acted)) MarchIndependentCorps(corps);
  for (uint8_t house : Game.houseOrder)
    if (HasHead(house)) MarchHouseCorps(house);
  for (uint8_t house : Game.houseOrder)
    if (HasHead(house)) ReturnReinforcements(house);
  for (CorpsRecord& c : Corps)
    if (c.members[0] == NoGeneral) c.lenderHouse = NoHouse;
  MarkCastleRelations(Game.playerHouse);
  events->Post(new DispMsgEvent(""));
}

void TGxMDIClient::MarchIndependentCorps(uint16_t corps) {
  const uint16_t home = Corps[corps].castle;
  const uint16_t target = Corps[corps].targetCastle;
  if (target >= CastleCount || home >= CastleCount) return;
  const uint16_t cost = TravelCost(home, target, Independents);
  const uint8_t province = FindCastleProvince(home);
  if (province < ProvinceCount && Provinces[province].indepFlag) {
    for (uint16_t member : Castles[home].garrison) {
      if (member == NoCorps) continue;
      CorpsRecord& c = Corps[member];
      if (!(c.flags & CorpsFlag::Acted) || c.targetCastle != target) continue;
      ClearOrder(c);
      if (c.fatigue + cost <= MaxFatigue && March(member, target, cost)) CompactCastleCorps(target);
    }
    CompactCastleCorps(home);
  } else {
    CorpsRecord& c = Corps[corps];
    ClearOrder(c);
    if (c.fatigue + cost > MaxFatigue || !March(corps, target, cost)) return;
    CompactCastleCorps(home);
    CompactCastleCorps(target);
  }
  if (HasAttackers(target)) OpenBattle(target);
}

void TGxMDIClient::MarchHouseCorps(uint8_t house) {
  MarkCastleRelations(house);
  for (uint16_t corps : Houses[house].corpsList) {
    if (corps >= CorpsCount || Corps[corps].members[0] == NoGeneral) continue;
    CorpsRecord& c = Corps[corps];
    const uint16_t target = c.targetCastle;
    if (target >= CastleCount) continue;
    const uint16_t home = c.castle;
    // A target that became the house's own, an ally's or a bound house's meanwhile is not attacked.
    const uint16_t cost = home < CastleCount ? TravelCost(home, target, house) : 0;
    if (Castles[target].relation != CastleRelation::Other || home >= CastleCount || !March(corps, target, cost)) {
      ClearOrder(c);
      continue;
    }
    CompactCastleCorps(home);
    CompactCastleCorps(target);
  }
  for (uint16_t castle = 0; castle < CastleCount; ++castle) {
    if (!HasAttackers(castle)) continue;
    const bool players = Castles[castle].ownerHouse == Game.playerHouse;
    if (players) MarkCastleRelations(Game.playerHouse);
    OpenBattle(castle);
    if (players) MarkCastleRelations(house);
  }
}

void TGxMDIClient::ReturnReinforcements(uint8_t house) {
  uint8_t province = 0;
  for (uint16_t& entry : Houses[house].corpsList) {
    const uint16_t corps = entry;
    if (corps >= CorpsCount || Corps[corps].lenderHouse == NoHouse) continue;
    // A lent corps whose last general fell has no one to send home; the phase clears its lender.
    if (Corps[corps].members[0] == NoGeneral) continue;
    const uint8_t lender = Corps[corps].lenderHouse;
    const uint16_t from = Corps[corps].castle;
    if (from < CastleCount) province = FindCastleProvince(from);
    const NameText leader = GeneralNameOf(Corps[corps].members[0]);
    char text[FormatSjisCap];
    const uint16_t home = lender < HouseCount ? LenderHomeCastle(house, lender) : NoCastle;
    const uint16_t listEntry = home != NoCastle ? FreeCorpsListEntry(lender) : NoSlot;
    // A lender whose band of corps records is full cannot take the corps back, as with a full list.
    const uint16_t record = listEntry != NoSlot ? FindFreeCorpsSlot(lender) : NoSlot;
    if (record == NoSlot) {
      Corps[corps].lenderHouse = NoHouse;
      if (house == Game.playerHouse) {
        FormatSjis(text, "%12s軍団は、当家の軍団になりました", leader.text);
        events->Post(new KuniEvent3(province, text, ReturnSound));
      }
      continue;
    }
    Houses[lender].corpsList[listEntry] = record;
    entry = NoCorps;
    if (from < CastleCount) {
      LeaveGarrison(from, corps);
      CompactCastleCorps(from);
    }
    Castles[home].garrison[GarrisonSlots - 1] = record;
    CompactCastleCorps(home);
    Corps[corps].castle = home;
    Corps[corps].lenderHouse = NoHouse;
    SwapBytes(&Corps[corps], &Corps[record], sizeof(CorpsRecord));
    for (uint16_t member : Corps[record].members)
      if (member < GeneralCount) Generals[member].corps = record;
    if (house == Game.playerHouse) {
      char family[7];
      CopyHouseFamilyName(family, lender);
      FormatSjis(text, "%12s軍団は、%6s家に戻りました", leader.text, family);
      events->Post(new KuniEvent3(province, text, ReturnSound));
    } else if (lender == Game.playerHouse) {
      FormatSjis(text, "%12s軍団は、当家に戻りました", leader.text);
      events->Post(new KuniEvent3(province, text, ReturnSound));
    }
  }
}

void TGxMDIClient::OpenBattle(uint16_t castle) {
  // Whatever way the battle ends, the main script and its timer go on afterwards; a failure inside
  // then reaches the main step's error path.
  struct Restart {
    TGxMDIClient& game;
    ~Restart() {
      Ui.inputEnabled = 1;
      game.SetTimer(MainTimer, MainTimerMs);
    }
  };
  SequencerPause pause(sequencer);
  KillTimer(MainTimer);
  Ui.inputEnabled = 0;
  BattleWork.castle = static_cast<int16_t>(castle);
  Restart restart{*this};
  runBattleWindow(*this);
}
