// The attacker's rounds: the method it chooses, the assault, the encirclement, the betrayal and
// the fall of the castle.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "model/battle_work.h"
#include "model/corps_rules.h"
#include "support/siege_watchdog.h"
#include "support/siege_world.h"
#include "war/siege/siege.h"

namespace {

// Fixture for one siege. Build puts a 100-soldier corps in the castle and splits the given total
// evenly among the four besieging generals. It then marches them and sets up the battle, so each
// test starts at the first round.
class SiegeMethods : public SiegeWorld {
 protected:
  // Four attacking generals of house 1 (encirclement costs 4 / 2 x rank 2 = 4), and one defending
  // corps of 100 soldiers in castle 6.
  void Build(uint16_t attackerSoldiers, uint8_t attackerHouse = Attacker) {
    AddCorps(Defender, 70, BattleCastleId, {{210, 100}});
    // A house other than Attacker marches corps 330 from castle 12, which is handed to that house
    // first, so it besieges from a castle of its own.
    const uint16_t home = attackerHouse == Attacker ? Home : uint16_t{12};
    if (attackerHouse != Attacker) Castles[home].ownerHouse = attackerHouse;
    // Integer division drops any remainder: 1300 gives 325 per general, and 900 gives 225.
    const uint16_t each = attackerSoldiers / 4;
    AddCorps(attackerHouse, attackerHouse == Attacker ? uint16_t{64} : uint16_t{330}, home,
             {{AttackerHead, each}, {101, each}, {102, each}, {103, each}});
    March(attackerHouse == Attacker ? 64 : 330);
    SetUpBattle();
  }
};

// One row of the choice table: the besieging soldier total, the castle's level and provisions, the
// rounds left, the Attacker house's money, the first unit's spirit, the besieging house and the
// method expected.
struct ComputerChoiceCase {
  const char* what;
  uint16_t soldiers;
  uint8_t level, provisions;
  uint16_t rounds;
  uint32_t money;
  uint16_t spirit;
  uint8_t house;
  uint8_t expected;
};

TEST_F(SiegeMethods, TheComputerTakesTheFirstRuleThatApplies) {
  // S = 12 x 100 x soldiers. At level 5: an assault needs S > (2 + 2) x 50 x 5 x 1500 = 1,500,000,
  // and the last rule gives up while S <= 1,125,000. Encirclement costs 4, betrayal 40 + 40.
  const ComputerChoiceCase cases[] = {
      {"no fighting strength: give up", 2000, 5, 100, 1, 10000, 0, Attacker, SiegeGiveUp},
      {"a castle that cannot hold out is encircled", 1000, 5, 30, 3, 10000, 100, Attacker, SiegeEncircle},
      {"a strong attacker storms a small castle", 1300, 5, 100, 1, 10000, 100, Attacker, SiegeAssault},
      {"a strong attacker does not storm a great castle", 1300, 10, 100, 1, 10000, 100, Attacker, SiegeBetrayal},
      {"a house that can pay buys betrayal", 1000, 5, 100, 1, 10000, 100, Attacker, SiegeBetrayal},
      {"then encirclement", 1000, 5, 100, 1, 50, 100, Attacker, SiegeEncircle},
      {"unable to pay, a middling attacker still storms", 1000, 5, 100, 1, 3, 100, Attacker, SiegeAssault},
      {"unable to pay, a weak attacker gives up", 900, 5, 100, 1, 3, 100, Attacker, SiegeGiveUp},
      {"unable to pay, nobody storms a great castle", 1000, 10, 100, 1, 3, 100, Attacker, SiegeGiveUp},
      {"the independents never buy betrayal and encircle for nothing", 900, 5, 100, 1, 0, 100, Independents,
       SiegeEncircle},
  };
  // Worked thresholds: 1300 soldiers give S = 1,560,000, which beats 1,500,000 at level 5 but not
  // the 3,000,000 of level 10. 1000 gives 1,200,000, above the give-up line of 1,125,000. 900
  // gives 1,080,000, at or below it. SetUp runs first on every row, so no state carries over from
  // the row before.
  for (const ComputerChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Build(c.soldiers, c.house);
    // These are written after Build, so they overwrite whatever Build's battle setup left.
    Castles[BattleCastleId].level = c.level;
    Castles[BattleCastleId].provisions = c.provisions;
    Houses[Attacker].money = c.money;
    BattleWork.round = c.rounds;
    // Spirit 0 in the first row leaves no fighting strength even with 2000 soldiers.
    BattleWork.units[0][0].spirit = c.spirit;
    ChooseSiegeMethod();
    EXPECT_EQ(BattleWork.siegeMethod, c.expected);
  }
}

TEST_F(SiegeMethods, HoldingOutWeighsTheProvisionsAgainstTheRoundsLeft) {
  Build(1000);
  // Per round: max(1, 100 / 150) + 1000 x (100 x 106 / 100) / (7 x 5 x 50 x 2) = 1 + 30.
  Castles[BattleCastleId].provisions = 62;
  BattleWork.round = 2;
  EXPECT_FALSE(CanHoldOut());
  Castles[BattleCastleId].provisions = 63;
  EXPECT_TRUE(CanHoldOut());
}

TEST_F(SiegeMethods, AFamilyManKeepsHisLastSoldierAndOthersMayFallOnIt) {
  int fallen = 0;
  // Over 40 seeds, the head's single soldier must survive every assault. Unit 1's single soldier
  // may fall, and the count of falls must land between 1 and 39, so that loss is neither certain
  // nor impossible.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SetUp();
    AddCorps(Defender, 70, BattleCastleId, {{210, 200, 50}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 1, 0, 1}, {101, 1, 1}, {102, 300, 10}});
    March(64);
    SetUpBattle();
    Seed(seed);
    // Assault runs under ReturnsWithin from the watchdog support, so an assault that never returns
    // fails here instead of stalling the suite.
    ReturnsWithin([] { Assault(); });
    const BattleUnit* units = BattleWork.units[0];
    EXPECT_EQ(units[0].soldiers, 1);
    EXPECT_EQ(units[0].generalState, 0);
    // Losses never leave a unit with more guns than soldiers.
    EXPECT_LE(units[1].guns, units[1].soldiers);
    EXPECT_LE(units[2].guns, units[2].soldiers);
    if (units[1].soldiers == 0) {
      ++fallen;
      EXPECT_EQ(units[1].generalState, 2);
      // Unary plus promotes the value, so a failure prints it as a number.
      EXPECT_EQ(+Corps[64].members[1], NoGeneral);
    }
  }
  EXPECT_GT(fallen, 0);
  EXPECT_LT(fallen, 40);
}

