// The opening of a battle over a small world: the sides, the armies and what each side brings, the
// defender's choice to come out and the withdrawal of an attacker without troops.

#include "war/battle_setup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/tiny_world.h"

namespace {

constexpr uint8_t Oda = 1;
constexpr uint8_t Takeda = 2;
constexpr uint16_t Castle = 6;  // Takeda's, garrisoned by corps 65 (general 20)

// Oda's corps 64 (generals 10 and 11) stands before Takeda's castle 6.
class BattleSetUp : public ::testing::Test {
 protected:
  // Each test starts from a fresh tiny world with the generator seeded at 1. Generals 10, 11 and
  // 20 get equal troops and ratings, so any difference between the sides comes from the setup
  // code. Tests that need a second clean run call BuildTinyWorld and then SetUp again.
  void SetUp() override {
    BuildTinyWorld(1560, 0);
    RuntimeSrand(1);
    Castles[Castle].attackers[0] = 64;
    Castles[2].garrison[0] = NoCorps;
    Corps[64].flags = CorpsFlag::Acted;
    Corps[64].targetCastle = Castle;
    for (uint16_t g : {10, 11, 20}) {
      Generals[g].soldiers = 55;
      Generals[g].guns = 10;
      Generals[g].military = 64;
      Generals[g].intellect = 47;
    }
    Houses[Oda].mobilisation = 60;
    BattleWork.castle = Castle;
  }
  // The side indices come from BattleWork after SetUpSides, so they depend on which house is the
  // player's.
  static const BattleUnit& Unit(uint8_t side, int i) { return BattleWork.units[side][i]; }
  static uint8_t Attackers() { return BattleWork.attackerSide; }
  static uint8_t Defenders() { return BattleWork.defenderSide; }
};

// With Oda as the player the attackers are side 0; once Takeda is the player the defenders become
// side 0. The view mode stays ViewNoHumanSide while Ui.computerFightsPlayerBattles is set, and
// only clearing it gives ViewPlayerDefends. The flag is restored at the end because it is global
// and later tests read it.
TEST_F(BattleSetUp, TheSidesAreNumberedFromThePlayersHouse) {
  SetUpSides();
  EXPECT_EQ(Attackers(), 0);
  EXPECT_EQ(BattleWork.sides[0].house, Oda);
  EXPECT_EQ(BattleWork.sides[1].house, Takeda);
  EXPECT_EQ(BattleWork.viewMode, ViewNoHumanSide);
  EXPECT_STREQ(BattleWork.sides[0].name, "  織田  軍");
  Game.playerHouse = Takeda;
  SetUpSides();
  EXPECT_EQ(Defenders(), 0);
  EXPECT_EQ(BattleWork.sides[0].house, Takeda);
  EXPECT_EQ(BattleWork.viewMode, ViewNoHumanSide) << "the switch leaves his battles to the computer";
  Ui.computerFightsPlayerBattles = 0;
  SetUpSides();
  EXPECT_EQ(BattleWork.viewMode, ViewPlayerDefends);
  Ui.computerFightsPlayerBattles = 1;
}

// Making castle 2 independent makes the attacking side Independents, which has no house record and
// always brings its whole force (share 100).
TEST_F(BattleSetUp, TheIndependentsHaveNoHouseRecord) {
  Castles[2].ownerHouse = Independents;
  SetUpSides();
  EXPECT_EQ(BattleWork.sides[Attackers()].house, Independents);
  EXPECT_STREQ(BattleWork.sides[Attackers()].name, "独立勢力");
  EXPECT_EQ(AttackShare(Independents), 100);
}

// The season runs 0 to 3 from spring, mobilised is the house's flag, and share is the expected
// percentage.
struct ShareCase {
  const char* name;
  uint8_t season;
  uint8_t mobilised;
  int share;
};

class AttackShares : public BattleSetUp, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(AttackShares, AnUnmobilisedHouseBringsItsShareInSpringAndSummer) {
  const ShareCase& c = GetParam();
  Game.season = c.season;
  Houses[Oda].mobilised = c.mobilised;
  EXPECT_EQ(AttackShare(Oda), c.share);
  SetUpSides();
  BuildArmies();
  // At share 60 a general brings 55*60/100 = 33 soldiers and 10*60/100 = 6 guns and keeps 22 and
  // 4, and the side totals 66. At share 100 he brings 55 and 10 and keeps nothing.
  const int soldiers = 55 * c.share / 100, guns = 10 * c.share / 100;
  EXPECT_EQ(Unit(Attackers(), 0).soldiers, soldiers);
  EXPECT_EQ(Unit(Attackers(), 0).guns, guns);
  EXPECT_EQ(Generals[10].soldiers, 55 - soldiers);
  EXPECT_EQ(Generals[10].guns, 10 - guns);
  EXPECT_EQ(BattleWork.sides[Attackers()].soldiers, 2 * soldiers);
  EXPECT_EQ(BattleWork.sides[Attackers()].unitCount, 2);
  EXPECT_EQ(Unit(Defenders(), 0).soldiers, 55) << "defenders bring everything";
  EXPECT_EQ(Generals[20].soldiers, 0);
}

INSTANTIATE_TEST_SUITE_P(Seasons, AttackShares,
                         ::testing::Values(ShareCase{"Spring", 0, 0, 60}, ShareCase{"Summer", 1, 0, 60},
                                           ShareCase{"SpringMobilised", 0, 1, 100}, ShareCase{"Autumn", 2, 0, 100},
                                           ShareCase{"Winter", 3, 0, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// The share is rounded down, and a general is then topped up to one soldier. A general with none
// is lent one, marked borrowedSoldier, so his own count stays 0 instead of wrapping below zero.
TEST_F(BattleSetUp, EveryAttackingGeneralBringsOneSoldierAndOneWithoutKeepsNone) {
  Generals[10].soldiers = 1;  // 60 % of 1 is 0: he brings his one soldier
  Generals[11].soldiers = 0;  // he has none: the battle lends him one
  SetUpSides();
  BuildArmies();
  EXPECT_EQ(Unit(Attackers(), 0).soldiers, 1);
  EXPECT_EQ(Generals[10].soldiers, 0);
  EXPECT_EQ(Unit(Attackers(), 0).borrowedSoldier, 0);
  EXPECT_EQ(Unit(Attackers(), 1).soldiers, 1);
  EXPECT_EQ(Generals[11].soldiers, 0) << "never 65535 while the battle runs";
  EXPECT_EQ(Unit(Attackers(), 1).borrowedSoldier, 1);
}

TEST_F(BattleSetUp, AUnitsAttackSpiritAndRecoveryFollowItsGeneralAndCorps) {
  Corps[65].morale = 40;
  Corps[65].fatigue = 25;
  Corps[64].morale = 30;
  SetUpSides();
  BuildArmies();
  // Corps 65 has only general 20 (military 64, intellect 47): both ratings (47 + 47) / 20 and
  // (64 + 64) / 20.
  const BattleUnit& d = Unit(Defenders(), 0);
  // Each rating (47+47)/20 = 4 and (64+64)/20 = 6 counts twice, plus the corps morale of 40,
  // giving 60.
  EXPECT_EQ(d.attack, 6 + 4 + 6 + 4 + 40);
  EXPECT_EQ(d.spirit, 75 * 60 / 100);
  EXPECT_EQ(d.maxSpirit, d.spirit);
  // A defender's recovery counts its own 4 twice, giving 12; an attacker's counts it once, giving
  // 8.
  EXPECT_EQ(d.recovery, 4 + 4 * 2);
  EXPECT_EQ(d.column, UnitColumnReserve);
  EXPECT_EQ(Unit(Attackers(), 0).recovery, 4 + 4) << "an attacker's own recovery counts once";
  // Corps 65 has one general, so the defenders' second unit slot stays empty.
  EXPECT_EQ(Unit(Defenders(), 1).general, -1);
  EXPECT_EQ(Unit(Defenders(), 1).column, UnitColumnNone);
}

// The world is rebuilt between the two runs so they differ only in difficulty. The difficulty is
// set after SetUpSides and read by BuildArmies. With Takeda as the player defending, difficulty 2
// moves 10 spirit from the defenders to the attackers compared with difficulty 0.
TEST_F(BattleSetUp, TheDifficultyGivesTenSpiritToTheFavouredSide) {
  Game.playerHouse = Takeda;
  SetUpSides();
  Game.difficulty = 0;
  BuildArmies();
  const uint16_t attackerSpirit = Unit(Attackers(), 0).spirit;
  const uint16_t defenderSpirit = Unit(Defenders(), 0).spirit;
  BuildTinyWorld(1560, 0);
  SetUp();
  Game.playerHouse = Takeda;
  SetUpSides();
  Game.difficulty = 2;
  BuildArmies();
  EXPECT_EQ(Unit(Attackers(), 0).spirit, attackerSpirit + 10);
  EXPECT_EQ(Unit(Defenders(), 0).spirit, defenderSpirit - 10);
}

// First run: two borrowed soldiers make 2 in all, which counts as a real attack. It clears the
// attackers' Acted flag and target, and also the defending corps' target. Second run: a lone
// borrowed soldier, 1 in all, leaves the defenders' orders and Acted flag untouched.
TEST_F(BattleSetUp, TheAttackersOrdersEndAndTheDefendersOnlyBeforeARealAttack) {
  Corps[65].flags = CorpsFlag::Acted;
  Corps[65].targetCastle = 2;
  Generals[10].soldiers = Generals[11].soldiers = 0;  // one soldier each: 2 in all
  SetUpSides();
  BuildArmies();
  EXPECT_EQ(Corps[64].flags & CorpsFlag::Acted, 0);
  EXPECT_EQ(Corps[64].targetCastle, NoCastle);
  EXPECT_EQ(Corps[65].targetCastle, NoCastle);

  BuildTinyWorld(1560, 0);
  SetUp();
  Corps[65].flags = CorpsFlag::Acted;
  Corps[65].targetCastle = 2;
  Corps[64].members[1] = NoGeneral;
  Generals[10].soldiers = 0;  // a single borrowed soldier
  SetUpSides();
  BuildArmies();
  EXPECT_EQ(Corps[65].targetCastle, 2);
  EXPECT_EQ(Corps[65].flags & CorpsFlag::Acted, CorpsFlag::Acted);
}

// Fields are the result before the step, the attacking side's soldiers, and the expected result
// afterwards.
struct WithdrawCase {
  int16_t result;
  uint16_t soldiers;
  int16_t after;
};

class Withdrawal : public BattleSetUp, public ::testing::WithParamInterface<WithdrawCase> {};

// Only a pending field battle with at most one attacking soldier turns into a withdrawal; a siege
// keeps its result.
TEST_P(Withdrawal, AnAttackerWithAtMostOneSoldierGoesBeforeAFieldBattle) {
  BattleWork.attackerSide = 0;
  BattleWork.sides[0].soldiers = GetParam().soldiers;
  BattleWork.result = GetParam().result;
  WithdrawStep();
  EXPECT_EQ(BattleWork.result, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, Withdrawal,
                         ::testing::Values(WithdrawCase{ResultFieldBattle, 1, ResultAttackersWithdraw},
                                           WithdrawCase{ResultFieldBattle, 0, ResultAttackersWithdraw},
                                           WithdrawCase{ResultFieldBattle, 2, ResultFieldBattle},
                                           WithdrawCase{ResultSiege, 1, ResultSiege}));

// The test re-seeds with 5 and compares the next draw, which proves ThinkSortie took no random
// number.
TEST_F(BattleSetUp, DefendersWithoutTroopsNeverComeOutAndDrawNothing) {
  Generals[20].soldiers = 0;
  Generals[20].guns = 0;
  SetUpSides();
  BuildArmies();
  RuntimeSrand(5);
  EXPECT_EQ(ThinkSortie(), ResultSiege);
  const int next = RuntimeRand();
  RuntimeSrand(5);
  EXPECT_EQ(RuntimeRand(), next) << "no draw was taken";
}

// 400 defending soldiers against two units of 55 come out. Two defending soldiers against two
// units of 500 stay in.
TEST_F(BattleSetUp, StrongDefendersComeOutAndWeakOnesStayIn) {
  Generals[20].soldiers = 400;
  SetUpSides();
  BuildArmies();
  EXPECT_EQ(ThinkSortie(), ResultFieldBattle);
  BuildTinyWorld(1560, 0);
  SetUp();
  Generals[20].soldiers = 2;
  Generals[20].guns = 0;
  Generals[10].soldiers = Generals[11].soldiers = 500;
  SetUpSides();
  BuildArmies();
  EXPECT_EQ(ThinkSortie(), ResultSiege);
}

// Subtracting 1 leaves one unit's contribution, since the strength is 1 plus its units. Copying
// unit 0 into slots 1 to 6 makes seven equal units, and one*2/3 rounds down.
TEST_F(BattleSetUp, TheSortieStrengthCountsSixUnitsWholeAndTheRestByTwoThirds) {
  SetUpSides();
  BuildArmies();
  const int64_t one = SortieStrength(Defenders()) - 1;
  ASSERT_GT(one, 0);
  // Seven equal units of the same corps: six whole and two thirds of the seventh.
  for (int i = 1; i < 7; ++i) BattleWork.units[Defenders()][i] = BattleWork.units[Defenders()][0];
  EXPECT_EQ(SortieStrength(Defenders()), 1 + 6 * one + one * 2 / 3);
}

}  // namespace
