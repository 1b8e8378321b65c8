// What a battle leaves: troops back to their generals, the attackers home, the defenders gone, the
// castle taken, and the houses' standing with each other.
#include "war/battle/battle_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "support/siege_watchdog.h"
#include "support/siege_world.h"

namespace {

// Helpers over the siege world for checking where corps and generals end up after
// WriteBackCasualties and ApplyOutcome.
class BattleResults : public SiegeWorld {
 protected:
  // Searches all CorpsListSlots of the house's list. Passing NoCorps asks whether any slot is
  // still free.
  static bool InList(uint8_t house, uint16_t corps) {
    const uint16_t* list = Houses[house].corpsList;
    return std::find(list, list + CorpsListSlots, corps) != list + CorpsListSlots;
  }
  // Searches all GarrisonSlots of the castle. Fill uses it with NoCorps to test for a free slot.
  static bool InGarrison(uint16_t castle, uint16_t corps) {
    const uint16_t* g = Castles[castle].garrison;
    return std::find(g, g + GarrisonSlots, corps) != g + GarrisonSlots;
  }
  // A general is out of service only when he has no corps and his appearYear is 0xFF; either one
  // alone does not count.
  static bool OutOfService(uint16_t general) {
    return Generals[general].corps == NoCorps && Generals[general].appearYear == 0xFF;
  }
  // Adds one-general corps numbered upward from firstCorps, led by general c + 400, until the
  // garrison has no NoCorps slot. With three free slots, Fill(Home, Attacker, 80) adds corps 80,
  // 81 and 82, led by 480, 481 and 482.
  static void Fill(uint16_t castle, uint8_t house, uint16_t firstCorps) {
    for (uint16_t c = firstCorps; InGarrison(castle, NoCorps); ++c)
      AddCorps(house, c, castle, {{static_cast<uint16_t>(c + 400)}});
  }
};

// Each AddCorps entry is {general, soldiers, guns, status, loyalty, …}, so 210 leads corps 70 with
// 40 soldiers and 10 guns. Units 0 and 1 of side 1 are corps 70's two generals, and unit 4 is
// corps 71's only one.
TEST_F(BattleResults, TheWriteBackReturnsTroopsAgesTheWoundedAndDissolvesTheLeaderless) {
  AddCorps(Defender, 70, BattleCastleId, {{210, 40, 10}, {211, 30}});
  AddCorps(Defender, 71, BattleCastleId, {{212, 20}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 30, 20}, {101, 0}});
  March(64);
  SetUpBattle();
  BattleUnit* defenders = BattleWork.units[1];
  BattleUnit* attackers = BattleWork.units[0];
  defenders[0].generalState = 2;  // 210 fell: 211 leads corps 70 now
  defenders[1].generalState = 1;
  Generals[211].lifespan = 1;  // any wound of 1-5 years would take him below the floor
  defenders[4].generalState = 2;  // 212 was all of corps 71
  attackers[0].soldiers = 12;     // 12 left of 30, with 20 guns
  attackers[0].generalState = 1;

  WriteBackCasualties();

  // The fallen leader leaves service, and the next member moves up to members[0] to lead the
  // corps.
  EXPECT_TRUE(OutOfService(210));
  EXPECT_EQ(+Corps[70].members[0], 211);
  EXPECT_EQ(+Generals[211].soldiers, 30);
  EXPECT_EQ(Generals[211].lifespan, 1) << "a wound leaves at least one year";
  EXPECT_EQ(+Generals[AttackerHead].soldiers, 12);
  // The 20 guns are cut to the 12 soldiers that are left.
  EXPECT_EQ(+Generals[AttackerHead].guns, 12) << "guns stay within soldiers";
  EXPECT_GE(Generals[AttackerHead].lifespan, 55);
  EXPECT_LE(Generals[AttackerHead].lifespan, 59);
  EXPECT_EQ(+Generals[101].soldiers, 0) << "the soldier the battle lent goes back to it";
  EXPECT_TRUE(OutOfService(212));
  EXPECT_FALSE(InList(Defender, 71));
  EXPECT_FALSE(InGarrison(BattleCastleId, 71));
  EXPECT_EQ(+Corps[71].castle, NoCastle);
  // Corps 71 lost its only general, so it is removed from both the list and the garrison, and 70
  // stays first in the garrison.
  EXPECT_EQ(+Castles[BattleCastleId].garrison[0], 70);
}