TEST_F(SiegeMethods, TheLossCapCountsOnlyTheLivingAndTheLoopEnds) {
  // A unit fell in an earlier round; the one left holds a single soldier. The cap is 1 - 1 = 0.
  AddCorps(Defender, 70, BattleCastleId, {{210, 200, 50}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 1, 0, 0}, {101, 0}});
  March(64);
  SetUpBattle();
  BattleUnit* units = BattleWork.units[0];
  // The fallen unit is zeroed by hand, borrowed soldier and state included, as a fall in an
  // earlier round leaves it.
  units[1].soldiers = 0;
  units[1].borrowedSoldier = 0;
  units[1].generalState = 2;
  // The same units carry over from seed to seed, so each assault starts from what the last one
  // left, and the head must still hold its one soldier.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    Seed(seed);
    ReturnsWithin([] { Assault(); });
    EXPECT_EQ(units[0].soldiers, 1);
    EXPECT_EQ(units[0].generalState, 0);
  }
}

TEST_F(SiegeMethods, AGroupWithoutSoldiersStillStormsWithoutDividingByZero) {
  AddCorps(Defender, 70, BattleCastleId, {{210, 200, 50}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 5}});
  March(64);
  SetUpBattle();
  // The soldiers are zeroed only after the battle is set up, so the setup itself sees a normal
  // unit.
  BattleWork.units[0][0].soldiers = 0;
  ReturnsWithin([] { Assault(); });
  // The spirit loss, divided by 1 soldier, takes all of it.
  EXPECT_EQ(BattleWork.units[0][0].spirit, 0);
}

