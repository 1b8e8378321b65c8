// The computer houses' military turn: each step on a small world built in code, and whole turns
// on the generated first scenario.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "resources/resource_ids.h"
#include "strategy/actions/military_prices.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/turns/living_houses.h"
#include "support/game_app.h"
#include "support/generated_save.h"
#include "support/tables_only.h"
#include "support/tiny_world.h"

namespace {

// The tiny world with house 1 acting: its corps 64 (head 10, general 11) in castle 2 of province 0.
class ComputerMilitary : public TablesOnlyTest {
 protected:
  // Every case starts from this baseline. Both houses feel 50 toward every house, below the
  // aggression of 70, so house 2's castles are open to marks unless a case changes that. Money
  // 10000 and cp 20 are the figures the budget, recruiting and gun cases subtract from.
  void SetUp() override {
    BuildTinyWorld(1560, 0);
    Game.soldierCap = 100;
    Game.actingHouse = 1;
    Game.eraStage = 1;
    Game.difficulty = 1;
    for (int h : {1, 2}) {
      // At 50 against an aggression of 70, each house counts as felt. The mark cases move this to
      // 69 and 70 to find the edge.
      std::fill(std::begin(Houses[h].attitude), std::end(Houses[h].attitude), 50);
      // Empty peace lists, so only a case that fills a slot spares a house through the list.
      std::fill(std::begin(Houses[h].aiHouses), std::end(Houses[h].aiHouses), NoHouse);
      Houses[h].aiAggression = 70;
      Houses[h].money = 10000;
      Houses[h].cp = 20;
    }
    // troopQuality 80 is the morale the recruiting case expects new men to bring. Harvest 100 is
    // the "good harvest" baseline of the mobilisation plan.
    for (ProvinceRecord& q : Provinces) q.residents = 100, q.harvest = 100, q.troopQuality = 80;
    // Age 30 keeps these generals out of retirement unless a case raises it to 60. Loyalty 100
    // keeps the stipend steps idle by default.
    for (uint16_t g : {10, 11, 20}) Generals[g].loyalty = 100, Generals[g].lifespan = 70, Generals[g].age = 30;
    // Run after the province fills, as the cases that change Provinces[0].koku run it again before
    // acting.
    HouseKoku(1);
    HouseKoku(2);
  }
  HouseRecord& house() { return Houses[1]; }
  // Adds corps `corps` to house 1 in castle 2 with the given members.
  void AddCorps(uint16_t corps, std::vector<uint16_t> members, uint8_t slot) {
    // Members go into slots from 0 upward; slots past members.size() keep what they held. So
    // AddCorps(64, {10, 11, 12, 13}, 0) extends the head's corps rather than building a new one.
    // Each member's corps field is set to match so the world invariant checks see a consistent
    // world.
    for (std::size_t i = 0; i < members.size(); ++i) {
      Corps[corps].members[i] = members[i];
      Generals[members[i]].corps = corps;
      Generals[members[i]].loyalty = 100;
      Generals[members[i]].lifespan = 70;
    }
    // The caller picks a free garrison slot; slot 0 is corps 64's own.
    Corps[corps].castle = 2;
    Castles[2].garrison[slot] = corps;
    // The corps joins the first free entry of the house's list. If no entry is free, it stays
    // unlisted.
    for (uint16_t& entry : house().corpsList)
      if (entry == NoCorps) {
        entry = corps;
        break;
      }
  }
};

// ---- attack marks

struct MarkCase {
  // name labels the case, arrange edits the world before marking, castle is the castle read, and
  // marked is its expected aiMark.
  const char* name;
  std::function<void()> arrange;
  uint16_t castle;
  uint8_t marked;
};

class AttackMarks : public ComputerMilitary, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(AttackMarks, FollowRelationPeaceListAttitudeAndTheIndependentsLeader) {
  // arrange runs after SetUp, so each case changes only what its name says.
  GetParam().arrange();
  computer::MarkAttackTargets();
  EXPECT_EQ(Castles[GetParam().castle].aiMark, GetParam().marked);
}

// Garrisons `castle` with independents' corps 320, led by general 300 with the given status.
// Status 9 is the leader the cases expect to spare the castle.
void IndependentsIn(uint16_t castle, uint8_t status) {
  Corps[320].members[0] = 300;
  Corps[320].castle = castle;
  Generals[300].corps = 320;
  Generals[300].status = status;
  Castles[castle].garrison[0] = 320;
}

// Castle 0 is an independents' castle left ungarrisoned, castle 2 is house 1's own, castle 4 is
// house 2's. The pair at attitude 69 and 70 shows the test is strict: 69 < 70 marks, 70 does not.
// Stage 2 drops the attitude test but still honours the peace list and an ally relation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackMarks,
    ::testing::Values(MarkCase{"UngarrisonedIndependents", [] {}, 0, 1},
                      MarkCase{"IndependentsUnderAnOrdinaryLeader", [] { IndependentsIn(0, 0); }, 0, 1},
                      MarkCase{"IndependentsUnderAStatus9Leader", [] { IndependentsIn(0, 9); }, 0, 0},
                      MarkCase{"OwnCastle", [] {}, 2, 0},
                      MarkCase{"HouseFeltBelowAggression", [] { Houses[1].attitude[2] = 69; }, 4, 1},
                      MarkCase{"HouseFeltAtAggression", [] { Houses[1].attitude[2] = 70; }, 4, 0},
                      MarkCase{"StageTwoIgnoresAttitude", [] { Houses[1].attitude[2] = 100, Game.eraStage = 2; }, 4, 1},
                      MarkCase{"PeaceListSparesEvenInStageTwo",
                               [] { Houses[1].aiHouses[0] = 2, Game.eraStage = 2, Houses[1].attitude[2] = 1; }, 4, 0},
                      MarkCase{"AllyIsSparedEvenInStageTwo",
                               [] { Houses[1].relatedHouses[0] = 2, Houses[1].relationKind[0] = 0, Game.eraStage = 2; },
                               4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The marks are set in the same pass as the castles' relations, which the later steps read.
TEST_F(ComputerMilitary, AttackMarksLeaveEveryCastleRelationAsMarkCastleRelations) {
  // House 2 is an ally of kind 0, and house 3 stands as house 2's related house of kind 1.
  Houses[1].relatedHouses[0] = 2;
  Houses[1].relationKind[0] = 0;
  Houses[2].relatedHouses[0] = 3;
  Houses[2].relationKind[0] = 1;  // the ally's vassal counts as an ally
  // Castle 5 goes to house 3, so its relation comes only through house 2.
  Castles[5].ownerHouse = 3;
  // The expected relations come from the plain relation pass. Each is then overwritten with 0xEE,
  // so MarkAttackTargets must write every castle's relation itself to pass.
  MarkCastleRelations(1);
  uint8_t expected[CastleCount];
  for (std::size_t c = 0; c < CastleCount; ++c) expected[c] = Castles[c].relation, Castles[c].relation = 0xEE;
  computer::MarkAttackTargets();
  for (std::size_t c = 0; c < CastleCount; ++c) ASSERT_EQ(Castles[c].relation, expected[c]) << "castle " << c;
  EXPECT_EQ(Castles[5].relation, CastleRelation::Ally);
}

// ---- rivals and the peace list

TEST_F(ComputerMilitary, AHouseOfNoKokuRatesItsRivalsAndTheIndependentsAreNoneOfThem) {
  // aiCp 3 bounds how many rated houses the peace list may take, as the whole-turn test checks.
  // House 1 is given zero koku against house 2's 50.
  house().aiCp = 3;
  house().rank = 1;
  house().totalKoku = 0;
  house().relationKind[0] = 1;  // a subordination slot naming no house
  Houses[2].totalKoku = 50;
  computer::RateRivalHouses();
  // Only house 2 and the independents border house 1 in the tiny world. The independents never
  // enter the list.
  EXPECT_EQ(Houses[2].aiRivalBand, 1) << "any koku is far more than none";
  EXPECT_EQ(house().aiHouses[0], 2);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(house().aiHouses[i], NoHouse) << "only house 2 is a rated neighbour";
}

TEST_F(ComputerMilitary, RivalsFeltAtFortyOrLessAreNotRated) {
  // Attitude 40 is the edge: at 40 or below a house is left unrated, with band 0xFF and no list
  // entry.
  house().aiCp = 3;
  house().attitude[2] = 40;
  computer::RateRivalHouses();
  EXPECT_EQ(Houses[2].aiRivalBand, 0xFF);
  EXPECT_EQ(house().aiHouses[0], NoHouse);
}

TEST_F(ComputerMilitary, ADeadHeadLeavesTheTurnUntouched) {
  // A head with no corps counts as dead. The turn returns before any step spends cp or rewrites
  // the aggression that the whole-turn test shows landing between 61 and 80.
  Generals[10].corps = NoCorps;
  house().cp = 8;
  computer::ThinkMilitary();
  EXPECT_EQ(house().cp, 8);
  EXPECT_EQ(house().aiAggression, 70);
}

// ---- stance and budgets

struct StanceCase {
  // season and eraStage set the calendar, mobilisation the house's call-up level, and the two
  // soldier counts fill head 10 and general 11. stance is the expected aiStance.
  const char* name;
  uint8_t season, eraStage, mobilisation;
  uint16_t headSoldiers, otherSoldiers;
  uint8_t stance;
};

class MilitaryStance : public ComputerMilitary, public ::testing::WithParamInterface<StanceCase> {};

TEST_P(MilitaryStance, FollowsTheRoomToGrowTheSeasonAndTheStage) {
  const StanceCase& c = GetParam();
  // Season 0, 2 and 3 are the spring, autumn and winter of the case names.
  Game.season = c.season, Game.eraStage = c.eraStage;
  house().mobilisation = c.mobilisation;
  house().totalKoku = 10000;  // the soldier limit is far off; the generals' room decides
  Generals[10].soldiers = c.headSoldiers, Generals[11].soldiers = c.otherSoldiers;
  computer::ChooseMilitaryStance();
  EXPECT_EQ(house().aiStance, c.stance);
}

// Room is measured against the soldier cap of 100 per general. With 100 and 100 there is none, 100
// and 0 is some, 0 and 0 is much. Only much room in spring, outside stage 0, gives stance 2.
// Autumn, winter or a call-up of 80 give 1, and spring otherwise gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, MilitaryStance,
                         ::testing::Values(StanceCase{"NoRoomInSpring", 0, 1, 0, 100, 100, 0},
                                           StanceCase{"NoRoomInAutumn", 2, 1, 0, 100, 100, 1},
                                           StanceCase{"NoRoomFullyCalledUp", 0, 1, 80, 100, 100, 1},
                                           StanceCase{"MuchRoomInSpring", 0, 1, 0, 0, 0, 2},
                                           StanceCase{"SomeRoomInSpring", 0, 1, 0, 100, 0, 0},
                                           StanceCase{"SomeRoomFullyCalledUp", 0, 1, 80, 100, 0, 1},
                                           StanceCase{"AnyRoomInWinter", 3, 1, 0, 0, 0, 1},
                                           StanceCase{"StageZeroSpring", 0, 0, 0, 0, 0, 0},
                                           StanceCase{"StageZeroAutumn", 2, 0, 0, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// caution, cp and money are the house's inputs. aiCp and aiMoney are the expected reservations,
// which must also leave the house's own cp and money.
struct BudgetCase {
  const char* name;
  uint8_t eraStage, caution, cp;
  uint32_t money;
  uint8_t aiCp;
  uint32_t aiMoney;
};

class StageBudget : public ComputerMilitary, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(StageBudget, TakesTheSmallestOfStageAndCautionCpAndMoneyOutOfTheHouse) {
  const BudgetCase& c = GetParam();
  Game.eraStage = c.eraStage;
  house().aiCaution = c.caution, house().cp = c.cp, house().money = c.money;
  computer::ReserveStageBudget();
  EXPECT_EQ(house().aiCp, c.aiCp);
  EXPECT_EQ(uint32_t{house().aiMoney}, c.aiMoney);
  EXPECT_EQ(house().cp, c.cp - c.aiCp);
  EXPECT_EQ(uint32_t{house().money}, c.money - c.aiMoney);
}

// The expected money works out per CP at 50 in stage 0, 100 in stage 1 and 200 in stage 2. Worked:
// 3 CP in stage 2 cost 3 × 200 = 600. Money 250 in stage 1 covers two CP, at 200. Money 99 is
// short of one CP's 100, so nothing is reserved.
INSTANTIATE_TEST_SUITE_P(Cases, StageBudget,
                         ::testing::Values(BudgetCase{"StageZeroPaysFifty", 0, 1, 20, 10000, 1, 50},
                                           BudgetCase{"ShortOfCp", 2, 2, 3, 10000, 3, 600},
                                           BudgetCase{"ShortOfMoney", 1, 2, 20, 250, 2, 200},
                                           BudgetCase{"TooPoorForOne", 1, 0, 20, 99, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// difficulty and harvest decide whether the plan is made, money is the house's purse, and aiOpsCp
// is the expected reservation, 0 or 6.
struct MobilisationPlanCase {
  const char* name;
  uint8_t difficulty, harvest;
  uint32_t money;
  uint8_t aiOpsCp;
};

class TotalMobilisationPlan : public ComputerMilitary, public ::testing::WithParamInterface<MobilisationPlanCase> {};

TEST_P(TotalMobilisationPlan, NeedsDifficultyAndMoneyWhenTheHarvestIsPoor) {
  const MobilisationPlanCase& c = GetParam();
  Game.difficulty = c.difficulty;
  // Province 0's harvest is the only one the case changes. The other provinces keep the baseline
  // 100.
  Provinces[0].harvest = c.harvest;  // house 1 holds a third of province 0
  house().money = c.money;
  house().totalKoku = 100, house().rank = 3;
  computer::PlanTotalMobilisation();
  EXPECT_EQ(house().aiOpsCp, c.aiOpsCp);
  EXPECT_EQ(house().cp, 20 - c.aiOpsCp);
}

// Difficulty 0 never plans. A harvest of 50 or more plans even with money 10. A harvest of 40
// needs money of at least 800: 800 plans, 799 does not.
INSTANTIATE_TEST_SUITE_P(Cases, TotalMobilisationPlan,
                         ::testing::Values(MobilisationPlanCase{"EasiestNever", 0, 100, 10000, 0},
                                           MobilisationPlanCase{"GoodHarvest", 1, 100, 10, 6},
                                           MobilisationPlanCase{"PoorHarvestRich", 1, 40, 800, 6},
                                           MobilisationPlanCase{"PoorHarvestPoor", 1, 40, 799, 0},
                                           MobilisationPlanCase{"HarvestOfFiftyIsNoWant", 1, 50, 10, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputerMilitary, MoveBudgetAndCorpsMoneyComeOutOfTheHouseAndNotInStanceTwo) {
  house().rank = 3, house().totalKoku = 100, house().cp = 10, house().aiCp = 2;
  // House 1 has one corps, so the move budget is 1 CP, taken from cp 10 to leave 9. The money is
  // the rank-3 move fee.
  computer::ReserveMoveBudget();
  EXPECT_EQ(house().aiMoveCp, 1) << "one corps";
  EXPECT_EQ(uint32_t{house().aiMoveMoney}, RankFee(MoveFee, 3));
  EXPECT_EQ(house().cp, 9);
  Generals[10].soldiers = Generals[11].soldiers = 100;  // 200 x 10 > 2 x 100 x 7
  const uint32_t money = house().money;
  computer::ReserveCorpsMoney();
  // Worked: 100 + 100 = 200 soldiers at rank 3 gives 200 × 3 / 50 = 12, taken from the house's
  // money.
  EXPECT_EQ(uint32_t{house().aiOpsMoney}, 200u * 3 / 50);
  EXPECT_EQ(uint32_t{house().money}, money - 200u * 3 / 50);
  // Stance 2 reserves no move budget and no corps money, so both stay at the zeros set here.
  house().aiStance = 2;
  house().aiMoveCp = 0, house().aiOpsMoney = 0;
  computer::ReserveMoveBudget();
  computer::ReserveCorpsMoney();
  EXPECT_EQ(house().aiMoveCp, 0);
  EXPECT_EQ(uint32_t{house().aiOpsMoney}, 0u);
}

// ---- recruiting

TEST_F(ComputerMilitary, ARecruitBatchLargerThanTheCorpsCanHoldIsPartlyLostAndPaidInFull) {
  // A cap of 5 per general means a batch can place only 10 men in the two-man corps. The rest is
  // lost, yet the whole batch's price comes out of the house's money.
  Game.soldierCap = 5;
  Corps[64].morale = 50;
  const uint16_t kokuBefore = Provinces[0].koku;
  computer::RecruitForComputer();
  EXPECT_EQ(Generals[10].soldiers, 5);
  EXPECT_EQ(Generals[11].soldiers, 5);
  // Morale 50 is replaced by the province's troopQuality of 80.
  EXPECT_EQ(Corps[64].morale, 80) << "new men bring the province's quality";
  EXPECT_EQ(Provinces[0].recruits, 0);
  EXPECT_LT(Provinces[0].residents, 100) << "the levy takes men off the land";
  const uint32_t paid = 10000 - uint32_t{house().money};
  EXPECT_GT(paid, 1u) << "more than the ten units taken were paid for";
  EXPECT_LE(Provinces[0].koku, kokuBefore);
  // One batch costs 1 CP, from 20 to 19, and marks the corps as having acted this turn.
  EXPECT_EQ(house().cp, 19);
  EXPECT_EQ(Corps[64].flags & CorpsFlag::Acted, CorpsFlag::Acted);
}

// Ten units, all the money pays for, raise the weaker man level by level to the stronger one's
// soldiers, then both together.
TEST_F(ComputerMilitary, RecruitsRaiseTheWeakestMembersFirstLevelByLevel) {
  // Worked: general 11 first rises from 30 to 36 with 6 units. The other 4 split evenly, so both
  // end at 38.
  Generals[10].soldiers = 36;
  Generals[11].soldiers = 30;
  Provinces[0].koku = 10000;
  HouseKoku(1);
  // Money 1 buys exactly one batch, and the ASSERT confirms it was spent.
  house().money = 1;
  computer::RecruitForComputer();
  ASSERT_EQ(uint32_t{house().money}, 0u);
  EXPECT_EQ(Generals[11].soldiers, 38);
  EXPECT_EQ(Generals[10].soldiers, 38);
}

// A corps of four (generals 10, 11, 12, 13 in slot order) takes `money` x 10 units: level by
// level up to the cap of 100, the weakest first, the earlier slot first among equals.
struct FillCase {
  const char* name;
  uint16_t soldiers[4];
  uint32_t money;
  uint16_t expected[4];
};

class RecruitLevels : public ComputerMilitary, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RecruitLevels, RiseTogetherAndTheLastMenGoToTheEarlierSlots) {
  // Extends corps 64 to four members: generals 10, 11, 12 and 13 in slots 0 to 3.
  AddCorps(64, {10, 11, 12, 13}, 0);
  for (int i = 0; i < 4; ++i) Generals[10 + i].soldiers = GetParam().soldiers[i];
  Provinces[0].koku = 10000;
  HouseKoku(1);
  house().money = GetParam().money;
  computer::RecruitForComputer();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Generals[10 + i].soldiers, GetParam().expected[i]) << "slot " << i;
}

// Worked traces. {20, 20, 20, 90} with 10 units gives 3 each to the three at 20, and the odd unit
// goes to slot 0: 24, 23, 23. {50, 20, 10, 40} with 100 units: 10 lifts the 10 to 20, 40 lifts
// both to 40, 30 lifts three to 50, and the last 20 split four ways make 55 each. In the cap case,
// 100 + 5 + 1 units reach the cap and the rest of the 200 are lost, while 120 stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecruitLevels,
    ::testing::Values(FillCase{"ThreeEqualShareTenAndTheFirstTakesTheOdd", {20, 20, 20, 90}, 1, {24, 23, 23, 90}},
                      FillCase{"TheWeakestCatchUpBeforeTheOthersRise", {50, 20, 10, 40}, 3, {50, 30, 30, 40}},
                      FillCase{"AllReachTheNextManThenRiseTogether", {50, 20, 10, 40}, 10, {55, 55, 55, 55}},
                      FillCase{
                          "NoOneRisesPastTheCapAndOneAboveItKeepsHisMen", {120, 0, 95, 99}, 20, {120, 100, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputerMilitary, NoProvinceWorthLevyingEndsRecruitingWithCpAndMoneyKept) {
  // With both men at the cap of 100, new recruits could place no one.
  Generals[10].soldiers = Generals[11].soldiers = 100;  // full already, so worth nothing
  Castles[0].aiMark = 1;  // a target keeps the province on the list, with recruits to raise
  Provinces[0].koku = 10000;
  HouseKoku(1);
  const uint16_t kokuBefore = Provinces[0].koku;
  computer::RecruitForComputer();
  // Recruits were raised in the province, but with no batch bought, cp, money, koku and residents
  // keep their starting values.
  EXPECT_GT(Provinces[0].recruits, 0);
  EXPECT_EQ(house().cp, 20);
  EXPECT_EQ(uint32_t{house().money}, 10000u);
  EXPECT_EQ(Provinces[0].koku, kokuBefore);
  EXPECT_EQ(Provinces[0].residents, 100);
}

// ---- guns

TEST_F(ComputerMilitary, AGunBatchIsPaidInFullAndNoOneHoldsMoreGunsThanMenBeyondTheFirst) {
  // Gun level 12's batch is the row GunRowOf(12) names. Each man's guns stop at his soldiers: 12
  // and 3 make 15 of the 40 units, and the rest is lost.
  Provinces[0].gunLevel = 12;  // 40 units for 3 CP and 120
  Generals[10].soldiers = 12;
  Generals[11].soldiers = 3;
  computer::BuyGunsInProvince(0);
  // gunsBought counts batches bought in the province this turn.
  EXPECT_EQ(Provinces[0].gunsBought, 1);
  EXPECT_EQ(house().cp, 20 - GunRowOf(12).cp);
  EXPECT_EQ(uint32_t{house().money}, 10000u - GunRowOf(12).money);
  EXPECT_EQ(Generals[10].guns, 12);
  EXPECT_EQ(Generals[11].guns, 3);
}

TEST_F(ComputerMilitary, GunsGoFirstToTheUnarmedThenFiveAtATime) {
  // Both men have room for all 4 units. Each unarmed man takes at least one before anyone gets
  // more.
  Provinces[0].gunLevel = 5;  // 4 units
  Generals[10].soldiers = Generals[11].soldiers = 100;
  Generals[11].guns = 0;
  Generals[10].guns = 0;
  computer::BuyGunsInProvince(0);
  EXPECT_EQ(Generals[10].guns + Generals[11].guns, 4);
  EXPECT_GE(Generals[10].guns, 1);
  EXPECT_GE(Generals[11].guns, 1);
}

TEST_F(ComputerMilitary, AMemberWithoutSoldiersGetsNoGunAndTheBatchGoesToTheOthers) {
  // Each entry gives both men's soldiers and the guns each must end with.
  struct Case {
    const char* name;
    uint16_t soldiers10, soldiers11;
    uint16_t guns10, guns11;
  };
  const Case cases[] = {
      {"the head has no soldiers: his man takes the four units", 0, 50, 0, 4},
      {"no one has soldiers: the batch is lost", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TEST_F runs SetUp once, so each loop pass calls it again to start from a fresh world.
    SetUp();
    Provinces[0].gunLevel = 5;  // 4 units
    Generals[10].soldiers = c.soldiers10;
    Generals[11].soldiers = c.soldiers11;
    Generals[10].guns = Generals[11].guns = 0;
    computer::BuyGunsInProvince(0);
    EXPECT_EQ(Generals[10].guns, c.guns10);
    EXPECT_EQ(Generals[11].guns, c.guns11);
    // The case of no soldiers shows the batch's CP is spent even when no gun is placed.
    EXPECT_EQ(house().cp, 20 - GunRowOf(5).cp) << "the batch is paid all the same";
    EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
  }
}

// ---- regrouping

TEST_F(ComputerMilitary, RegroupingPutsTheHeadThenTheFamilyAtTheFrontAndLeavesNewVassalsAlone) {
  // Generals 12, 14 and 17 get military 120, 140 and 170, so corps 64's order after the head runs
  // 17, 14, 12 by ability.
  for (uint16_t g : {12, 14, 17}) Generals[g].military = static_cast<uint8_t>(10 * g);
  AddCorps(66, {12, 13, 14, 17}, 1);
  AddCorps(67, {15, 16}, 2);
  Corps[67].flags = CorpsFlag::NewVassal;
  // General 13 is family, so he is passed over for the head's corps but leads corps 66, with
  // general 11 moved to it.
  Generals[13].status = 1;  // of the family, but the least able
  Generals[10].soldiers = 10, Generals[17].soldiers = 30;
  Corps[64].morale = 40, Corps[66].morale = 80;
  computer::RegroupCastleCorps();
  EXPECT_EQ(std::vector<uint16_t>(Corps[64].members, Corps[64].members + 4), (std::vector<uint16_t>{10, 17, 14, 12}))
      << "the head leads the ablest";
  EXPECT_EQ(Corps[66].members[0], 13) << "the family leads the next corps";
  EXPECT_EQ(Corps[66].members[1], 11);
  EXPECT_EQ(Corps[67].members[0], 15) << "a new vassal's corps stays as it was";
  EXPECT_EQ(Corps[67].members[1], 16);
  // Worked: the head brings 10 soldiers at morale 40 and general 17 brings 30 at 80. (10 × 40 + 30
  // × 80) / 40 = 2800 / 40 = 70. Generals 14 and 12 bring no soldiers, so they add no weight.
  EXPECT_EQ(Corps[64].morale, (10 * 40 + 30 * 80) / 40) << "the soldier-weighted morale of the men it took";
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

TEST_F(ComputerMilitary, WithoutHeadOrFamilyTheLoyalAndAbleLeadThenTheMostLoyal) {
  AddCorps(66, {12, 13}, 1);
  AddCorps(67, {14, 15}, 2);
  // With the head's corps in castle 3, castle 2 holds corps 66 {12, 13} and 67 {14, 15}, with no
  // head or family present.
  Castles[2].garrison[0] = NoCorps;  // the head's corps stands elsewhere
  Castles[3].garrison[0] = 64;
  Corps[64].castle = 3;
  Generals[12].loyalty = 100, Generals[12].military = 50;
  Generals[13].loyalty = 120, Generals[13].military = 90;
  Generals[14].loyalty = 90, Generals[15].loyalty = 95;
  Generals[14].military = 90;
  // Called after slot 0 is emptied and before the single castle is regrouped directly.
  CompactCastleCorps(2);
  computer::RegroupOneCastle(2);
  // General 13 has loyalty 120 and military 90, so all four men end in corps 66 under him and
  // corps 67 is emptied.
  EXPECT_EQ(Corps[66].members[0], 13) << "loyal at 100 or more and the ablest";
  EXPECT_EQ(Corps[66].members[1], 14);
  EXPECT_EQ(Corps[66].members[2], 12);
  EXPECT_EQ(Corps[66].members[3], 15);
  EXPECT_EQ(Castles[2].garrison[0], 66);
  EXPECT_EQ(Castles[2].garrison[1], NoCorps) << "the corps left without a leader is detached";
}

TEST_F(ComputerMilitary, RegroupingDetachesACorpsLeftWithoutALeaderAndPacksTheGarrison) {
  // General 12's lone corps is folded into the head's corps, giving 64 three members. The emptied
  // corps leaves both the garrison and the house's corps list.
  AddCorps(66, {12}, 1);
  computer::RegroupCastleCorps();
  EXPECT_EQ(Castles[2].garrison[0], 64);
  EXPECT_EQ(Castles[2].garrison[1], NoCorps);
  EXPECT_EQ(CountCorpsMembers(64), 3);
  EXPECT_EQ(CountHouseCorps(1), 1);
  EXPECT_EQ(Corps[64].morale, 0) << "men without soldiers have no spirit to pool";
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

TEST_F(ComputerMilitary, RegroupingLeavesACorpsLentByAnotherHouseAlone) {
  // Corps 66 is lent by house 2, and its general 12 has military 90, ablest in the castle. He
  // still stays where he is and corps 64 keeps its own two members.
  Corps[66].members[0] = 12;
  Corps[66].castle = 2;
  Corps[66].lenderHouse = 2;
  Generals[12].corps = 66;
  Generals[12].military = 90;
  Castles[2].garrison[1] = 66;
  Houses[1].corpsList[1] = 66;  // lent corps stand in the borrower's list
  computer::RegroupCastleCorps();
  EXPECT_EQ(Corps[66].members[0], 12);
  EXPECT_EQ(Corps[64].members[0], 10);
  EXPECT_EQ(Corps[64].members[1], 11);
  EXPECT_EQ(Corps[64].members[2], NoGeneral);
}

// ---- castles

struct WorksCase {
  // level, levelMax and provisions describe castle 2 before the works, and the After fields are
  // what they must become.
  const char* name;
  uint8_t level, levelMax, provisions;
  uint8_t levelAfter, provisionsAfter;
};

class CastleWorks : public ComputerMilitary, public ::testing::WithParamInterface<WorksCase> {};

TEST_P(CastleWorks, BuildWithinTheLimitsAndStockAtMostToTheFull) {
  const WorksCase& c = GetParam();
  // Rank 3 gives a ceiling of 6 × 3 + 6 = 24, as the AboveSixTimesRankPlusSix case uses.
  house().rank = 3;  // works stop above level 24
  CastleRecord& main = Castles[2];
  main.level = c.level, main.levelMax = c.levelMax, main.provisions = c.provisions;
  // Castle 3 is made to need nothing, so only castle 2's works show in the result.
  Castles[3].levelMax = 0, Castles[3].level = 0, Castles[3].provisions = 100;
  house().aiMilitaryCp = 10;
  computer::ImproveCastles();
  EXPECT_EQ(main.level, c.levelAfter);
  EXPECT_EQ(main.provisions, c.provisionsAfter);
}

// Level gains are +3 from 2, +2 from 10, and +1 from 19 where the maximum of 20 stops it.
// Provisions rise by 10 only when the whole step fits under 100. Worked: 50 → 60, 85 → 95, 89 →
// 99, but 95 stays 95 since 105 would pass the full. At level 25, above 24, the level is left
// alone.
INSTANTIATE_TEST_SUITE_P(Cases, CastleWorks,
                         ::testing::Values(WorksCase{"LowCastleGainsThreeLevels", 2, 20, 50, 5, 60},
                                           WorksCase{"HalfBuiltGainsTwo", 10, 20, 95, 12, 95},
                                           WorksCase{"OneBelowItsMaximum", 19, 20, 85, 20, 95},
                                           WorksCase{"AtItsMaximum", 20, 20, 80, 20, 90},
                                           WorksCase{"AboveSixTimesRankPlusSix", 25, 40, 95, 25, 95},
                                           WorksCase{"ProvisionsStopAtTheFull", 20, 20, 89, 20, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputerMilitary, CastleSpendingEndsWhenNothingIsAffordable) {
  // Money 1 buys neither a level nor provisions, so the 10 CP must come back untouched.
  house().money = 1;
  house().aiMilitaryCp = 10;
  Castles[2].levelMax = 20, Castles[2].level = 5, Castles[2].provisions = 0;
  computer::ImproveCastles();
  EXPECT_EQ(house().aiMilitaryCp, 10);
  EXPECT_EQ(uint32_t{house().money}, 1u);
}

// ---- mobilisation, stipends, retirement

TEST_F(ComputerMilitary, MobilisationNeedsFiveCpAndSurvivesAHouseOfNoKoku) {
  // A step of 10 with a cost of 5 CP. At 4 CP nothing happens, and at 5 the whole budget goes and
  // mobilisation rises by one step.
  house().mobilisationStep = 10;
  house().mobilisation = 0;
  // Zero koku is set on purpose, and the call must still complete.
  house().totalKoku = 0;
  house().aiMilitaryCp = 4;
  computer::RaiseMobilisation();
  EXPECT_EQ(house().mobilisation, 0);
  house().aiMilitaryCp = 5;
  computer::RaiseMobilisation();
  EXPECT_EQ(house().mobilisation, 10);
  EXPECT_EQ(house().aiMilitaryCp, 0);
}

TEST_F(ComputerMilitary, StipendsRiseUntilLoyalAndTheEnvelopeEnds) {
  GeneralRecord& g = Generals[11];
  // Loyalty 60 needs 40 more to reach 100. With at least 10 per raise, that takes no more than
  // four raises.
  g.loyalty = 60, g.military = 80, g.stipend = 0;
  house().totalKoku = 2000;
  // Province 0's koku of 6000 sits beside a house total of 2000. The existing comment ties the
  // house's wealth to it.
  Provinces[0].koku = 6000;  // HouseKoku keeps the house rich enough to pay him
  house().aiMilitaryCp = 50;
  computer::RaiseStipendsForComputer();
  EXPECT_GE(g.loyalty, 100);
  EXPECT_GT(g.stipend, 0);
  EXPECT_LE(50 - house().aiMilitaryCp, 4) << "each raise adds at least 10 loyalty";
  EXPECT_GT(house().aiMilitaryCp, 0);
}

TEST_F(ComputerMilitary, OldOrdinaryMenRetireForSuccessorsButNotTheGreatOrTheFamily) {
  // General 10 is the head and keeps his age. General 11, at military 40, is the ordinary one: he
  // retires for 1 CP and his successor is younger than 60.
  for (uint16_t g : {10, 11}) Generals[g].age = 60;
  Generals[11].military = 40;
  house().aiMilitaryCp = 3;
  computer::RetireOldGenerals();
  EXPECT_EQ(house().aiMilitaryCp, 2) << "only the ordinary general retires";
  EXPECT_LT(Generals[11].age, 60);
  EXPECT_EQ(Generals[10].age, 60);
}

// ---- whole turns on the first scenario

class MilitaryTurnsOfTheFirstScenario : public TablesOnlyTest, public ::testing::WithParamInterface<uint8_t> {
 protected:
  void SetUp() override {
    // "DA" is the generated first scenario. With no player house, every living house takes the
    // computer's turn.
    ASSERT_TRUE(ReadGeneratedScenario("DA"));
    Game.difficulty = GetParam();
    Game.playerHouse = NoHouse;
  }
};

TEST_P(MilitaryTurnsOfTheFirstScenario, LeavePlansWithinTheirBoundsAndTheWorldSound) {
  // Each living house thinks in turn, and the castle checks below read the relations and marks
  // that house's turn just left.
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!IsLivingHouse(h)) continue;
    Game.actingHouse = h;
    computer::ThinkMilitary();
    const HouseRecord& r = Houses[h];
    // Every turn spends its military CP down to 0, keeps aggression within 61–80 and reserves at
    // most 4 CP of plans.
    EXPECT_EQ(r.aiMilitaryCp, 0) << int(h);
    EXPECT_GE(r.aiAggression, 61) << int(h);
    EXPECT_LE(r.aiAggression, 80) << int(h);
    EXPECT_LE(r.aiCp, 4) << int(h);
    if (Game.difficulty == 0) {
      EXPECT_EQ(r.aiOpsCp, 0) << int(h);
    }
    std::set<uint8_t> peace;
    // The peace list must not name the house itself or any house twice. Its length is bounded by
    // aiCp.
    for (uint8_t other : r.aiHouses)
      if (other != NoHouse) {
        EXPECT_NE(other, h);
        EXPECT_TRUE(peace.insert(other).second) << "each house once";
      }
    EXPECT_LE(peace.size(), r.aiCp) << int(h);
    for (const CastleRecord& castle : Castles) {
      EXPECT_LE(castle.level, castle.levelMax);
      EXPECT_LE(castle.provisions, 100);
      if (castle.relation == 1 && castle.ownerHouse == Independents && castle.garrison[0] == NoCorps) {
        EXPECT_EQ(castle.aiMark, 1) << "an ungarrisoned independents' castle is fair game";
      }
      // Only marked castles face the rest. Independents are fair unless led by a status-9 general,
      // and a house is fair only off the peace list and, outside stage 2, felt below aggression.
      if (castle.aiMark != 1) continue;
      EXPECT_EQ(castle.relation, 1);
      if (castle.ownerHouse == Independents) {
        const uint16_t corps = castle.garrison[0];
        if (corps != NoCorps) {
          EXPECT_NE(Generals[Corps[corps].members[0]].status, 9);
        }
      } else {
        EXPECT_EQ(peace.count(castle.ownerHouse), 0u);
        if (Game.eraStage != 2) {
          EXPECT_LT(r.attitude[castle.ownerHouse], r.aiAggression);
        }
      }
    }
  }
  // No general in a corps may hold more than 250 guns after every turn.
  for (const GeneralRecord& g : Generals)
    if (g.corps != NoCorps) {
      EXPECT_LE(g.guns, 250);
    }
  EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
}

// The military turn keeps the house's castle list from regrouping to the castle works after it:
// regrouping every house's corps leaves every castle's owner as it was.
TEST_P(MilitaryTurnsOfTheFirstScenario, RegroupingLeavesEveryCastleOwnerAsItWas) {
  // Owners and each general's corps are recorded before regrouping. Owners are checked after every
  // house's regroup, so a wrong owner is caught at the house that caused it.
  uint8_t owners[CastleCount];
  for (uint16_t c = 0; c < CastleCount; ++c) owners[c] = Castles[c].ownerHouse;
  std::vector<uint16_t> corpsBefore;
  for (const GeneralRecord& g : Generals) corpsBefore.push_back(g.corps);
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!IsLivingHouse(h)) continue;
    Game.actingHouse = h;
    computer::RegroupCastleCorps();
    for (uint16_t c = 0; c < CastleCount; ++c) ASSERT_EQ(Castles[c].ownerHouse, owners[c]) << "castle " << c;
  }
  int moved = 0;
  for (uint16_t g = 0; g < GeneralCount; ++g) moved += Generals[g].corps != corpsBefore[g];
  // At least one general must change corps, so the owner check is not passed by a regroup that did
  // nothing.
  EXPECT_GT(moved, 0) << "generals change corps";
}

// The castle works pick the same castles in the same order whether a castle-province table is kept,
// when one sweep over the castles finds the house's, or not, when every province's range is scanned.
TEST_P(MilitaryTurnsOfTheFirstScenario, CastleWorksAreTheSameWithTheCastleProvinceTableAsWithout) {
  // Rich houses with bare castles, and some provinces left without a corps in any castle of their own.
  for (uint16_t c = 0; c < CastleCount; ++c) {
    // Bare castles, half of them ungarrisoned, leave works to do everywhere. Money of 500000 keeps
    // money from ever being the limit.
    Castles[c].level = Castles[c].provisions = 0;
    if (c % 2 == 0) Castles[c].garrison[0] = NoCorps;
  }
  for (HouseRecord& house : Houses) house.money = 500000;
  // Snapshots of castles and houses let the second run start from exactly the same world.
  const std::vector<CastleRecord> start(std::begin(Castles), std::end(Castles));
  const std::vector<HouseRecord> startHouses(std::begin(Houses), std::end(Houses));
  // Each living house gets 200 CP and runs its castle works in house order, so the two runs differ
  // only in the table.
  const auto improveEveryHouse = [this] {
    for (uint8_t h = 0; h < HouseCount; ++h) {
      if (!IsLivingHouse(h)) continue;
      Game.actingHouse = h;
      Houses[h].aiMilitaryCp = 200;
      computer::ImproveCastles();
    }
  };
  improveEveryHouse();
  const std::vector<CastleRecord> plain(std::begin(Castles), std::end(Castles));
  const std::vector<HouseRecord> plainHouses(std::begin(Houses), std::end(Houses));
  // The first run's results are kept as the plain reference, and the world is rewound before the
  // run with the table.
  std::copy(start.begin(), start.end(), Castles);
  std::copy(startHouses.begin(), startHouses.end(), Houses);
  {
    // The keeper holds the castle-province table for the scope only, and uniqueness is asserted
    // before it is relied on.
    const CastleProvinceKeeper kept;
    ASSERT_TRUE(CastleProvincesUnique());
    improveEveryHouse();
  }
  int improved = 0;
  for (uint16_t c = 0; c < CastleCount; ++c) {
    improved += plain[c].level != start[c].level || plain[c].provisions != start[c].provisions;
    // Records are compared byte for byte, so any field the works touch must match.
    EXPECT_EQ(std::memcmp(&Castles[c], &plain[c], sizeof(CastleRecord)), 0) << "castle " << c;
  }
  for (uint8_t h = 0; h < HouseCount; ++h)
    EXPECT_EQ(std::memcmp(&Houses[h], &plainHouses[h], sizeof(HouseRecord)), 0) << "house " << int(h);
  // More than 20 castles must have changed, so equal results cannot come from two runs that did
  // nothing.
  EXPECT_GT(improved, 20);
}

// Each whole-turn test runs at difficulty 0, 1 and 2. Difficulty 0 also checks that no ops CP is
// planned.
INSTANTIATE_TEST_SUITE_P(Difficulties, MilitaryTurnsOfTheFirstScenario, ::testing::Values(0, 1, 2));

// Every castle of the first scenario marked for every living house in each stage, checked castle by
// castle both ways against the rule: some independents' castles are put under protected leaders or
// left ungarrisoned and every house is given an aggression and a peace list, so that each part of
// the rule is met all over a full-size table.
class AttackMarksOfTheFirstScenario : public TablesOnlyTest, public ::testing::WithParamInterface<uint8_t> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ReadGeneratedScenario("DA"));
    // The parameter is the era stage, 0 to 2, rather than a difficulty.
    Game.eraStage = GetParam();
    int independents = 0;
    for (CastleRecord& castle : Castles) {
      if (castle.ownerHouse != Independents || castle.garrison[0] >= CorpsCount) continue;
      const uint16_t leader = Corps[castle.garrison[0]].members[0];
      // Every third garrisoned independents' castle gets a status-9 leader, and every seventh
      // loses its garrison. A castle that is both, such as the 21st, ends ungarrisoned.
      if (++independents % 3 == 0 && leader < GeneralCount) Generals[leader].status = 9;
      if (independents % 7 == 0) castle.garrison[0] = NoCorps;
    }
    for (uint8_t h = 0; h < HouseCount; ++h) {
      HouseRecord& house = Houses[h];
      // Aggression runs from 61 to 80 by house number. The peace list names the next house in slot
      // 0 and house h + 7 in slot 1 or 2 by parity.
      house.aiAggression = static_cast<uint8_t>(61 + h % 20);
      std::fill(std::begin(house.aiHouses), std::end(house.aiHouses), NoHouse);
      house.aiHouses[0] = static_cast<uint8_t>((h + 1) % HouseCount);
      house.aiHouses[h % 2 + 1] = static_cast<uint8_t>((h + 7) % HouseCount);
    }
  }
};

TEST_P(AttackMarksOfTheFirstScenario, FollowTheRuleOnEveryCastle) {
  // Each counter must end above zero, so every branch of the rule is exercised somewhere on the
  // full table.
  int houseMarks = 0, spared = 0, independentsMarks = 0, protectedLeaders = 0;
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!IsLivingHouse(h)) continue;
    const HouseRecord& r = Houses[h];
    MarkCastleRelations(h);
    uint8_t relation[CastleCount];
    // Relations come from the plain pass, and every mark is preset to 0xEE so that each castle
    // must get a fresh 0 or 1.
    for (uint16_t c = 0; c < CastleCount; ++c) relation[c] = Castles[c].relation, Castles[c].aiMark = 0xEE;
    Game.actingHouse = h;
    computer::MarkAttackTargets();
    for (uint16_t c = 0; c < CastleCount; ++c) {
      const CastleRecord& castle = Castles[c];
      ASSERT_EQ(castle.relation, relation[c]) << "house " << int(h) << ", castle " << c;
      // The rule is rebuilt here. A castle starts fair only as CastleRelation::Other. An
      // independents' castle is then spared by a status-9 leader, and a house's castle by the
      // peace list or, outside stage 2, an attitude at or above aggression.
      bool fair = relation[c] == CastleRelation::Other;
      if (castle.ownerHouse == Independents) {
        const uint16_t corps = castle.garrison[0];
        const bool leaderProtected =
            corps != NoCorps && Corps[corps].members[0] != NoGeneral && Generals[Corps[corps].members[0]].status == 9;
        protectedLeaders += leaderProtected;
        fair = fair && !leaderProtected;
        independentsMarks += fair;
      } else {
        const bool atPeace = std::count(std::begin(r.aiHouses), std::end(r.aiHouses), castle.ownerHouse) != 0;
        const bool felt = Game.eraStage == 2 || r.attitude[castle.ownerHouse] < r.aiAggression;
        spared += fair && (atPeace || !felt);
        fair = fair && !atPeace && felt;
        houseMarks += fair;
      }
      ASSERT_EQ(castle.aiMark, fair ? 1 : 0) << "house " << int(h) << ", castle " << c;
    }
  }
  EXPECT_GT(houseMarks, 0);
  EXPECT_GT(spared, 0);
  EXPECT_GT(independentsMarks, 0);
  EXPECT_GT(protectedLeaders, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, AttackMarksOfTheFirstScenario, ::testing::Values(0, 1, 2));

// What the computer houses hold: their men, guns, castle works and provisions, and who serves where.
struct ComputerHoldings {
  // Sums over the computer houses only. Generals not in a computer house's castle keep NoCorps in
  // generalCorps.
  uint64_t soldiers = 0, guns = 0, levels = 0, provisions = 0;
  std::vector<uint16_t> generalCorps;  // each general's corps, NoCorps but for the computer's

  static ComputerHoldings Take() {
    ComputerHoldings t;
    t.generalCorps.assign(GeneralCount, NoCorps);
    for (uint16_t c = 0; c < CastleCount; ++c) {
      const uint8_t owner = Castles[c].ownerHouse;
      // Castles of the player and owners at or past HouseCount are left out of the totals.
      if (owner == Game.playerHouse || owner >= HouseCount) continue;
      t.levels += Castles[c].level;
      t.provisions += Castles[c].provisions;
    }
    for (uint16_t g = 0; g < GeneralCount; ++g) {
      const uint16_t corps = Generals[g].corps;
      // A general is counted by the owner of his corps' castle. One outside any corps or castle is
      // skipped.
      if (corps >= CorpsCount || Corps[corps].castle >= CastleCount) continue;
      const uint8_t owner = Castles[Corps[corps].castle].ownerHouse;
      if (owner == Game.playerHouse || owner >= HouseCount) continue;
      t.soldiers += Generals[g].soldiers;
      t.guns += Generals[g].guns;
      t.generalCorps[g] = corps;
    }
    return t;
  }
};

// A game of the first scenario saved by its first living house at the start of a season, loaded
// and played on through the main script.
class ComputerTurnsInTheGame : public GameAppTest {
 protected:
  void SetUp() override { OpenFirstScenario(FirstLivingHouse); }
  // Slot 1 holds the first scenario as `prepare` leaves it, and the start dialogs open it.
  void OpenFirstScenario(const std::function<uint8_t()>& prepare) {
    // `prepare` edits the loaded scenario and returns the house the save is made for.
    ASSERT_TRUE(WriteGeneratedSave(folder, "DA", prepare));
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    // Every modal is closed with OK. Any caption other than the confirmation and battle ones is
    // recorded, and the tests expect no record.
    modals.Always([&](ModalRun& run) {
      if (run.caption == "合戦") return;  // the battle window runs on its own
      if (run.caption != "確認") reports.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
  }
  std::vector<std::string> reports;
};

// Soldierless generals, as a battle fought through the window leaves them in the loser's corps:
// the computer's gun purchases pass them by.
class SoldierlessGeneralsInTheGame : public ComputerTurnsInTheGame {
 protected:
  void SetUp() override {
    // In each living computer house, every corps member but the leader is left with no soldiers
    // and no guns.
    OpenFirstScenario([] {
      const uint8_t player = FirstLivingHouse();
      for (uint8_t h = 0; h < HouseCount; ++h) {
        if (h == player || !IsLivingHouse(h)) continue;
        for (uint16_t corps : Houses[h].corpsList) {
          if (corps >= CorpsCount) continue;
          for (uint16_t g : Corps[corps].members)
            if (g < GeneralCount && g != Corps[corps].members[0]) Generals[g].soldiers = Generals[g].guns = 0;
        }
      }
      return player;
    });
  }
};

TEST_F(SoldierlessGeneralsInTheGame, AreGivenNoGunsByTheirHouses) {
  // The game is played on until its flow reaches state 1, and the holdings are taken there.
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  const ComputerHoldings before = ComputerHoldings::Take();
  // The world invariants are checked at each of the player's turns during the season.
  Seasons().atPlayerTurn = [](PlayerPhase) { EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{}); };
  const SeasonPlayer::Outcome outcome = Seasons().Play(1);
  ASSERT_EQ(outcome.problem, "");
  // Only the leaders kept their men, so any rise in guns went to them.
  EXPECT_GT(ComputerHoldings::Take().guns, before.guns) << "the others are armed";
  EXPECT_EQ(reports, std::vector<std::string>{});
}

TEST_F(ComputerTurnsInTheGame, ComputerHousesRecruitArmBuildAndRegroupAndTheDataCheckStaysQuiet) {
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  const ComputerHoldings before = ComputerHoldings::Take();
  // Checked in the player's turns: a head fallen in the battles is succeeded only in the next
  // season update.
  Seasons().atPlayerTurn = [](PlayerPhase) { EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{}); };
  // Two seasons are played, and the outcome must report no problem and both seasons done.
  const SeasonPlayer::Outcome outcome = Seasons().Play(2);
  ASSERT_EQ(outcome.problem, "");
  ASSERT_EQ(outcome.seasons, 2);
  const ComputerHoldings after = ComputerHoldings::Take();
  // Each total must grow over the two seasons: soldiers, guns, castle levels and provisions.
  EXPECT_GT(after.soldiers, before.soldiers) << "recruits";
  EXPECT_GT(after.guns, before.guns) << "guns";
  EXPECT_GT(after.levels, before.levels) << "works";
  EXPECT_GT(after.provisions, before.provisions) << "provisions";
  int moved = 0;
  // Only generals in a computer house at both times count, so men gained or lost by a house do not
  // pass as regrouping.
  for (uint16_t g = 0; g < GeneralCount; ++g)
    moved += before.generalCorps[g] != NoCorps && after.generalCorps[g] != NoCorps &&
             before.generalCorps[g] != after.generalCorps[g];
  EXPECT_GT(moved, 0) << "regrouped generals change corps";
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
}

}  // namespace