// Only corps 64 lost its leader. Its attacker slot is cleared, and 65 moves from slot 1 into slot
// 0, so the slots stay packed from the front.
TEST_F(BattleResults, AnAttackerLeftWithoutALeaderLeavesTheAttackerSlots) {
  AddCorps(Defender, 70, BattleCastleId, {{210, 40}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 30}});
  AddCorps(Attacker, 65, Home, {{101, 30}});
  March(64);
  March(65);
  SetUpBattle();
  BattleWork.units[0][0].generalState = 2;
  WriteBackCasualties();
  EXPECT_EQ(+Castles[BattleCastleId].attackers[0], 65);
  EXPECT_EQ(+Castles[BattleCastleId].attackers[1], NoCorps);
  EXPECT_FALSE(InList(Attacker, 64));
}

// A withdrawing attacker looks for room in this order: home, then the castle linked to home, then
// any castle of its house. If none has room, it is scattered.
TEST_F(BattleResults, AttackersGoingHomeFindRoomOrScatter) {
  struct Case {
    const char* what;
    bool homeFull, neighbourFull, farCastle;
    uint16_t expected;  // NoCastle: scattered
  } const cases[] = {
      {"home", false, false, false, Home},
      {"home full: the linked castle", true, false, false, HomeNeighbour},
      {"both full: any castle of the house", true, true, true, 3},
      {"nowhere: scattered as the rest", true, true, false, NoCastle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildSiegeWorld();
    AddCorps(Defender, 70, BattleCastleId, {{210, 40}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 30, 0, 0, 0}, {101, 30, 0, 0, 0}});
    March(64);
    // Fill starts at different corps ids (80 and 84) so the two filled castles never share corps
    // records.
    if (c.homeFull) Fill(Home, Attacker, 80);
    if (c.neighbourFull) Fill(HomeNeighbour, Attacker, 84);
    // Castle 3 is given to the attacking house only for the case that needs a far castle.
    if (c.farCastle) Castles[3].ownerHouse = Attacker;
    SetUpBattle();
    BattleWork.result = ResultAttackersWithdraw;
    WriteBackCasualties();
    // ReturnsWithin fails the test if ApplyOutcome does not come back.
    ReturnsWithin([] { ApplyOutcome(); });

    EXPECT_EQ(+Castles[BattleCastleId].attackers[0], NoCorps);
    EXPECT_EQ(+Corps[64].castle, c.expected);
    if (c.expected != NoCastle) {
      EXPECT_TRUE(InGarrison(c.expected, 64));
      EXPECT_TRUE(InList(Attacker, 64));
    } else {
      EXPECT_FALSE(InList(Attacker, 64));
      // Loyalty 0: nobody takes his own life; both flee as masterless men.
      EXPECT_EQ(+Generals[101].corps, NoCorps);
      EXPECT_EQ(+Generals[101].soldiers, 1);
      EXPECT_EQ(+Corps[64].members[0], NoGeneral);
    }
    EXPECT_EQ(Castles[BattleCastleId].ownerHouse, Defender);
  }
}

// Defenders that withdraw go to the refuge if it has room, and scatter otherwise. Either way the
// attacker takes the castle and moves into its garrison.
TEST_F(BattleResults, DefendersThatOpenTheCastleLeaveAndTheAttackersMoveIn) {
  struct Case {
    const char* what;
    int refugeUsed;
  } const cases[] = {{"room in the refuge", 0}, {"no room: they scatter", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildSiegeWorld();
    // With three more corps (90 to 92) in it, the refuge has no room left in this world.
    for (int i = 0; i < c.refugeUsed; ++i)
      AddCorps(Defender, static_cast<uint16_t>(90 + i), Refuge, {{uint16_t(290 + i)}});
    AddCorps(Defender, 70, BattleCastleId, {{210, 40, 0, 0, 0}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 30}});
    March(64);
    SetUpBattle();
    BattleWork.result = ResultDefendersWithdraw;
    WriteBackCasualties();
    ReturnsWithin([] { ApplyOutcome(); });
    if (c.refugeUsed == 0) {
      EXPECT_EQ(+Corps[70].castle, Refuge);
      EXPECT_TRUE(InGarrison(Refuge, 70));
    } else {
      EXPECT_EQ(+Corps[70].castle, NoCastle);
      EXPECT_FALSE(InList(Defender, 70));
      EXPECT_EQ(+Generals[210].corps, NoCorps);
    }
    EXPECT_EQ(Castles[BattleCastleId].ownerHouse, Attacker);
    EXPECT_EQ(+Castles[BattleCastleId].garrison[0], 64);
    EXPECT_EQ(+Corps[64].castle, BattleCastleId);
    EXPECT_EQ(+Castles[BattleCastleId].attackers[0], NoCorps);
  }
}

