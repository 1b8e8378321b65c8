/*
 * Builds the two sides of a battle in BattleWork from the castle's record. SetUpSides picks which
 * side index attacks and which defends, and gives each side its house and name. BuildArmies then
 * makes a unit for each garrison and attacker corps member, drawing soldiers and guns out of the
 * general's own record, and sums each side. SortieStep stores field battle or siege in
 * BattleWork.result, from the player's view or from ThinkSortie's comparison of sortie strengths.
 * WithdrawStep turns a field battle into a withdrawal when the attacker has at most one soldier.
 * SetUpSides must run first, since units are placed by its side indices.
 */
#include "war/battle/battle_setup.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "model/battle_work.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "war/battle/battle_results.h"
#include "war/battle/battle_view.h"
#include "war/battle/human_side.h"
#include "war/field/field_notices.h"

namespace {

// A share of 100 takes the general's counts whole instead of through the percentage.
constexpr int FullShare = 100;
constexpr uint8_t DifficultyBonusSpirit = 10;
// The units counted at full value in SortieStrength; the rest count two thirds.
constexpr int BestUnitsCounted = 6;

BattleWorkArea& W = BattleWork;

uint8_t ClampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The bonus a side's units start with: the easy game favours the player, the hard one the computer.
int DifficultySpirit(uint8_t side) {
  // Independents never count as the player's, even if playerHouse holds that value; difficulty 1
  // gives neither side a bonus.
  const bool players = W.sides[side].house == Game.playerHouse && W.sides[side].house != Independents;
  if (Game.difficulty == 0 && players) return DifficultyBonusSpirit;
  if (Game.difficulty == 2 && !players) return DifficultyBonusSpirit;
  return 0;
}

// A general of -1 marks an empty slot, which SumSide and SortieValue skip.
void ClearSide(uint8_t side) {
  for (BattleUnit& u : W.units[side]) {
    u = BattleUnit{};
    u.general = -1;
    u.column = UnitColumnNone;
  }
  for (BattleColumn& c : W.columns[side]) c = {BattleEmptyCell, BattleEmptyCell, BattleEmptyCell, BattleEmptyCell};
  W.sides[side].unitCount = 0;
  W.sides[side].soldiers = 0;
  W.sides[side].guns = 0;
}

// A unit for the general of the corps. share: the part of his troops he brings, in %; an attacker
// keeps his soldiers' recovery bonus only when defending.
void MakeUnit(BattleUnit& u, uint8_t side, uint16_t corps, uint16_t general, int share, bool attacking) {
  GeneralRecord& g = Generals[general];
  const CorpsRecord& c = Corps[corps];
  u.general = static_cast<int16_t>(general);
  if (share == FullShare) {
    u.soldiers = g.soldiers;
    u.guns = g.guns;
  } else {
    // A partial share rounds down: 60% of 333 soldiers is 199, and the 134 left stay with the
    // general's record below.
    u.soldiers = static_cast<uint16_t>(int64_t{share} * g.soldiers / 100);
    u.guns = static_cast<uint16_t>(int64_t{share} * g.guns / 100);
  }
  g.soldiers = static_cast<uint16_t>(g.soldiers - u.soldiers);
  g.guns = static_cast<uint16_t>(g.guns - u.guns);
  // An attacker always brings one soldier; a general who has none lends it from the battle.
  if (attacking && u.soldiers == 0) {
    u.soldiers = 1;
    if (g.soldiers == 0)
      u.borrowedSoldier = 1;
    else
      --g.soldiers;
  }
  // The sum can pass 255 and is clamped to a byte.
  const int attack =
      g.military / 10 + g.intellect / 10 + CorpsMilitaryRating(corps) + CorpsIntellectRating(corps) + c.morale;
  u.attack = ClampByte(attack);
  // Fatigue reduces spirit: attack 120 at fatigue 30 gives 70 * 120 / 100 = 84, plus any
  // difficulty bonus; fatigue above 100 counts as 100.
  const int spirit = (100 - std::min<int>(c.fatigue, 100)) * u.attack / 100 + DifficultySpirit(side);
  u.spirit = static_cast<uint16_t>(spirit);
  u.maxSpirit = u.spirit;
  u.column = UnitColumnReserve;
  // A defender counts his intellect twice: intellect 75 adds 7 when attacking and 14 when
  // defending.
  const int ownRecovery = attacking ? g.intellect / 10 : g.intellect / 10 * 2;
  u.recovery = ClampByte(CorpsIntellectRating(corps) + ownRecovery);
}

// The units of the corps in the castle's slots (garrison or attackers) for the side.
void MakeGroups(uint8_t side, const uint16_t (&slots)[GarrisonSlots], int share, bool attacking) {
  // Unit positions mirror the castle slots (group * BattleGroupMembers + member), so empty corps
  // slots or member places leave gaps with general -1; attacking corps also lose their Acted flag
  // and target.
  for (size_t group = 0; group < GarrisonSlots; ++group) {
    const uint16_t corps = slots[group];
    if (corps >= CorpsCount) continue;
    if (attacking) {
      Corps[corps].flags &= static_cast<uint8_t>(~CorpsFlag::Acted);
      Corps[corps].targetCastle = NoCastle;
    }
    for (size_t m = 0; m < MemberSlots; ++m) {
      const uint16_t general = Corps[corps].members[m];
      if (general >= GeneralCount) continue;
      MakeUnit(W.units[side][group * BattleGroupMembers + m], side, corps, general, share, attacking);
    }
  }
}

// The totals are capped at 0xFFFF to fit the side's 16-bit fields.
void SumSide(uint8_t side) {
  BattleSide& s = W.sides[side];
  int soldiers = 0, guns = 0, count = 0;
  for (const BattleUnit& u : W.units[side]) {
    if (u.general < 0) continue;
    ++count;
    soldiers += u.soldiers;
    guns += u.guns;
  }
  s.unitCount = static_cast<uint8_t>(count);
  s.soldiers = static_cast<uint16_t>(std::min(soldiers, 0xFFFF));
  s.guns = static_cast<uint16_t>(std::min(guns, 0xFFFF));
}

// A unit's worth for the sortie, by the corps of its group's leader.
int64_t SortieValue(uint8_t side, int unit) {
  const BattleUnit& u = W.units[side][unit];
  if (u.general < 0) return 0;
  // The group's first place holds its leader, whose corps rates every unit of the group; an empty
  // leader place rates the group 0.
  const BattleUnit& leader = W.units[side][unit / BattleGroupMembers * BattleGroupMembers];
  const uint16_t corps = leader.general >= 0 ? Generals[leader.general].corps : NoCorps;
  if (corps >= CorpsCount) return 0;
  const CorpsRecord& c = Corps[corps];
  const int64_t rating = 2 * CorpsIntellectRating(corps) + 2 * CorpsMilitaryRating(corps) + c.morale;
  // Example: intellect rating 50, military rating 40, morale 60 give 240; with 1000 soldiers and
  // guns at fatigue 0 the value is 240 * 1000 * 100 / 100000 = 240.
  return rating * (u.soldiers + u.guns) * (100 - std::min<int>(c.fatigue, 100)) / 100000;
}

uint8_t DefendingCorps() { return CountCastleCorps(static_cast<uint16_t>(W.castle)); }

// The player decides for his side only through the battle's view; without one the computer does.
BattleView* PlayersView(uint8_t side) { return IsHumanSide(side) ? BattleView::Active() : nullptr; }

}  // namespace

