// The attacker's round: choosing the method, and the assault, the encirclement and the betrayal.
#include <algorithm>

#include "model/corps_rules.h"
#include "model/model_rules.h"
#include "model/text_helpers.h"
#include "war/battle/battle_notices.h"
#include "war/battle/human_side.h"
#include "war/siege/siege.h"
#include "war/siege/siege_groups.h"
#include "war/siege/siege_player.h"
#include "war/siege/siege_texts.h"

namespace {

// A general of this status always keeps his unit's last soldier in StormWalls; any other general's
// unit loses it when Random(99) comes out at 20 or less.
constexpr uint8_t StatusFamily = 1;
constexpr int32_t AssaultSound = 8, EncircleSound = 9, BetrayalSound = 10, BetrayalFailedSound = 11;
// By house rank + 1; entry 0 for the independents.
constexpr int32_t BetrayalCostTable[7] = {10, 10, 20, 40, 60, 100, 200};

int64_t Level() { return BattleCastle().level; }
int64_t LevelAndTerrain() { return Level() + BattleCastle().terrain; }
// Divisors go through this, so a zero level, terrain, product or soldier count divides by 1
// instead of 0.
int64_t AtLeast1(int64_t v) { return std::max<int64_t>(1, v); }

int64_t MilitaryAndIntellect(uint16_t corps) {
  return int64_t{CorpsMilitaryRating(corps)} + CorpsIntellectRating(corps);
}

// Spirit is kept on the group's leader unit, so a group without a leader never has spirit.
bool HasSpirit(uint8_t side, int group) { return HasLeader(side, group) && GroupLeader(side, group).spirit > 0; }

// Only a house's purse limits the attacker: a side whose house index is not a house can pay
// anything. A negative cost counts as 0.
bool CanPay(int32_t cost) {
  const uint8_t house = SideHouse(AttackerSide());
  return !IsHouse(house) || Houses[house].money >= static_cast<uint32_t>(std::max(0, cost));
}

// The purse stops at 0 instead of wrapping, and a side without a house pays nothing.
void Pay(int32_t cost) {
  const uint8_t house = SideHouse(AttackerSide());
  if (IsHouse(house)) Houses[house].money = ClampTo<uint32_t>(int64_t{Houses[house].money} - cost, 0, UINT32_MAX);
}

// What the attackers' hold on the castle costs it per round, before the draw: the attacking groups'
// soldiers weighted by their freshness and wit.
int64_t EncirclementPressure() {
  const uint8_t side = AttackerSide();
  int64_t sum = 0;
  for (int g = 0; g < BattleGroupCount; ++g) {
    if (!HasLeader(side, g)) continue;
    const uint16_t corps = GroupCorps(side, g);
    // Fatigue of 100 or more leaves no freshness. For example, fatigue 30 gives freshness 70, and
    // with intellect 8 and morale 60 the weight is 70 * 68 / 100 = 47, so 200 soldiers add 9400.
    const int64_t freshness = std::max<int64_t>(0, 100 - int64_t{Corps[corps].fatigue});
    sum += GroupSoldiers(side, g) * (freshness * (CorpsIntellectRating(corps) + Corps[corps].morale) / 100);
  }
  return sum;
}

// The provisions the defenders eat themselves per round.
int64_t DefendersHunger() { return std::max<int64_t>(1, SideSoldiers(DefenderSide()) / AtLeast1(Level() * 30)); }

// Returns 0 when no group qualifies. With onlyWithSpirit set, groups whose leader has no spirit
// are passed over.
int64_t BestIntellect(uint8_t side, bool onlyWithSpirit) {
  int64_t best = 0;
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasLeader(side, g) && (!onlyWithSpirit || HasSpirit(side, g)))
      best = std::max<int64_t>(best, CorpsIntellectRating(GroupCorps(side, g)));
  return best;
}

// The group's leader loses spirit; the player hears of it when the last is gone.
void LowerSpirit(uint8_t side, int group, int64_t loss) {
  BattleUnit& leader = GroupLeader(side, group);
  const bool had = leader.spirit > 0;
  // A negative loss counts as 0, and spirit never drops below 0.
  leader.spirit = ClampTo<uint16_t>(int64_t{leader.spirit} - std::max<int64_t>(0, loss), 0, UINT16_MAX);
  // The player is told only when spirit goes from positive to 0. Later losses at 0 tell him
  // nothing again.
  if (had && leader.spirit == 0) TellSpiritLost(side, group);
}