// Filling the refuge and then clearing slot 2 leaves exactly one free slot. The head's corps 72,
// though added last, takes it ahead of 70 and 71.
TEST_F(BattleResults, AFallenCastleSendsTheHeadFirstToTheOnlyRoomLeft) {
  Fill(Refuge, Defender, 90);
  Castles[Refuge].garrison[2] = NoCorps;
  AddCorps(Defender, 70, BattleCastleId, {{210, 40, 0, 0, 100}});
  AddCorps(Defender, 71, BattleCastleId, {{211, 40, 0, 1, 100}});
  AddCorps(Defender, 72, BattleCastleId, {{DefenderHead, 40, 0, 1, 100}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 30}});
  March(64);
  SetUpBattle();
  BattleWork.result = ResultDefendersRouted;
  WriteBackCasualties();
  ReturnsWithin([] { ApplyOutcome(); });
  EXPECT_EQ(+Corps[72].castle, Refuge);
  EXPECT_NE(+Corps[71].castle, Refuge);
  EXPECT_NE(+Corps[70].castle, Refuge);
  EXPECT_EQ(Castles[BattleCastleId].ownerHouse, Attacker);
}

// One row of the surrender table. The surrenders field holds the number of the 20 seeded tries
// that must end in surrender.
struct SurrenderCase {
  const char* what;
  uint8_t status, loyalty;
  uint8_t attackerRank, attackerPrestige;
  bool defenderHoldsAnother;
  bool independentAttacker;
  bool jointIndependents;
  int surrenders;  // in 20 tries: Always, Never or Sometimes
};
// Sometimes is -1, a value no real count can take. It is checked as strictly between 0 and 20
// surrenders.
constexpr int Always = 20, Never = 0, Sometimes = -1;

TEST_F(BattleResults, TheSurrenderChances) {
  // J = 2 x 4 + 5 = 13 for the defender.
  const SurrenderCase cases[] = {
      {"an ordinary leader of no loyalty: 100 in 100", 0, 0, 2, 5, true, false, false, Always},
      {"a loyal one: 100 - 10 x 5 = 50 in 100", 0, 100, 2, 5, true, false, false, Sometimes},
      {"family on its last castle before a great house: 2 x (65 - 13)", 1, 0, 5, 25, false, false, false, Always},
      {"family while the house holds another castle: 0", 1, 0, 5, 25, true, false, false, Never},
      {"family before a house barely greater: 2 x (20 - 13) = 14 in 100", 1, 0, 0, 0, false, false, false, Sometimes},
      {"family before the independents: 0", 1, 0, 2, 5, false, true, true, Never},
      {"a status-2 leader gives up only to the independents", 2, 0, 2, 5, true, false, false, Never},
      {"as he does to them", 2, 0, 2, 5, true, true, true, Always},
      {"independents not acting together take nobody", 0, 0, 2, 5, true, true, false, Never},
  };
  for (const SurrenderCase& c : cases) {
    SCOPED_TRACE(c.what);
    int gaveUp = 0;
    // Seeds 1 to 20 each rebuild the world, so the only thing that varies from try to try is the
    // random draw.
    for (unsigned seed = 1; seed <= 20; ++seed) {
      BuildSiegeWorld();
      Houses[Attacker].rank = c.attackerRank;
      Houses[Attacker].prestige = c.attackerPrestige;
      // Either a full second castle, or none: nowhere to fall back to.
      if (c.defenderHoldsAnother)
        Fill(Refuge, Defender, 90);
      else
        Castles[Refuge].ownerHouse = 3;
      AddCorps(Defender, 70, BattleCastleId, {{210, 40, 0, c.status, c.loyalty}});
      if (c.independentAttacker) {
        // Castle 12 is handed to the independents, and their corps 330 attacks. indepFlag on
        // province 1 decides whether they act together.
        Castles[12].ownerHouse = Independents;
        AddCorps(Independents, 330, 12, {{300, 30}});
        March(330);
        Provinces[1].indepFlag = c.jointIndependents ? 1 : 0;
      } else {
        AddCorps(Attacker, 64, Home, {{AttackerHead, 30}});
        March(64);
      }
      SetUpBattle();
      BattleWork.result = ResultDefendersRouted;
      WriteBackCasualties();
      // Seeding just before ApplyOutcome makes the surrender roll the draw that depends on the
      // seed.
      Seed(seed);
      ReturnsWithin([] { ApplyOutcome(); });
      // A surrender shows as 210 sitting in some corps other than 70. Fleeing leaves him with
      // NoCorps, and staying would leave him in 70.
      if (Generals[210].corps != NoCorps && Generals[210].corps != 70) ++gaveUp;
    }
    if (c.surrenders == Sometimes) {
      EXPECT_GT(gaveUp, 0);
      EXPECT_LT(gaveUp, 20);
    } else {
      EXPECT_EQ(gaveUp, c.surrenders);
    }
  }
}

