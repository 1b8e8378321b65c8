// The defenders at the start of a siege: each group's spirit, and which corps hold out and which
// fall back to a neighbouring castle.
#include <algorithm>

#include "model/corps_rules.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "war/battle/battle_results.h"
#include "war/battle/human_side.h"
#include "war/siege/siege.h"
#include "war/siege/siege_groups.h"
#include "war/siege/siege_player.h"
#include "war/siege/siege_texts.h"

namespace {

constexpr uint8_t StatusFamily = 1;
constexpr uint8_t StatusNeverLeaves = 9;

// Only the leader's status is checked; a leader with status 9 pins the whole group in the castle.
bool LedByStatus9(int group) { return GeneralOf(GroupLeader(DefenderSide(), group)).status == StatusNeverLeaves; }

// Only groups still marked as holding may leave. A group already marked to retreat therefore fails
// this test and cannot be counted twice.
bool MayLeave(int group) { return BattleWork.holdOrRetreat[group] == DefenderHolds && !LedByStatus9(group); }

int64_t Rating(uint8_t side, int group) {
  const uint16_t corps = GroupCorps(side, group);
  // A corps' military and intellect ratings added together rank groups both for leaving and for
  // the attackers' strength.
  return int64_t{CorpsMilitaryRating(corps)} + CorpsIntellectRating(corps);
}

// How many groups the computer sends away: none while the castle is strong against the attackers.
int ComputerLeaveCount(int mayLeave, int room) {
  const uint8_t attackers = AttackerSide();
  int64_t strength = 0;
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasLeader(attackers, g))
      strength += GroupSoldiers(attackers, g) * Corps[GroupCorps(attackers, g)].morale * Rating(attackers, g);
  const CastleRecord& castle = BattleCastle();
  // The scale is at least 1, so a castle with level, terrain or quality of 0 cannot cause a
  // division by zero.
  const int64_t scale = std::max<int64_t>(1, (int64_t{castle.level} + castle.terrain) * BattleTroopQuality() * 600);
  const int64_t h = strength / scale;
  // Example: strength 1,800,000 against level 10, terrain 5 and quality 100 gives a scale of
  // 900,000 and h = 2, so keep is 2. Provisions below 50 drop keep to 1, and then every place in
  // the room is used.
  int keep = h < 2 ? 3 : h < 4 ? 2 : 1;
  if (castle.provisions < 50) keep = std::max(1, keep - 1);
  if (keep == 3) return 0;
  // With keep 2, one group that may leave always stays, and the count is further limited by the
  // room.
  if (keep == 2) return std::max(0, std::min(mayLeave - 1, room));
  return room;
}

bool HasLivingFamily(int group) {
  for (int m = 0; m < BattleGroupMembers; ++m) {
    const BattleUnit& u = Unit(DefenderSide(), group * BattleGroupMembers + m);
    // Only a living member with status 1 makes a group a family group.
    if (IsLiving(u) && GeneralOf(u).status == StatusFamily) return true;
  }
  return false;
}

// Marks up to count groups to leave: the head's, then the family's, then the strongest.
void MarkLeavers(int count) {
  const uint8_t house = SideHouse(DefenderSide());
  // Marking stops once count reaches 0 and ignores groups that may not leave. The passes can
  // therefore name a group more than once without spending the count twice.
  auto mark = [&](int g) {
    if (count == 0 || !MayLeave(g)) return;
    BattleWork.holdOrRetreat[g] = DefenderRetreats;
    --count;
  };
  for (int g = 0; g < BattleGroupCount; ++g) {
    const BattleUnit& leader = GroupLeader(DefenderSide(), g);
    if (IsHouse(house) && IsLiving(leader) && leader.general == Houses[house].headGeneral) mark(g);
  }
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasLivingFamily(g)) mark(g);
  // Each pick flips one group from hold to retreat, so the loop ends when the count runs out or no
  // holding group remains. Ties go to the lowest group index because the comparison is strict.
  while (count > 0) {
    int best = -1;
    for (int g = 0; g < BattleGroupCount; ++g)
      if (MayLeave(g) && (best < 0 || Rating(DefenderSide(), g) > Rating(DefenderSide(), best))) best = g;
    if (best < 0) break;
    mark(best);
  }
}