TEST_F(SiegeMethods, TheLevelLossIsWorkedOutInWideArithmetic) {
  // 1,000 spirit x 40 x 96,000 x at least 50 x 10 is far beyond 32 bits; the true loss is several
  // times the level, so the castle's 255 levels are gone.
  AddCorps(Defender, 70, BattleCastleId, {{210, 10}});
  AddCorps(Attacker, 64, Home,
           {{AttackerHead, 8000, 8000, 0, 80, 200, 200},
            {101, 8000, 8000, 0, 80, 200, 200},
            {102, 8000, 8000, 0, 80, 200, 200},
            {103, 8000, 8000, 0, 80, 200, 200}});
  March(64);
  SetUpBattle();
  Castles[BattleCastleId].level = 255;
  BattleWork.units[0][0].spirit = 1000;
  // A 32-bit product would wrap and could leave levels standing. Only the full drop to 0 shows
  // that the wide result was used and stopped at 0.
  ReturnsWithin([] { Assault(); });
  EXPECT_EQ(Castles[BattleCastleId].level, 0);
}

TEST_F(SiegeMethods, AFallByAssaultLeavesEachDefenderOneSoldierAndLowersTheLevelMax) {
  struct Case {
    uint8_t levelMax;
    std::set<int> allowed;
  } const cases[] = {{10, {6, 7, 8, 9}}, {3, {1, 2}}, {1, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelMax);
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
      SetUp();
      // The second defender starts with 0 soldiers and must still end with 1.
      AddCorps(Defender, 70, BattleCastleId, {{210, 200, 50}, {211, 0}});
      AddCorps(Attacker, 64, Home, {{AttackerHead, 100}});
      March(64);
      SetUpBattle();
      Castles[BattleCastleId].level = 0;
      Castles[BattleCastleId].levelMax = c.levelMax;
      BattleWork.siegeMethod = SiegeAssault;
      Seed(seed);
      CheckCastleFall();
      EXPECT_EQ(BattleWork.result, ResultDefendersRouted);
      EXPECT_EQ(BattleWork.units[1][0].soldiers, 1);
      EXPECT_EQ(BattleWork.units[1][0].guns, 1);
      EXPECT_EQ(BattleWork.units[1][1].soldiers, 1);
      seen.insert(Castles[BattleCastleId].levelMax);
    }
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST_F(SiegeMethods, AStarvedCastleFallsButKeepsItsLevelMax) {
  AddCorps(Defender, 70, BattleCastleId, {{210, 200}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 100}});
  March(64);
  SetUpBattle();
  Castles[BattleCastleId].provisions = 0;
  BattleWork.siegeMethod = SiegeEncircle;
  CheckCastleFall();
  EXPECT_EQ(BattleWork.result, ResultDefendersRouted);
  // Starvation leaves levelMax at the 10 the setup gave it, and the 200 defenders untouched.
  EXPECT_EQ(Castles[BattleCastleId].levelMax, 10);
  EXPECT_EQ(BattleWork.units[1][0].soldiers, 200);
}