// The defenders are on their last castle, and the attacker is a great house (rank 5, prestige 25),
// so the head of the family gives himself up.
TEST_F(BattleResults, ACorpsTakenInMovesUnderTheAttackersBandWithEveryReferenceRepointed) {
  Castles[Refuge].ownerHouse = 3;  // the defenders' last castle
  // The last three values of the head's entry are his three abilities, which the stipend below
  // sums.
  AddCorps(Defender, 70, BattleCastleId, {{DefenderHead, 41, 21, 1, 0, 80, 70, 50}, {211, 10, 3, 0, 0}});
  Houses[Attacker].rank = 5;
  Houses[Attacker].prestige = 25;
  Houses[Defender].heirs[1] = 211;
  AddCorps(Attacker, 64, Home, {{AttackerHead, 30}});
  March(64);
  SetUpBattle();
  BattleWork.result = ResultDefendersRouted;
  WriteBackCasualties();
  ReturnsWithin([] { ApplyOutcome(); });

  // The surrendered corps gets a new record f in the 64–319 range. It is not 64, the attacker's
  // own corps.
  const uint16_t f = Generals[DefenderHead].corps;
  ASSERT_GE(f, 64);
  ASSERT_LT(f, 320);
  EXPECT_NE(f, 64);
  EXPECT_EQ(+Corps[70].members[0], NoGeneral) << "the old record is empty";
  EXPECT_FALSE(InList(Defender, 70));
  EXPECT_TRUE(InList(Attacker, f));
  EXPECT_EQ(+Generals[211].corps, f);
  EXPECT_EQ(+Corps[f].members[0], DefenderHead);
  EXPECT_EQ(+Corps[f].castle, BattleCastleId) << "it moved in with the attackers";
  EXPECT_TRUE(InGarrison(BattleCastleId, f));
  EXPECT_TRUE(InGarrison(BattleCastleId, 64));
  EXPECT_EQ(Corps[f].flags, 0x02 | 0x80) << "escorted, and newly submitted under its head";
  EXPECT_EQ(Corps[f].lenderHouse, NoHouse);
  const GeneralRecord& head = Generals[DefenderHead];
  EXPECT_EQ(head.status, 0);
  EXPECT_EQ(+head.soldiers, 21);
  EXPECT_EQ(+head.guns, 11);
  // With these numbers: (80 + 70 + 50 + 41 + 21) × 6 / 40 = 1572 / 40 = 39 in integer division,
  // well below the 250 cap.
  EXPECT_EQ(head.stipend, std::min(250, (80 + 70 + 50 + 41 + 21) * 6 / 40));
  EXPECT_GE(head.loyalty, 50);
  EXPECT_LE(head.loyalty, 100);
  EXPECT_EQ(Castles[BattleCastleId].ownerHouse, Attacker);
}