// The checks run in a fixed order. Without spirited strength, or when no later rule picks a
// method, the computer gives up. A castle that cannot hold out is encircled if that is affordable.
// A castle of level 9 or less, well under strength, is stormed. Otherwise betrayal, then
// encirclement, is chosen when affordable. Failing both, a storm still happens if strength beats
// the lower bar.
uint8_t ComputerMethod() {
  const uint8_t side = AttackerSide();
  int64_t strength = 0;
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasSpirit(side, g)) {
      const uint16_t corps = GroupCorps(side, g);
      strength += MilitaryAndIntellect(corps) * Corps[corps].morale * GroupSoldiers(side, g);
    }
  const uint8_t house = SideHouse(side);
  // A side without a house counts as caution 1.
  const int64_t caution = IsHouse(house) ? Houses[house].aiCaution : 1;
  const int64_t quality = BattleTroopQuality();
  const int64_t level = Level();
  const bool canEncircle = CanPay(EncirclementCost(side));
  if (strength == 0) return SiegeGiveUp;
  if (!CanHoldOut() && canEncircle) return SiegeEncircle;
  // Take caution 2, quality 5 and level 4: the bar is 4 * 5 * 4 * 1500 = 120000. The final check's
  // bar at caution + 1 is 90000, so strength between the two, with neither payment affordable,
  // still reaches the last line and storms.
  if (level <= 9 && (caution + 2) * quality * level * 1500 < strength) return SiegeAssault;
  if (IsHouse(house) && CanPay(BetrayalCost())) return SiegeBetrayal;
  if (canEncircle) return SiegeEncircle;
  if (level > 9 || (caution + 1) * quality * level * 1500 >= strength) return SiegeGiveUp;
  return SiegeAssault;
}

// One attacking group storms the walls against one defending group (-1: none).
void StormWalls(int attacking, int defending) {
  const uint8_t side = AttackerSide();
  CastleRecord& castle = BattleCastle();
  const int64_t quality = BattleTroopQuality();
  const int64_t defGuns = defending < 0 ? 0 : GroupGuns(DefenderSide(), defending);
  const int64_t defSoldiers = defending < 0 ? 0 : GroupSoldiers(DefenderSide(), defending);
  // For example, 10 guns and 50 soldiers with level 3 and terrain 2 give (40 + 50) / 10 + 5 * 30 =
  // 159.
  const int64_t defence = (defGuns * 4 + defSoldiers) / 10 + LevelAndTerrain() * 30;
  const int64_t wit = defending < 0 ? 0 : CorpsIntellectRating(GroupCorps(DefenderSide(), defending));
  const int64_t soldiers = GroupSoldiers(side, attacking);
  int livingUnits = 0;
  for (int m = 0; m < BattleGroupMembers; ++m)
    if (IsLiving(Unit(side, attacking * BattleGroupMembers + m))) ++livingUnits;

  BattleUnit& leader = GroupLeader(side, attacking);
  SiegeNotice(ToneOf(side), "%12s軍団が、強襲しました", NameText(GeneralOf(leader).name).text);
  BattleSound(AssaultSound);
  BattlePause();
  int64_t soldierLoss = (wit + quality) * defence * (Random(100) + 50) / 50000;
  // Capped at the group's soldiers less one per living unit.
  soldierLoss = std::min(soldierLoss, std::max<int64_t>(0, soldiers - livingUnits));
  // Dividing by the attackers' soldiers means a larger group loses less spirit. The loss never
  // exceeds the spirit the leader has.
  int64_t spiritLoss = (wit + quality) * defence * (Random(100) + 50) / (AtLeast1(soldiers) * 500);
  spiritLoss = std::min<int64_t>(spiritLoss, leader.spirit);
  // Guns weigh double against soldiers in how hard the walls are hit.
  const int64_t weight = 2 * GroupGuns(side, attacking) + soldiers;
  int64_t levelLoss = int64_t{leader.spirit} * MilitaryAndIntellect(GroupCorps(side, attacking)) * weight *
                      (Random(100) + 50) * 10 / (AtLeast1(LevelAndTerrain()) * 10000000);
  // The castle level never goes below 0.
  castle.level = ClampTo<uint8_t>(Level() - std::min(levelLoss, Level()), 0, UINT8_MAX);

  // One soldier at a time from each unit in turn; a unit keeps its last soldier most of the time.
  while (soldierLoss > 0) {
    bool anyLeft = false;
    for (int m = 0; m < BattleGroupMembers && soldierLoss > 0; ++m) {
      BattleUnit& u = Unit(side, attacking * BattleGroupMembers + m);
      // Units without a general, or already emptied, are skipped.
      if (!HasGeneral(u) || u.soldiers == 0) continue;
      anyLeft = true;
      // The loss is spent even when a unit's last soldier survives, so the group can lose fewer
      // soldiers than soldierLoss.
      --soldierLoss;
      if (u.soldiers > 1)
        --u.soldiers;
      else if (GeneralOf(u).status != StatusFamily && Random(99) <= 20)
        u.soldiers = 0;
      u.guns = std::min(u.guns, u.soldiers);
      // An emptied unit's general is killed at once, which also takes him out of his corps' member
      // entry.
      if (u.soldiers == 0) {
        KillUnitGeneral(u);
        TellFallen(side, u);
      }
    }
    // Stops once no unit has soldiers left, even if some loss remains.
    if (!anyLeft) break;
  }
  // Spirit is lowered only after the soldiers fall, so the spirit-lost caption comes after the
  // fallen notices.
  LowerSpirit(side, attacking, spiritLoss);
}

}  // namespace

