// The end of a siege: experience, the talks over a starved castle and its sally, and the fallen
// generals put back for the write-back.
#include <algorithm>
#include <utility>

#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "war/battle/battle_results.h"
#include "war/battle/human_side.h"
#include "war/siege/siege.h"
#include "war/siege/siege_groups.h"
#include "war/siege/siege_player.h"
#include "war/siege/siege_texts.h"

namespace {

constexpr uint8_t StatusOrdinary = 0;
constexpr uint8_t StatusFamily = 1;
constexpr uint8_t StatusNeverLeaves = 9;
constexpr uint8_t AbilityCap = 200;
constexpr uint8_t MoraleCap = 150;
constexpr uint16_t SmallestStart = 500;

// Raises the ability by 1, capped at 200. A value already above 200 is set to 200.
void RaiseAbility(uint8_t& ability) { ability = static_cast<uint8_t>(std::min<int>(ability + 1, AbilityCap)); }

bool MayTalk() {
  const CastleRecord& castle = BattleCastle();
  // Talks are possible only for a starved castle that still stands, with at least one living
  // defender, no status-9 leader, and enough retreat room for every defending group.
  if (castle.level == 0 || castle.provisions != 0) return false;
  const uint8_t side = DefenderSide();
  bool anyLiving = false;
  for (const BattleUnit& u : BattleWork.units[side]) anyLiving = anyLiving || IsLiving(u);
  if (!anyLiving) return false;
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasLeader(side, g) && GeneralOf(GroupLeader(side, g)).status == StatusNeverLeaves) return false;
  return CountRetreatRoom(BattleWork.castle) >= CountGroups(side);
}

// The defenders open the gates and charge: each living defender strikes a random living attacker.
void Sally() {
  CastleRecord& castle = BattleCastle();
  // The level and provisions are halved, rounding up: a level of 7 becomes 4, while provisions of
  // 0 stay 0. The level is then capped by the lowered maximum, which never goes below 1.
  castle.level = static_cast<uint8_t>((castle.level + 1) / 2);
  castle.provisions = static_cast<uint8_t>((castle.provisions + 1) / 2);
  castle.levelMax = ClampTo<uint8_t>(int64_t{castle.levelMax} - (Random(2) + 1), 1, UINT8_MAX);
  castle.level = std::min(castle.level, castle.levelMax);
  const uint8_t defenders = DefenderSide();
  const uint8_t attackers = AttackerSide();
  const bool ours = PlayerAttacksSiege();
  if (ours)
    SiegeNotice(ToneOf(defenders), " 敵は城を開けて突撃してきました");
  else
    SiegeNotice(ToneOf(defenders), "%8sは城を開けて突撃しました", BattleWork.sides[defenders].name);

  for (BattleUnit& charger : BattleWork.units[defenders]) {
    if (!IsLiving(charger)) continue;
    BattleUnit* targets[BattleUnitsPerSide];
    int living = 0;
    // The target list is rebuilt for each charger because earlier strikes may have killed
    // attackers. The sally stops once none are left.
    for (BattleUnit& u : BattleWork.units[attackers])
      if (IsLiving(u)) targets[living++] = &u;
    if (living == 0) break;
    BattleUnit& target = *targets[Random(static_cast<uint16_t>(living - 1))];
    const int64_t former = charger.soldiers;
    charger.soldiers = 1;
    charger.guns = std::min<uint16_t>(charger.guns, 1);
    // Example: a charger with 31 soldiers drops to 1 and deals (31 − 1) / 3 = 10, which is capped
    // by the target's soldiers. The notice shows 100 because soldiers are counted in tens.
    const int64_t loss = std::max<int64_t>(0, (former - 1) / 3);
    const int64_t taken = std::min<int64_t>(loss, target.soldiers);
    target.soldiers = ClampTo<uint16_t>(int64_t{target.soldiers} - taken, 0, UINT16_MAX);
    // Guns are capped by the soldiers that remain.
    target.guns = std::min(target.guns, target.soldiers);
    SiegeNotice(ToneOf(defenders), ours ? "%12sが突撃してきました" : "%12sが突撃しました",
                NameText(GeneralOf(charger).name).text);
    SiegeNotice(ToneOf(attackers), "%12sは兵%4dを失いました", NameText(GeneralOf(target).name).text,
                static_cast<int>(taken * 10));
    // An emptied target's general is killed and announced to the attacking side.
    if (target.soldiers == 0) {
      KillUnitGeneral(target);
      TellFallen(attackers, target);
    }
  }
}

bool IsStrong(const GeneralRecord& g) {
  // Example: military 60, intellect 50 and politics 40 give 60 + 50 + 20 = 130, which counts as
  // strong. Status 1 is always strong.
  return g.status == StatusFamily || int{g.military} + g.intellect + g.politics / 2 >= 130;
}

}  // namespace