// The group's corps falls back; with nowhere to go it holds out after all.
void Retreat(int group) {
  const uint16_t to = FirstRetreatCastle(BattleWork.castle);
  // The group is put back to holding, but the caller has already announced its retreat.
  if (to == NoCastle) {
    BattleWork.holdOrRetreat[group] = DefenderHolds;
    return;
  }
  MoveCorpsBetweenCastles(GroupCorps(DefenderSide(), group), BattleWork.castle, to);
  // Every member slot of the group is cleared, empty ones included. Troops are returned only for
  // slots that have a general.
  for (int m = 0; m < BattleGroupMembers; ++m) {
    BattleUnit& u = Unit(DefenderSide(), group * BattleGroupMembers + m);
    if (HasGeneral(u)) ReturnTroops(u);
    ClearUnit(u);
  }
}

}  // namespace

void SetSiegeSpirit() {
  for (uint8_t side = 0; side < BattleSideCount; ++side) {
    for (BattleUnit& u : BattleWork.units[side])
      if (HasGeneral(u) && u.generalState == GeneralKilled) LeaveMemberSlot(u);
    for (int g = 0; g < BattleGroupCount; ++g) {
      if (!HasLeader(side, g)) continue;
      bool living = false;
      for (int m = 0; m < BattleGroupMembers; ++m) living = living || IsLiving(Unit(side, g * BattleGroupMembers + m));
      BattleUnit& leader = GroupLeader(side, g);
      const uint16_t corps = GroupCorps(side, g);
      int64_t spirit = 0;
      if (living)
        spirit =
            std::max<int64_t>(0, 100 - int64_t{Corps[corps].fatigue}) * (Rating(side, g) + Corps[corps].morale) / 100;
      // Spirit and its maximum start equal, so the siege begins at full spirit.
      leader.spirit = leader.maxSpirit = ClampTo<uint16_t>(spirit, 0, UINT16_MAX);
    }
  }
}

void ChooseHoldOrRetreat() {
  const uint8_t side = DefenderSide();
  for (int g = 0; g < BattleGroupCount; ++g)
    BattleWork.holdOrRetreat[g] =
        HasLeader(side, g) && GroupLeader(side, g).spirit > 0 ? DefenderHolds : DefenderNoChoice;
  int mayLeave = 0;
  for (int g = 0; g < BattleGroupCount; ++g)
    if (MayLeave(g)) ++mayLeave;
  // When no group may leave, the function returns here, so no notices are given at all.
  if (mayLeave == 0) return;
  // The room is capped at the number of groups that may leave. A human defender is asked even when
  // the room is 0; the computer decides only when there is room.
  const int room = std::min<int>(CountRetreatRoom(BattleWork.castle), mayLeave);
  if (IsHumanSide(side)) {
    PlayerHoldOrRetreat(room);
  } else if (room > 0) {
    MarkLeavers(ComputerLeaveCount(mayLeave, room));
  }
  for (int g = 0; g < BattleGroupCount; ++g) {
    const int16_t mark = BattleWork.holdOrRetreat[g];
    // Groups left with no choice are not announced. HoldRetreatWords is indexed by the mark
    // itself.
    if (mark != DefenderHolds && mark != DefenderRetreats) continue;
    SiegeNotice(ToneOf(side), "%12s軍団は%4sしました", NameText(GeneralOf(GroupLeader(side, g)).name).text,
                HoldRetreatWords[mark]);
    // A retreat runs only after its notice has been shown.
    if (mark == DefenderRetreats) Retreat(g);
  }
}