int32_t EncirclementCost(uint8_t side) {
  const uint8_t house = SideHouse(side);
  // Half the used units, rounded down, times the house's rank. For example, 7 units at rank 3 cost
  // 3 * 3 = 9. A side without a house pays 0.
  return IsHouse(house) ? CountSideUnits(side) / 2 * Houses[house].rank : 0;
}

int32_t BetrayalCost() {
  auto entry = [](uint8_t house) {
    // The rank is capped at 5, so the table's last entry is used for rank 5 and above, and entry 0
    // is used for a side without a house.
    return BetrayalCostTable[IsHouse(house) ? std::min<int>(Houses[house].rank, 5) + 1 : 0];
  };
  // Both sides' entries are added. An attacker of rank 2 against an independent defender pays 40 +
  // 10 = 50.
  return entry(SideHouse(AttackerSide())) + entry(SideHouse(DefenderSide()));
}

void ChooseSiegeMethod() {
  // The player's answer can be SiegeNoMethod, which RunSiegeMethod passes over.
  BattleWork.siegeMethod = IsHumanSide(AttackerSide()) ? PlayerSiegeMethod() : ComputerMethod();
}

bool CanHoldOut() {
  // This is the same estimate Encircle draws, taken at a draw factor of 100: its divisor is a
  // hundredth of Encircle's.
  const int64_t perRound =
      DefendersHunger() + EncirclementPressure() / AtLeast1(LevelAndTerrain() * Level() * BattleTroopQuality() * 2);
  // The castle holds out while the per-round cost times BattleWork.round stays under its
  // provisions.
  return perRound * BattleWork.round < BattleCastle().provisions;
}

void RunSiegeMethod() {
  switch (BattleWork.siegeMethod) {
    case SiegeAssault: Assault(); break;
    case SiegeEncircle: Encircle(); break;
    case SiegeBetrayal: Betrayal(); break;
    case SiegeGiveUp: BattleWork.result = ResultAttackersWithdraw; break;
    // SiegeNoMethod and any unknown value leave the round without an action.
    default: break;
  }
}

void Assault() {
  int defending[BattleGroupCount];
  int defenders = 0;
  // Led defending groups are packed in slot order. The attacker at place n meets the n-th of them,
  // or no one once they run out.
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasLeader(DefenderSide(), g)) defending[defenders++] = g;
  // The player storms in the order he picked; the computer in slot order while its groups have
  // spirit.
  const bool player = IsHumanSide(AttackerSide());
  for (int place = 0; place < BattleGroupCount; ++place) {
    const int group = player ? BattleWork.assaultOrder[place] : place;
    // The player's order ends at its first entry outside the groups. The computer stops at its
    // first group without spirit, and later groups do not storm.
    if (group >= BattleGroupCount || (!player && !HasSpirit(AttackerSide(), group))) break;
    StormWalls(group, place < defenders ? defending[place] : -1);
  }
}