void GainSiegeExperience() {
  for (uint8_t side = 0; side < BattleSideCount; ++side) {
    for (int i = 0; i < BattleUnitsPerSide; ++i) {
      const BattleUnit& u = Unit(side, i);
      if (!IsLiving(u)) continue;
      GeneralRecord& g = GeneralOf(u);
      // The draws are independent. Military rises when the draw from Random(100) is below 25, and
      // intellect rises when its own draw is below 50.
      if (Random(100) < 25) RaiseAbility(g.military);
      if (Random(100) < 50) RaiseAbility(g.intellect);
      if (g.status == StatusOrdinary && g.loyalty > 0 && Random(100) < 50) --g.loyalty;
      // Only a group's leader slot raises its corps' morale, so each group adds 2 once, capped at
      // 150.
      if (i % BattleGroupMembers == 0 && g.corps < CorpsCount)
        Corps[g.corps].morale = static_cast<uint8_t>(std::min<int>(Corps[g.corps].morale + 2, MoraleCap));
    }
  }
  // Halving rounds down, so a town of 1 drops to 0.
  BattleCastle().town = static_cast<uint8_t>(BattleCastle().town / 2);
}

void SurrenderTalks() {
  // Without talks the result stays as the rounds left it.
  if (!MayTalk()) return;
  bool opens = false;
  if (IsHumanSide(AttackerSide())) {
    opens = PlayerAcceptsTalks();
  } else if (IsHumanSide(DefenderSide())) {
    // The defending player may keep silent; then the castle simply falls.
    if (!PlayerOffersTalks()) {
      // A silent defending player forfeits both the talks and the sally.
      BattleWork.result = ResultDefendersRouted;
      return;
    }
    opens = ThinkOpenCastle() == 0;
    // The answer comes from the computer attacker, so the notice uses the attacker's tone.
    SiegeNotice(ToneOf(AttackerSide()), opens ? "敵は開城交渉を受けました" : "敵は開城交渉を拒否しました");
  } else {
    opens = ThinkOpenCastle() == 0;
  }
  if (opens) {
    BattleWork.result = ResultDefendersWithdraw;
    return;
  }
  Sally();
  // A refused castle sallies first, and then falls anyway.
  BattleWork.result = ResultDefendersRouted;
}

uint8_t ThinkOpenCastle() {
  const uint8_t house = SideHouse(AttackerSide());
  // An attacking house over its soldier limit accepts at once. So does any castle with a maximum
  // level of 20 or more or a level above 9.
  if (IsHouse(house) && CountHouseSoldiers(house) > HouseSoldierLimit(house)) return 0;
  const CastleRecord& castle = BattleCastle();
  if (castle.levelMax >= 20 || castle.level > 9) return 0;

  // The defenders' three biggest units, biggest first.
  int64_t biggest[3] = {};
  int count = 0;
  for (const BattleUnit& u : BattleWork.units[DefenderSide()]) {
    if (!HasGeneral(u) || u.soldiers == 0) continue;
    ++count;
    int64_t soldiers = u.soldiers;
    // Each count is swapped down through the three places, keeping them in descending order.
    // Example: 5, 9 and 7 give [5,0,0], then [9,5,0], then [9,7,5].
    for (int64_t& place : biggest)
      if (soldiers > place) std::swap(soldiers, place);
  }
  count = std::min(count, 3);
  const int64_t sum = biggest[0] + biggest[1] + biggest[2];
  // Example: [9,7,5] with count 3 gives 21 / 3 / 3 = 2. With fewer than three units, the empty
  // places add 0 and the divisor shrinks to match. With no defenders the value is 0.
  const int64_t third = count == 0 ? 0 : sum / count / 3;

  int64_t smallest = SmallestStart;
  for (const BattleUnit& u : BattleWork.units[AttackerSide()])
    if (IsLiving(u) && IsStrong(GeneralOf(u))) smallest = std::min<int64_t>(smallest, u.soldiers);
  return third < smallest ? 1 : 0;
}

void RelinkFallenGenerals() {
  for (uint8_t side = 0; side < BattleSideCount; ++side) {
    for (int i = 0; i < BattleUnitsPerSide; ++i) {
      const BattleUnit& u = Unit(side, i);
      if (!HasGeneral(u) || u.generalState != GeneralKilled) continue;
      const uint16_t corps = GeneralOf(u).corps;
      if (corps >= CorpsCount) continue;
      uint16_t* members = Corps[corps].members;
      const uint16_t general = static_cast<uint16_t>(u.general);
      // A general already listed in his corps is left alone, so a repeated call adds no
      // duplicates.
      if (std::find(members, members + MemberSlots, general) != members + MemberSlots) continue;
      uint16_t* place = members + i % BattleGroupMembers;
      // The slot matching the unit's place in its group is preferred. If it is taken, the first
      // empty slot is used, and with none free the general is not relinked.
      if (*place != NoGeneral) place = std::find(members, members + MemberSlots, NoGeneral);
      if (place != members + MemberSlots) *place = general;
    }
  }
}
