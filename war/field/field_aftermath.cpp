// After the field battle: split units rejoin, the loser is pursued, the survivors learn, and the
// fallen leave service with their corps put in order.
#include <algorithm>
#include <iterator>
#include <vector>

#include "model/corps_rules.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "war/field/field_battle.h"
#include "war/field/field_notices.h"
#include "war/siege/siege_groups.h"

namespace {

constexpr uint8_t StatusOrdinary = 0;
constexpr uint8_t StatusFamily = 1;
constexpr uint8_t AbilityCap = 200;
constexpr uint8_t MoraleCap = 150;
// Group leaders raise their corps' morale by 2, capped at 150 unless it is already above.
constexpr int MoraleGain = 2;

bool IsRout(int16_t result) { return result == ResultAttackersRouted || result == ResultDefendersRouted; }

// The chance to be wounded falls with skill: military 100 and intellect 80 add 18, so an ordinary
// general is wounded when Random(199) gives below 22.
void WoundInFlight(BattleUnit& u) {
  const GeneralRecord& g = GeneralOf(u);
  const int64_t below = g.status != StatusOrdinary ? 30 : 40;
  if (g.military / 10 + g.intellect / 10 + Random(199) < below) u.generalState = GeneralWounded;
}

// The pursuit's reverse of the strike's thresholds: here the head or an heir takes the higher one.
void DieOfWounds(BattleUnit& u) {
  const GeneralRecord& g = GeneralOf(u);
  // Example: a family general with military 80 and intellect 60 dies when Random(999) gives below
  // 250 - 16 - 12 = 222.
  const int64_t threshold = (g.status == StatusFamily ? 250 : 150) - 2 * (g.military / 10) - 2 * (g.intellect / 10);
  if (Random(999) < threshold) u.generalState = GeneralKilled;
}

void LoseInFlight(BattleUnit& u) {
  const GeneralRecord& g = GeneralOf(u);
  const int64_t x = Random(99);
  const int64_t skill = g.military / 10 + (g.intellect / 10) * 2;
  // The loss percentage is half of how far the roll passes the skill: skill 20 and roll 59 lose
  // 20% of soldiers, and at least 1% is lost.
  int64_t pct = skill < x + 1 ? (x - skill + 1) / 2 : 0;
  if (pct == 0) pct = 1;
  const int64_t loss = std::max<int64_t>(int64_t{u.soldiers} * pct / 100, 1);
  // A unit keeps its last soldier; one that has none is given none.
  u.soldiers = loss < u.soldiers ? static_cast<uint16_t>(u.soldiers - loss) : std::min<uint16_t>(u.soldiers, 1);
  const int64_t gunLoss = (25 - int64_t{g.military / 10}) * (Random(99) + 51) * u.guns / 10000;
  // Guns never exceed the soldiers left.
  u.guns = ClampTo<uint16_t>(int64_t{u.guns} - gunLoss, 0, u.soldiers);
}

// The side's surviving units back in the order of its corps' members, group by castle slot.
void CompactUnits(uint8_t side, const uint16_t (&slots)[GarrisonSlots]) {
  std::vector<BattleUnit> survivors;
  for (BattleUnit& u : BattleWork.units[side]) {
    if (HasGeneral(u)) survivors.push_back(u);
    ClearUnit(u);
  }
  for (int group = 0; group < BattleGroupCount; ++group) {
    const uint16_t corps = slots[group];
    if (corps >= CorpsCount) continue;
    for (int m = 0; m < BattleGroupMembers; ++m) {
      const uint16_t general = Corps[corps].members[m];
      const auto found = std::find_if(survivors.begin(), survivors.end(),
                                      [general](const BattleUnit& u) { return u.general == int16_t(general); });
      if (general < GeneralCount && found != survivors.end()) Unit(side, group * BattleGroupMembers + m) = *found;
    }
  }
  BattleWork.sides[side].unitCount = static_cast<uint8_t>(CountSideUnits(side));
}

void RemoveSideFallen(uint8_t side) {
  CastleRecord& castle = BattleCastle();
  const bool defending = side == DefenderSide();
  std::vector<uint16_t> touched;
  for (BattleUnit& u : BattleWork.units[side]) {
    if (!HasGeneral(u) || u.generalState != GeneralKilled) continue;
    const uint16_t corps = GeneralOf(u).corps;
    if (corps < CorpsCount) touched.push_back(corps);
    RemoveGeneral(static_cast<uint16_t>(u.general));
    ClearUnit(u);
  }
  // A corps left without a first member after sorting is detached from the castle.
  for (uint16_t corps : touched) {
    SortCorpsMembers(corps);
    if (Corps[corps].members[0] == NoGeneral)
      DetachCorps(SideHouse(side), corps, static_cast<uint16_t>(BattleWork.castle));
  }
  // The castle's corps are compacted before the units, so the units follow the slots as they now
  // stand.
  CompactCastleCorps(static_cast<uint16_t>(BattleWork.castle));
  CompactUnits(side, defending ? castle.garrison : castle.attackers);
}

}  // namespace