void Encircle() {
  const uint8_t side = AttackerSide();
  const int32_t cost = EncirclementCost(side);
  // When the cost is unaffordable, nothing is paid and nothing changes; only a player attacker is
  // told.
  if (!CanPay(cost)) {
    if (PlayerAttacksSiege()) SiegeNotice(ToneOf(side), "包囲費用が足りません");
    return;
  }
  CastleRecord& castle = BattleCastle();
  if (PlayerAttacksSiege())
    SiegeNotice(ToneOf(side), "%6s城を包囲しました", NameText(castle.name).text);
  else
    SiegeNotice(ToneOf(side), "%8sは城を包囲しました", BattleWork.sides[side].name);
  BattleSound(EncircleSound);
  BattlePause();
  Pay(cost);
  if (PlayerAttacksSiege()) SiegeCaptions("包囲の結果", "包囲費用が %3d かかりました", static_cast<int>(cost));
  // The loss is capped at the provisions the castle has.
  const int64_t lost = std::min<int64_t>(
      DefendersHunger() + EncirclementPressure() * (Random(100) + 50) /
                              AtLeast1(LevelAndTerrain() * Level() * BattleTroopQuality() * 200),
      castle.provisions);
  castle.provisions = ClampTo<uint8_t>(int64_t{castle.provisions} - lost, 0, UINT8_MAX);
  if (PlayerAttacksSiege())
    SiegeCaptions("包囲の結果", "敵の兵糧が %3d 減りました", static_cast<int>(lost));
  else
    SiegeCaptions("包囲の結果", "%6s城の兵糧が %3d 減りました", NameText(castle.name).text, static_cast<int>(lost));
  for (int g = 0; g < BattleGroupCount; ++g) {
    if (!HasSpirit(side, g)) continue;
    // Intellect 20 or more gives no loss, because LowerSpirit treats a negative loss as 0. For
    // example, intellect 10 with a draw of 100 gives 100 * 10 / 200 = 5.
    LowerSpirit(side, g, (Random(100) + 50) * (20 - int64_t{CorpsIntellectRating(GroupCorps(side, g))}) / 200);
  }
}

void Betrayal() {
  // The cost is paid before the outcome is drawn, whether or not the plot succeeds.
  Pay(BetrayalCost());
  CastleRecord& castle = BattleCastle();
  const int64_t a = BestIntellect(AttackerSide(), true);
  const int64_t d = BestIntellect(DefenderSide(), false);
  // The attackers' best spirited wit counts double against the defenders' best. For example, a =
  // 10 and d = 12 give (20 - 12) * 2 = 16.
  const int64_t chance = d < 2 * a ? (2 * a - d) * 2 : 0;
  const bool ours = PlayerAttacksSiege();
  // The chance never falls below 20, whatever the wits.
  if (std::max<int64_t>(chance, 20) >= Random(99)) {
    BattleSound(BetrayalSound);
    const uint16_t roll = Random(99);
    auto burnStores = [&] {
      const int lost = std::min<int>(Random(10) + 10, castle.provisions);
      castle.provisions = static_cast<uint8_t>(castle.provisions - lost);
      return lost;
    };
    auto takeOutworks = [&] {
      const int lost = std::min<int>(Random(3) + 1, castle.level);
      castle.level = static_cast<uint8_t>(castle.level - lost);
      return lost;
    };
    // A roll of 0 to 39 burns stores only, 80 and up does both, and anything between takes
    // outworks only.
    if (roll <= 39) {
      const int lost = burnStores();
      SiegeCaptions("内応の結果", ours ? "敵の兵糧が %3d 減りました" : "米蔵を焼かれ %3d 減らされました", lost);
    } else if (roll >= 80) {
      burnStores();
      takeOutworks();
      SiegeCaptions("内応の結果", "%s", ours ? "敵の兵糧と城レベルがさがりました" : "兵糧と城レベルがさがりました");
    } else {
      const int lost = takeOutworks();
      SiegeCaptions("内応の結果", ours ? "敵の城レベルが %2d さがりました" : "支城が陥落し %2d さがりました", lost);
    }
  } else {
    BattleSound(BetrayalFailedSound);
    SiegeCaptions("内応の結果", "%s", ours ? "内応は失敗しました" : "敵は内応に失敗しました");
  }
  // Unless the castle is out of level or provisions, an encirclement follows, which draws and pays
  // its own cost.
  if (castle.level > 0 && castle.provisions > 0) Encircle();
}
