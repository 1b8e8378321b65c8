// The opening of a battle over a small world: the sides, the armies and what each side brings, the
// defender's choice to come out and the withdrawal of an attacker without troops.

#include "war/battle/battle_setup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/tiny_houses.h"
#include "support/tiny_world.h"

namespace {

constexpr uint16_t Castle = 6;  // Takeda's, garrisoned by corps 65 (general 20)

// Oda's corps 64 (generals 10 and 11) stands before Takeda's castle 6.
class BattleSetUp : public ::testing::Test {
 protected:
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
  static const BattleUnit& Unit(uint8_t side, int i) { return BattleWork.units[side][i]; }
  static uint8_t Attackers() { return BattleWork.attackerSide; }
  static uint8_t Defenders() { return BattleWork.defenderSide; }
};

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

TEST_F(BattleSetUp, TheIndependentsHaveNoHouseRecord) {
  Castles[2].ownerHouse = Independents;
  SetUpSides();
  EXPECT_EQ(BattleWork.sides[Attackers()].house, Independents);
  EXPECT_STREQ(BattleWork.sides[Attackers()].name, "独立勢力");
  EXPECT_EQ(AttackShare(Independents), 100);
}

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
  EXPECT_EQ(d.attack, 6 + 4 + 6 + 4 + 40);
  EXPECT_EQ(d.spirit, 75 * 60 / 100);
  EXPECT_EQ(d.maxSpirit, d.spirit);
  EXPECT_EQ(d.recovery, 4 + 4 * 2);
  EXPECT_EQ(d.column, UnitColumnReserve);
  EXPECT_EQ(Unit(Attackers(), 0).recovery, 4 + 4) << "an attacker's own recovery counts once";
  EXPECT_EQ(Unit(Defenders(), 1).general, -1);
  EXPECT_EQ(Unit(Defenders(), 1).column, UnitColumnNone);
}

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

struct WithdrawCase {
  int16_t result;
  uint16_t soldiers;
  int16_t after;
};

class Withdrawal : public BattleSetUp, public ::testing::WithParamInterface<WithdrawCase> {};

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

// The defenders' strength B doubles when the castles they could fall back to have fewer free
// entries than they have corps, and again when their house is over its soldier limit. Each case
// sets B so that the draw cannot matter: R(75) + 125 lies in 125-200, so a ratio A x 100 / B above
// 200 keeps them in and one of at most 125 brings them out.
struct SortieCase {
  const char* what;
  int doublingsTuned;  // B is set so that this many doublings, and no fewer, bring them out
  int freeEntries;     // in Takeda's castle 4, linked to castle 6; -1: castle 6 links to none
  int aboveLimit;      // Takeda's soldiers less its limit
  int16_t expected;
};

class SortieDoublings : public BattleSetUp, public ::testing::WithParamInterface<SortieCase> {
 protected:
  // The fewest soldiers of the defenders' only unit that make `doublings` doublings, and no fewer,
  // decide; false when there are none.
  static bool TuneDefenders(int doublings) {
    const int64_t a = SortieStrength(Attackers());
    BattleUnit& u = BattleWork.units[Defenders()][0];
    u.guns = 0;
    for (uint16_t s = 1; s <= 500; ++s) {
      u.soldiers = s;
      const int64_t b = SortieStrength(Defenders());
      if (b > 1 && a * 100 / (b << (doublings - 1)) > 200 && a * 100 / (b << doublings) <= 125) return true;
    }
    return false;
  }
};

TEST_P(SortieDoublings, DecideWhetherTheDefendersComeOut) {
  const SortieCase& c = GetParam();
  SCOPED_TRACE(c.what);
  if (c.freeEntries >= 0) {
    Castles[Castle].links[0] = MakeLinkWord(4, 5, false);
    for (int i = 0; i < int{GarrisonSlots} - c.freeEntries; ++i) Castles[4].garrison[i] = static_cast<uint16_t>(66 + i);
  }
  Corps[64].morale = Corps[65].morale = 100;
  SetUpSides();
  BuildArmies();
  for (BattleUnit& u : BattleWork.units[Attackers()])
    if (u.general >= 0) u.soldiers = 300;
  ASSERT_TRUE(TuneDefenders(c.doublingsTuned));
  Houses[Takeda].totalKoku = 10;
  const int64_t soldiers = int64_t{HouseSoldierLimit(Takeda)} + c.aboveLimit;
  ASSERT_GE(soldiers, 0);
  Generals[20].soldiers = static_cast<uint16_t>(soldiers);
  ASSERT_EQ(int64_t{CountHouseSoldiers(Takeda)}, soldiers);
  for (unsigned seed = 0; seed < 5; ++seed) {
    RuntimeSrand(seed);
    EXPECT_EQ(ThinkSortie(), c.expected) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortieDoublings,
    ::testing::Values(SortieCase{"room for its one corps, at the limit: in", 1, 1, 0, ResultSiege},
                      SortieCase{"nowhere to go: out", 1, -1, 0, ResultFieldBattle},
                      SortieCase{"a linked castle without a free entry: out", 1, 0, 0, ResultFieldBattle},
                      SortieCase{"one soldier over the limit: out", 1, 1, 1, ResultFieldBattle},
                      SortieCase{"nowhere to go alone, short of twice: in", 2, -1, 0, ResultSiege},
                      SortieCase{"over the limit alone, short of twice: in", 2, 3, 1, ResultSiege},
                      SortieCase{"both: out", 2, -1, 1, ResultFieldBattle}),
    [](const ::testing::TestParamInfo<SortieCase>& info) { return "Case" + std::to_string(info.index); });

// Defenders worth nothing (B = 1) are never doubled, though they have nowhere to go and stand over
// their soldier limit: against A = 4 they stay in, where B = 4 would bring them out.
TEST_F(BattleSetUp, DefendersWorthNothingAreNeverDoubled) {
  Corps[64].morale = 100;
  Corps[65].fatigue = 100;
  SetUpSides();
  BuildArmies();
  BattleUnit* attackers = BattleWork.units[Attackers()];
  for (int i = 0; i < BattleUnitsPerSide; ++i) attackers[i].soldiers = attackers[i].guns = 0;
  while (SortieStrength(Attackers()) < 4) ++attackers[0].soldiers;
  ASSERT_EQ(SortieStrength(Attackers()), 4);
  ASSERT_EQ(SortieStrength(Defenders()), 1);
  Houses[Takeda].totalKoku = 0;
  Generals[20].soldiers = 10;
  ASSERT_GT(CountHouseSoldiers(Takeda), HouseSoldierLimit(Takeda));
  for (unsigned seed = 0; seed < 5; ++seed) {
    RuntimeSrand(seed);
    EXPECT_EQ(ThinkSortie(), ResultSiege) << "seed " << seed;
  }
}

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