// An out-of-range house is named as the independents too; otherwise the formatted "<family>軍" is
// cut to 11 bytes and terminated in the 12th.
void SideName(uint8_t house, char* out) {
  if (house == Independents || house >= HouseCount) {
    std::strcpy(out, "独立勢力");
    return;
  }
  char family[16];
  FormatHouseName(family, house);
  char text[FormatSjisCap];
  FormatSjis(text, "%8s軍", family);
  std::memcpy(out, text, 11);
  out[11] = '\0';
}

// The defender is side 0 only when the castle is the player's; otherwise the attacker is. The
// attacker's house is the owner of the lead attacker corps' home castle, or the independents when
// there is none.
void SetUpSides() {
  const CastleRecord& castle = Castles[W.castle];
  const bool playersCastle = castle.ownerHouse == Game.playerHouse && castle.ownerHouse != Independents;
  W.defenderSide = playersCastle ? 0 : 1;
  W.attackerSide = playersCastle ? 1 : 0;
  const uint16_t lead = castle.attackers[0];
  const uint16_t home = lead < CorpsCount ? Corps[lead].castle : NoCastle;
  W.sides[W.attackerSide].house = home < CastleCount ? Castles[home].ownerHouse : Independents;
  W.sides[W.defenderSide].house = castle.ownerHouse;
  for (BattleSide& side : W.sides) SideName(side.house, side.name);
  W.viewMode = BattleViewMode();
}