// A surrendering corps is escorted to the escort's home castle. If that castle is full, nobody
// surrenders and the general flees.
TEST_F(BattleResults, AnEscortNeedsRoomAtHome) {
  struct Case {
    const char* what;
    bool homeFull;
  } const cases[] = {{"the escort's home takes the corps", false}, {"no room at home: no surrender", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildSiegeWorld();
    Fill(Refuge, Defender, 90);
    AddCorps(Defender, 70, BattleCastleId, {{210, 40, 0, 0, 0}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 30}});
    AddCorps(Attacker, 65, Home, {{101, 30}});
    AddCorps(Attacker, 66, Home, {{102, 30}});
    March(64);
    March(65);
    March(66);
    // Home is filled only after the three corps have marched out, so their own slots are free for
    // filling.
    if (c.homeFull) Fill(Home, Attacker, 80);
    SetUpBattle();
    BattleWork.result = ResultDefendersRouted;
    WriteBackCasualties();
    ReturnsWithin([] { ApplyOutcome(); });
    const uint16_t f = Generals[210].corps;
    if (c.homeFull) {
      EXPECT_EQ(f, NoCorps) << "he fled";
    } else {
      ASSERT_NE(f, NoCorps);
      EXPECT_EQ(+Corps[f].castle, Home);
      EXPECT_TRUE(InGarrison(Home, f));
      // Flag 0x02 marks corps 64 as the escort.
      EXPECT_EQ(Corps[64].flags & 0x02, 0x02);
    }
  }
}

// Three defenders of status 9, 1 and 0 are routed by independents who do not act together, so no
// one can surrender.
TEST_F(BattleResults, TheRestDieOrFleeAsMasterlessMen) {
  Fill(Refuge, Defender, 90);
  AddCorps(Defender, 70, BattleCastleId,
           {{210, 40, 5, 9, 0}, {211, 40, 5, 1, 0, 90, 90, 90}, {212, 40, 5, 0, 0, 100, 100, 100}});
  AddCorps(Independents, 330, 12, {{300, 30}});
  Castles[12].ownerHouse = Independents;
  March(330);
  Provinces[1].indepFlag = 0;  // no surrender to the independents
  SetUpBattle();
  BattleWork.result = ResultDefendersRouted;
  WriteBackCasualties();
  ReturnsWithin([] { ApplyOutcome(); });
  EXPECT_TRUE(OutOfService(210)) << "a status-9 leader never escapes";
  EXPECT_EQ(+Generals[211].corps, NoCorps);
  EXPECT_EQ(Generals[211].status, 0) << "family no longer in the heir list";
  // With these numbers: (90 + 90 + 90 + 40 + 5) / 20 = 315 / 20 = 15.
  EXPECT_EQ(Generals[211].stipend, std::min(250, (90 + 90 + 90 + 40 + 5) / 20));
  EXPECT_EQ(+Generals[211].soldiers, 1);
  EXPECT_EQ(+Generals[211].guns, 0);
  EXPECT_EQ(+Generals[212].corps, NoCorps);
  EXPECT_EQ(+Corps[70].castle, NoCastle);
  EXPECT_FALSE(InList(Defender, 70));
  // The independents take the castle for the band of the corps that holds it.
  EXPECT_EQ(Castles[BattleCastleId].ownerHouse, Independents);
  // The band is the holding corps' number less 320: 330 − 320 = 10.
  EXPECT_EQ(Castles[BattleCastleId].indepBand, 330 - 320);
  EXPECT_EQ(Houses[Defender].attitude[0], 50);
}

// The attacker's attitude toward the defender drops by 10 but never below 1, so 50 gives 40, 11
// gives 1, and 10 also gives 1. The defender's attitude toward the attacker is left alone.
TEST_F(BattleResults, ACaptureCostsTheAttackerTenOfItsAttitudeOneWay) {
  struct Case {
    uint8_t before, after;
  } const cases[] = {{50, 40}, {11, 1}, {10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.before);
    BuildSiegeWorld();
    AddCorps(Attacker, 64, Home, {{AttackerHead, 30}});
    March(64);
    Houses[Attacker].attitude[Defender] = c.before;
    Houses[Defender].attitude[Attacker] = 70;
    Castles[BattleCastleId].provisions = 0;
    Castles[BattleCastleId].level = 0;
    SetUpBattle();
    BattleWork.result = ResultDefendersRouted;
    WriteBackCasualties();
    ApplyOutcome();
    EXPECT_EQ(Houses[Attacker].attitude[Defender], c.after);
    EXPECT_EQ(Houses[Defender].attitude[Attacker], 70);
    // Whatever they were, the captured castle's provisions are set to 10 and its level to 1.
    EXPECT_EQ(Castles[BattleCastleId].provisions, 10);
    EXPECT_EQ(Castles[BattleCastleId].level, 1);
    EXPECT_EQ(Castles[BattleCastleId].indepBand, NoHouse);
  }
}

