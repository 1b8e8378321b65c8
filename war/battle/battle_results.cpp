// The write-back of a battle's casualties, and its outcome: the attackers go home, the defenders
// leave, or the castle falls and changes hands.
#include "war/battle/battle_results.h"

#include <algorithm>
#include <iterator>

#include "model/corps_rules.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "war/battle/battle_results_corps.h"
#include "war/siege/siege_groups.h"
#include "war/siege/siege_texts.h"

namespace {

constexpr uint8_t StatusFamily = 1;
constexpr uint8_t StatusNeverLeaves = 9;
constexpr int AttitudeLostByCapture = 10;

uint16_t Leader(uint16_t corps) { return Corps[corps].members[0]; }

// The corps standing in the battle castle's garrison now, in slot order.
int GarrisonNow(uint16_t (&out)[GarrisonSlots]) {
  int n = 0;
  for (uint16_t c : BattleCastle().garrison)
    if (c != NoCorps) out[n++] = c;
  return n;
}

// The defending corps falls back to the first castle that takes it; false when none does.
bool FallBack(uint16_t corps) {
  const uint16_t to = FirstRetreatCastle(BattleWork.castle);
  if (to == NoCastle) return false;
  MoveCorpsBetweenCastles(corps, BattleWork.castle, to);
  return true;
}

// Before the fall: the player hears of each corps that gets away.
bool FallBackTold(uint16_t corps) {
  if (!FallBack(corps)) return false;
  SiegeNotice(ToneOf(DefenderSide()), "%12s軍団は退却しました", NameText(Generals[Leader(corps)].name).text);
  return true;
}

void TellSideWithdraws(uint8_t side) {
  SiegeNotice(ToneOf(side), "%8sは退却しました", BattleWork.sides[side].name);
}

void AttackersGoHome() {
  TellSideWithdraws(AttackerSide());
  const uint8_t house = SideHouse(AttackerSide());
  for (uint16_t& slot : BattleCastle().attackers) {
    const uint16_t corps = slot;
    if (corps == NoCorps) continue;
    slot = NoCorps;
    SendCorpsHome(corps, house);
  }
}

void DefendersLeave() {
  TellSideWithdraws(DefenderSide());
  const uint8_t house = SideHouse(DefenderSide());
  uint16_t corps[GarrisonSlots];
  const int n = GarrisonNow(corps);
  // The talks let the castle open only when every corps has somewhere to go, so the rest's fate
  // here is only a safe end.
  for (int i = 0; i < n; ++i)
    if (!FallBack(corps[i])) DisbandAsTheRest(corps[i], house);
}

// The head's corps, then the family's, then by chance any corps not led by a status-9 general
// falls back before the fall.
void RetreatBeforeFall() {
  const uint8_t house = SideHouse(DefenderSide());
  uint16_t corps[GarrisonSlots];
  int n = GarrisonNow(corps);
  bool left[GarrisonSlots] = {};
  if (IsHouse(house)) {
    for (int i = 0; i < n; ++i)
      if (Leader(corps[i]) == Houses[house].headGeneral) left[i] = FallBackTold(corps[i]);
    for (int i = 0; i < n; ++i)
      if (!left[i] && Generals[Leader(corps[i])].status == StatusFamily) left[i] = FallBackTold(corps[i]);
  }
  for (int i = 0; i < n; ++i)
    if (!left[i] && Generals[Leader(corps[i])].status != StatusNeverLeaves && Random(100) <= 50)
      left[i] = FallBackTold(corps[i]);
}

void TheRestFall() {
  const uint8_t house = SideHouse(DefenderSide());
  uint16_t corps[GarrisonSlots];
  const int n = GarrisonNow(corps);
  for (int i = 0; i < n; ++i) DisbandAsTheRest(corps[i], house);
}

// The attackers move into the castle; with none left it keeps its owner.
void MoveInAndCapture() {
  CastleRecord& castle = BattleCastle();
  bool anyone = false;
  for (std::size_t i = 0; i < GarrisonSlots; ++i) {
    const uint16_t corps = castle.attackers[i];
    if (corps == NoCorps) continue;
    castle.attackers[i] = NoCorps;
    uint16_t* free = std::find(std::begin(castle.garrison), std::end(castle.garrison), NoCorps);
    if (castle.garrison[i] == NoCorps) free = &castle.garrison[i];
    if (free == std::end(castle.garrison)) {
      DisbandAsTheRest(corps, SideHouse(AttackerSide()));
      continue;
    }
    *free = corps;
    Corps[corps].castle = static_cast<uint16_t>(BattleWork.castle);
    anyone = true;
  }
  CompactCastleCorps(static_cast<uint16_t>(BattleWork.castle));
  if (anyone) {
    const uint8_t attacker = SideHouse(AttackerSide());
    const uint8_t defender = SideHouse(DefenderSide());
    castle.ownerHouse = attacker;
    castle.indepBand = IsHouse(attacker) ? NoHouse : static_cast<uint8_t>(castle.garrison[0] - IndependentCorpsFirst);
    if (IsHouse(attacker) && IsHouse(defender)) {
      uint8_t& attitude = Houses[attacker].attitude[defender];
      attitude = attitude <= AttitudeLostByCapture ? 1 : static_cast<uint8_t>(attitude - AttitudeLostByCapture);
    }
  }
  if (castle.provisions == 0) castle.provisions = 10;
  if (castle.level == 0) castle.level = 1;
}

}  // namespace

void WriteBackCasualties() {
  for (uint8_t side = 0; side < BattleSideCount; ++side) {
    for (int g = 0; g < BattleGroupCount; ++g) {
      if (!HasLeader(side, g)) continue;
      const uint16_t corps = GroupCorps(side, g);
      for (int m = 0; m < BattleGroupMembers; ++m) {
        const BattleUnit& u = Unit(side, g * BattleGroupMembers + m);
        if (!HasGeneral(u)) continue;
        ReturnTroops(u);
        GeneralRecord& general = GeneralOf(u);
        if (u.generalState == GeneralWounded)
          general.lifespan = ClampTo<uint8_t>(int64_t{general.lifespan} - (Random(4) + 1), 1, UINT8_MAX);
        else if (u.generalState == GeneralKilled)
          RemoveGeneral(static_cast<uint16_t>(u.general));
      }
      if (corps >= CorpsCount) continue;
      SortCorpsMembers(corps);
      if (Leader(corps) == NoGeneral) DetachCorps(SideHouse(side), corps, static_cast<uint16_t>(BattleWork.castle));
    }
  }
  CompactCastleCorps(static_cast<uint16_t>(BattleWork.castle));
}

void ApplyOutcome() {
  switch (BattleWork.result) {
    case ResultAttackersWithdraw: AttackersGoHome(); break;
    case ResultDefendersWithdraw:
      DefendersLeave();
      MoveInAndCapture();
      break;
    case ResultDefendersRouted:
      RetreatBeforeFall();
      TakeSurrenders();
      TheRestFall();
      MoveInAndCapture();
      break;
    default: break;
  }
}