TEST_F(SiegeMethods, BetrayalSucceedsAtLeastTwentyOneTimesInAHundred) {
  struct Case {
    const char* what;
    uint8_t attackerIntellect, defenderIntellect;
    double low, high;
  } const cases[] = {
      {"a dull attacker against a sharp defender", 0, 200, 0.17, 0.25},
      {"a sharp attacker: (2 x 20 - 0) x 2 = 80 in 100", 200, 0, 0.76, 0.86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int won = 0;
    // There are 1500 tries per case. The windows around roughly 21 and 80 in 100 leave room for
    // the spread of the draws.
    const int tries = 1500;
    for (int t = 0; t < tries; ++t) {
      SetUp();
      AddCorps(Defender, 70, BattleCastleId, {{210, 100, 0, 0, 80, 0, c.defenderIntellect}});
      AddCorps(Attacker, 64, Home,
               {{AttackerHead, 10, 0, 0, 80, 0, c.attackerIntellect}, {101, 10, 0, 0, 80, 0, c.attackerIntellect}});
      March(64);
      SetUpBattle();
      // Exactly the betrayal's cost, so no encirclement follows.
      Houses[Attacker].money = static_cast<uint32_t>(BetrayalCost());
      Seed(static_cast<unsigned>(t + 1));
      Betrayal();
      EXPECT_EQ(+Houses[Attacker].money, 0u);
      const CastleRecord& castle = Castles[BattleCastleId];
      // Success shows only as the castle's level or provisions leaving their set-up values of 5
      // and 60.
      if (castle.level != 5 || castle.provisions != 60) ++won;
    }
    EXPECT_GE(won, tries * c.low);
    EXPECT_LE(won, tries * c.high);
  }
}

TEST_F(SiegeMethods, EncirclementCostsAHouseAndStarvesTheCastle) {
  Build(1000);
  Houses[Attacker].money = 3;
  // With 3 in hand and a cost of 4, nothing is paid and the provisions stay at 60.
  Encircle();
  EXPECT_EQ(Castles[BattleCastleId].provisions, 60) << "a house that cannot pay does nothing";
  EXPECT_EQ(+Houses[Attacker].money, 3u);

  Houses[Attacker].money = 10;
  Encircle();
  // 10 less the cost of 4.
  EXPECT_EQ(+Houses[Attacker].money, 6u);
  // 1 + 1000 x 106 x (50..150) / (7 x 5 x 50 x 200) = 1 + 15..45.
  EXPECT_GE(Castles[BattleCastleId].provisions, 60 - 46);
  EXPECT_LE(Castles[BattleCastleId].provisions, 60 - 16);
  // Spirit: (50..150) x (20 - 6) / 200 = 3..10.
  EXPECT_GE(BattleWork.units[0][0].spirit, 90);
  EXPECT_LE(BattleWork.units[0][0].spirit, 97);
}

TEST_F(SiegeMethods, TheIndependentsEncircleForNothing) {
  Build(1000, Independents);
  // The cost is 0 for the independents, yet the provisions still fall.
  EXPECT_EQ(EncirclementCost(BattleWork.attackerSide), 0);
  Encircle();
  EXPECT_LT(Castles[BattleCastleId].provisions, 60);
}

TEST_F(SiegeMethods, TheRoundsFollowMobilisationAndWitAndTheAttitudesWear) {
  Build(1000);
  Houses[Attacker].attitude[Defender] = 40;
  Houses[Defender].attitude[Attacker] = 90;
  BeginSiegeRounds();
  // 50 / 25 + 1 + (0..100 + 20 x 6) / 40 = 6..8.
  EXPECT_GE(BattleWork.round, 6);
  EXPECT_LE(BattleWork.round, 8);
  // Five units in all.
  EXPECT_EQ(Houses[Attacker].attitude[Defender], 35);
  EXPECT_EQ(Houses[Defender].attitude[Attacker], 35);

  Houses[Attacker].attitude[Defender] = 5;
  WearRelations();
  // From 5, and the Defender's 35, both come to 1, so the wear stops at 1 here rather than
  // reaching 0.
  EXPECT_EQ(Houses[Attacker].attitude[Defender], 1);
  EXPECT_EQ(Houses[Defender].attitude[Attacker], 1);
}

// With the independents on either side no house's attitudes wear, toward anyone.
TEST_F(SiegeMethods, TheIndependentsWearNoAttitudes) {
  for (const bool independentsAttack : {true, false}) {
    SCOPED_TRACE(independentsAttack ? "the independents attack" : "the independents defend");
    SetUp();
    if (independentsAttack) {
      Build(1000, Independents);
    } else {
      Castles[BattleCastleId].ownerHouse = Independents;
      AddCorps(Independents, 330, BattleCastleId, {{210, 100}});
      // 4 x 250 soldiers match the 1000 that Build gives in the other case.
      AddCorps(Attacker, 64, Home, {{AttackerHead, 250}, {101, 250}, {102, 250}, {103, 250}});
      March(64);
      SetUpBattle();
    }
    // Every attitude starts at 50, so wear in either direction would show.
    for (HouseRecord& house : Houses) std::fill(std::begin(house.attitude), std::end(house.attitude), 50);
    // The whole house array is compared byte by byte, so a change to any field of any house fails
    // the test, not only a change to the attitudes.
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(Houses),
                                      reinterpret_cast<const uint8_t*>(Houses + HouseCount));
    WearRelations();
    const std::vector<uint8_t> after(reinterpret_cast<const uint8_t*>(Houses),
                                     reinterpret_cast<const uint8_t*>(Houses + HouseCount));
    EXPECT_TRUE(after == before) << "the house records changed";
  }
}

}  // namespace