// The attackers were all killed, so the castle stays with the defender and no attitude changes.
// Provisions and level are still reset, to 10 and 1.
TEST_F(BattleResults, NoAttackerLeftMeansNoCapture) {
  AddCorps(Defender, 70, BattleCastleId, {{210, 40}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 30}});
  March(64);
  Castles[BattleCastleId].provisions = 0;
  Castles[BattleCastleId].level = 0;
  SetUpBattle();
  BattleWork.units[0][0].generalState = 2;  // the sally killed every attacker
  BattleWork.result = ResultDefendersRouted;
  WriteBackCasualties();
  ReturnsWithin([] { ApplyOutcome(); });
  EXPECT_EQ(Castles[BattleCastleId].ownerHouse, Defender);
  EXPECT_EQ(Castles[BattleCastleId].indepBand, NoHouse);
  EXPECT_EQ(Houses[Attacker].attitude[Defender], 50);
  EXPECT_EQ(Castles[BattleCastleId].provisions, 10);
  EXPECT_EQ(Castles[BattleCastleId].level, 1);
}

// Attacking a house held above 60 takes a third, rounded down, off each standing the attacker has
// with a living house, both ways. With these numbers, 61 loses 20 and 50 loses 16. Exactly 60, or
// independents on either side, changes nothing.
TEST_F(BattleResults, AttackingAFriendCostsAThirdOfEveryStanding) {
  Houses[3].headGeneral = 300;  // a third living house; house 4 is gone
  struct Case {
    const char* what;
    uint8_t attacker, defender, towardDefender;
    bool penalised;
  } const cases[] = {
      {"above 60: penalised", Attacker, Defender, 61, true},
      {"60: not", Attacker, Defender, 60, false},
      {"the independents attack: nothing", Independents, Defender, 90, false},
      {"the independents defend: nothing", Attacker, Independents, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (HouseRecord& h : Houses) std::fill(std::begin(h.attitude), std::end(h.attitude), 50);
    // Independents are not an index into Houses, so their row is not set.
    if (c.attacker < HouseCount) Houses[c.attacker].attitude[Defender] = c.towardDefender;
    PenaliseAttackOnFriend(c.attacker, c.defender);
    if (!c.penalised) {
      EXPECT_EQ(Houses[Attacker].attitude[3], 50);
      continue;
    }
    EXPECT_EQ(Houses[Attacker].attitude[Defender], 61 - 20);
    EXPECT_EQ(Houses[Defender].attitude[Attacker], 61 - 20);
    EXPECT_EQ(Houses[Attacker].attitude[3], 50 - 16);
    EXPECT_EQ(Houses[3].attitude[Attacker], 50 - 16);
    EXPECT_EQ(Houses[Attacker].attitude[4], 50) << "a fallen house keeps its values";
    EXPECT_EQ(Houses[4].attitude[Attacker], 50);
  }
}

// A retreat is blocked when there is no target, when the target has another owner, over a sea link
// during a typhoon (weatherFlags 0x02), or when the target is full. Between independents, a
// different band blocks it unless the province's indepFlag is set.
TEST_F(BattleResults, RetreatIsBlockedByOwnerRoomTyphoonAndBand) {
  EXPECT_EQ(IsRetreatBlocked(BattleCastleId, Refuge), 0);
  EXPECT_EQ(IsRetreatBlocked(BattleCastleId, NoCastle), 1);
  EXPECT_EQ(IsRetreatBlocked(BattleCastleId, Home), 1) << "another owner";
  // The third argument marks the link as a sea link.
  Castles[BattleCastleId].links[0] = MakeLinkWord(Refuge, 3, true);
  Game.weatherFlags = 0x02;
  EXPECT_EQ(IsRetreatBlocked(BattleCastleId, Refuge), 1) << "a sea link in a typhoon";
  Game.weatherFlags = 0;
  Fill(Refuge, Defender, 90);
  EXPECT_EQ(IsRetreatBlocked(BattleCastleId, Refuge), 1) << "no room";
  // With the refuge full, the battle castle has no room left to retreat to.
  EXPECT_EQ(CountRetreatRoom(BattleCastleId), 0);

  Castles[20].ownerHouse = Castles[21].ownerHouse = Independents;
  Castles[20].indepBand = 3;
  Castles[21].indepBand = 4;
  EXPECT_EQ(IsRetreatBlocked(20, 21), 1) << "another band";
  Provinces[3].indepFlag = 1;
  EXPECT_EQ(IsRetreatBlocked(20, 21), 0) << "the band acts together in the province";
}

}  // namespace