// A partial share applies only to a valid house that is not mobilised, before season 2.
int AttackShare(uint8_t house) {
  if (house == Independents || house >= HouseCount || Houses[house].mobilised || Game.season >= 2) return FullShare;
  return Houses[house].mobilisation;
}

void BuildArmies() {
  for (uint8_t side = 0; side < BattleSideCount; ++side) ClearSide(side);
  const CastleRecord& castle = Castles[W.castle];
  MakeGroups(W.defenderSide, castle.garrison, FullShare, false);
  MakeGroups(W.attackerSide, castle.attackers, AttackShare(W.sides[W.attackerSide].house), true);
  for (uint8_t side = 0; side < BattleSideCount; ++side) SumSide(side);
  // The garrison's own orders are dropped only when the attackers bring more than one soldier, the
  // case WithdrawStep does not treat as an attack without troops.
  if (W.sides[W.attackerSide].soldiers > 1) {
    for (uint16_t corps : castle.garrison) {
      if (corps >= CorpsCount) continue;
      Corps[corps].flags &= static_cast<uint8_t>(~CorpsFlag::Acted);
      Corps[corps].targetCastle = NoCastle;
    }
  }
  // Runs after the sums, since BeginHistoryRecord reads the side totals.
  PenaliseAttackOnFriend(W.sides[W.attackerSide].house, W.sides[W.defenderSide].house);
  BeginHistoryRecord();
}

// Starting at 1 keeps a side with no units at strength 1, so ThinkSortie never divides by zero;
// e.g. values 100 each across eight units give 1 + 600 + 66 + 66 = 733.
int64_t SortieStrength(uint8_t side) {
  int64_t values[BattleUnitsPerSide];
  for (int i = 0; i < BattleUnitsPerSide; ++i) values[i] = SortieValue(side, i);
  std::sort(values, values + BattleUnitsPerSide, std::greater<>());
  int64_t strength = 1;
  for (int i = 0; i < BattleUnitsPerSide; ++i) strength += i < BestUnitsCounted ? values[i] : values[i] * 2 / 3;
  return strength;
}

int16_t ThinkSortie() {
  const int64_t attackers = SortieStrength(W.attackerSide);
  int64_t defenders = SortieStrength(W.defenderSide);
  const uint8_t house = W.sides[W.defenderSide].house;
  // The doublings apply only to a defender with any strength.
  if (defenders != 1) {
    // Defenders with nowhere to fall back to, or a house over its soldier limit, fight the sooner.
    if (CountRetreatRoom(static_cast<uint16_t>(W.castle)) < DefendingCorps()) defenders *= 2;
    if (house < HouseCount && CountHouseSoldiers(house) > HouseSoldierLimit(house)) defenders *= 2;
  }
  const uint8_t side = W.defenderSide;
  // A defender with more than one soldier comes out when the attacker's strength in percent of its
  // own is at most 125 plus Random(75): at 300 against 200 (150%), Random(75) must give at least
  // 25.
  if (W.sides[side].soldiers > 1 && Random(75) + 125 >= attackers * 100 / defenders) {
    TellAboutSide(side, "%8sは、城から出てきました");
    return ResultFieldBattle;
  }
  // The message tells whether the defender stayed in or had no troops to bring.
  TellAboutSide(side, W.sides[side].soldiers > 0 ? " %8sは、城から出てきません" : "%8sの城には、軍団がいません");
  return ResultSiege;
}

void SortieStep() {
  BattleView* player = PlayersView(W.defenderSide);
  W.result = player ? player->AskPlayerSortie() : ThinkSortie();
}

// Acts only on a field battle whose attacker brings at most one soldier, the one MakeUnit gives an
// attacker without troops.
void WithdrawStep() {
  if (W.result != ResultFieldBattle || W.sides[W.attackerSide].soldiers > 1) return;
  if (BattleView* player = PlayersView(W.attackerSide))
    player->TellPlayerWithdraw();
  else
    TellAboutSide(W.attackerSide, "%8sは、退却しました");
  W.result = ResultAttackersWithdraw;
}