// Unit 1 marked as split off merges into unit 0 on each side; soldiers are capped at 65535 and
// guns at the soldiers.
void RejoinSplitUnit() {
  for (uint8_t side : {AttackerSide(), DefenderSide()}) {
    BattleUnit& half = Unit(side, 1);
    BattleUnit& whole = Unit(side, 0);
    if (!HasGeneral(half) || half.splitOff == 0) continue;
    whole.soldiers = ClampTo<uint16_t>(int64_t{whole.soldiers} + half.soldiers, 0, UINT16_MAX);
    whole.guns = ClampTo<uint16_t>(int64_t{whole.guns} + half.guns, 0, whole.soldiers);
    // A general hurt in either half is hurt.
    whole.generalState = std::max(whole.generalState, half.generalState);
    ClearUnit(half);
    BattleWork.sides[side].unitCount = static_cast<uint8_t>(CountSideUnits(side));
  }
}

void Pursuit() {
  int16_t result = BattleWork.result;
  // A withdrawal becomes a rout when the defender has at least five times the attacker's soldiers:
  // 1000 against 200 routs.
  if (result == ResultAttackersWithdraw && SideSoldiers(DefenderSide()) / 5 >= SideSoldiers(AttackerSide()))
    result = ResultAttackersRouted;
  if (result < ResultAttackersWithdraw || result > ResultDefendersRouted) return;
  // Only the withdrawal and the two routs are pursued; the first two fall on the attackers.
  const bool attackersLose = result == ResultAttackersWithdraw || result == ResultAttackersRouted;
  const uint8_t loser = attackersLose ? AttackerSide() : DefenderSide();
  for (int i = 0; i < BattleUnitsPerSide; ++i) {
    BattleUnit& u = Unit(loser, i);
    if (!IsLiving(u)) continue;
    // Only routs wound generals who were unhurt; any wounded general may then die.
    if (IsRout(result) && u.generalState == 0) WoundInFlight(u);
    if (u.generalState == GeneralWounded) DieOfWounds(u);
    TellPursuitCasualty(loser, i);
    if (IsLiving(u)) LoseInFlight(u);
  }
  // The local upgrade to a rout is never stored, and a stored attacker rout is turned back into a
  // withdrawal.
  if (BattleWork.result == ResultAttackersRouted) BattleWork.result = ResultAttackersWithdraw;
}

void GainFieldExperience() {
  for (uint8_t side = 0; side < BattleSideCount; ++side)
    for (int i = 0; i < BattleUnitsPerSide; ++i) {
      BattleUnit& u = Unit(side, i);
      if (!IsLiving(u)) continue;
      GeneralRecord& g = GeneralOf(u);
      // Abilities rise by one, capped at 200, when Random(100) gives below 75 for military and
      // below 50 for intellect; ordinary generals may also lose a point of loyalty.
      if (Random(100) < 75) g.military = ClampTo<uint8_t>(int64_t{g.military} + 1, 0, AbilityCap);
      if (Random(100) < 50) g.intellect = ClampTo<uint8_t>(int64_t{g.intellect} + 1, 0, AbilityCap);
      if (g.status == StatusOrdinary && g.loyalty > 0 && Random(100) < 50) --g.loyalty;
      // Only the group's first place raises its corps' morale, so each group gains once.
      if (i % BattleGroupMembers != 0 || g.corps >= CorpsCount) continue;
      CorpsRecord& corps = Corps[g.corps];
      corps.morale =
          ClampTo<uint8_t>(int64_t{corps.morale} + MoraleGain, 0, std::max<int64_t>(MoraleCap, corps.morale));
    }
}

void RemoveFallen() {
  for (uint8_t side : {AttackerSide(), DefenderSide()}) RemoveSideFallen(side);
}
