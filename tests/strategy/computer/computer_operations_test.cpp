// The computer house's operations turn on a small front: house 3 holds castle 30 of province 5 (its
// head's) and castles 36 and 39 of province 6, both next to castle 37 of house 4. The march from 36
// and 39 to 37 costs nothing, and every general is worth exactly his soldiers and guns, so the
// values the house weighs are the soldiers the tests give.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "strategy/computer/computer_operations_values.h"
#include "strategy/computer/computer_thinking.h"
#include "support/game_app.h"
#include "support/tables_only.h"
#include "support/tiny_world.h"
#include "support/world_snapshot.h"
#include "tests/support/operations_world.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace computer_operations_test {

using namespace operations_world;

// Castle 39, the second castle of province 6 next to castle 37, from which the march costs nothing
// like the one from 36.
constexpr uint16_t Flank = 39;
// The corps id the tests give to the ordered attacker; id 100 is already the head's corps in
// castle 30.
constexpr uint16_t Attacker = 101;

// Each test case calls this again, so money, targets and corps of an earlier case never reach the
// next one; the seed set at its end makes every case draw the same numbers.
void BuildOperationsFront() {
  BuildTinyWorld(1570, 2);  // autumn: every soldier takes the field
  // Soldier cap of the world; the largest corps the tests build has 500 soldiers.
  Game.soldierCap = 500;
  Game.actingHouse = FrontHouse;
  // Difficulty 0 keeps sabotage out of every turn until a test raises it to 2.
  Game.difficulty = 0;
  Own(FrontHouse, {30, FrontCastle, Flank});
  Own(FrontRival, {FrontTarget, 38});
  // Only castle 30 costs a march of 5; the two roads into castle 37 below cost 0, so the house's
  // weights are bare soldier counts.
  Link(30, FrontCastle, 5);
  Link(FrontCastle, FrontTarget, 0);
  Link(Flank, FrontTarget, 0);
  Link(FrontTarget, 38, 5);
  // Works and provisions stand at 20 on castles 30 to 41, so works tie unless a test changes one
  // castle, as the sabotage ranking does with castle 31.
  for (uint16_t k = 30; k < 42; ++k) Castles[k].level = Castles[k].levelMax = Castles[k].provisions = 20;

  HouseRecord& h = Houses[FrontHouse];
  h.headGeneral = h.heirs[0] = 300;
  h.rank = 2;  // orders cost 10 % of the soldiers
  h.cp = 10;
  h.money = 5000;
  h.mobilisation = 90;
  h.aiAggression = 70;
  h.aiStance = 1;
  h.attitude[FrontRival] = Houses[FrontRival].attitude[FrontHouse] = 50;
  // No house at peace and no goal but province 6, so castle 37 and its neighbours there are the
  // only castles in a goal.
  std::fill(std::begin(h.aiHouses), std::end(h.aiHouses), NoHouse);
  std::fill(std::begin(h.aiTargets), std::end(h.aiTargets), NoProvince);
  h.aiTargets[0] = 6;
  // The head general 300 serves in corps 100 at castle 30; with general 300 taken out of it, the
  // whole operations turn does nothing.
  AddCorps(FrontHouse, 100, 30, 300, 1, 10);
  Generals[300].status = 1;

  Houses[FrontRival].headGeneral = Houses[FrontRival].heirs[0] = 400;
  AddCorps(FrontRival, 110, 38, 400, 1, 10);
  Generals[400].status = 1;
  RuntimeSrand(5);
}

// One general's corps of the house with a target from its politics turn.
void AddOrderedCorps(uint16_t corps, uint16_t castle, uint16_t general, uint16_t soldiers, uint16_t guns = 0) {
  // The new corps stands in the house's own castle, so its soldiers add to that castle's weight
  // and to the cost of its order.
  AddCorps(FrontHouse, corps, castle, general, 1, soldiers);
  Generals[general].guns = guns;
  // Set directly, as the politics turn would leave it, so the plan only has to keep or drop the
  // order.
  Corps[corps].targetCastle = FrontTarget;
}

// Uses fixed ids, the defending corps FrontDefender and general 410, so a test adds it once per
// build of the front.
void AddDefender(uint16_t soldiers, uint16_t guns = 0) {
  AddCorps(FrontRival, FrontDefender, FrontTarget, 410, 1, soldiers);
  Generals[410].guns = guns;
}

// The attack plan reads and writes only the tables: it runs on that world without the program.
class ComputerOperationsTables : public TablesOnlyTest {
 protected:
  void SetUp() override { BuildOperationsFront(); }
};

class ComputerOperations : public GameAppTest {
 protected:
  // The tiny game is written and the program built first; the front is set last over the built
  // world.
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildOperationsFront();
  }

  // Plays the queued news and returns each text it showed, in order.
  std::vector<std::string> PlayNews() {
    // Only a change of the last message counts as a new text, so two equal texts in a row are
    // recorded once.
    std::vector<std::string> shown;
    std::string last = LastMessage.text;
    // At most 1000 ticks, so a queue that never drains still ends the loop.
    for (int i = 0; i < 1000 && Client().Events().IsPending(); ++i) {
      Client().Events().Tick();
      if (last != LastMessage.text) shown.push_back(last = LastMessage.text);
    }
    return shown;
  }
};

// Caution sets the margin: 0 needs A above D, 1 needs 5A above 6D, 2 needs 5A above 7D. With
// caution 1, 121 soldiers give 605 against 600 and attack; 120 give 600 against 600 and do not.
TEST_F(ComputerOperationsTables, ACastleAttacksOnlyWhenItOutweighsTheDefenceByItsCaution) {
  struct Case {
    uint8_t caution;
    uint16_t soldiers, guns, defenders, defenceGuns;
    bool attacks;
  };
  const Case cases[] = {
      {0, 101, 0, 100, 0, true}, {0, 100, 0, 100, 0, false},   // D < A
      {1, 121, 0, 100, 0, true}, {1, 120, 0, 100, 0, false},   // 6D < 5A
      {2, 141, 0, 100, 0, true}, {2, 140, 0, 100, 0, false},   // 7D < 5A: 1.4 times is not enough
      {0, 151, 0, 90, 10, true}, {0, 150, 0, 90, 10, false},   // only the defence has guns: D 150
      {0, 90, 20, 119, 0, true}, {0, 90, 20, 120, 0, false},   // only the attack: A 110 + 20 / 2
      {0, 80, 20, 99, 10, true}, {0, 80, 20, 100, 10, false},  // twice the guns: A 100 x 110 %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "caution " << int(c.caution) << ", " << c.soldiers << "+" << c.guns << " on "
                                    << c.defenders << "+" << c.defenceGuns);
    // Rebuilt per case, so the money check below starts from 5000 each time.
    BuildOperationsFront();
    Houses[FrontHouse].aiCaution = c.caution;
    AddOrderedCorps(Attacker, FrontCastle, 301, c.soldiers, c.guns);
    AddDefender(c.defenders, c.defenceGuns);
    // Every test of the plan runs the marking step before it.
    computer::MarkOperationTargets();
    computer::ThinkAttackPlan();
    EXPECT_EQ(Corps[Attacker].targetCastle, c.attacks ? FrontTarget : NoCastle);
    // At rank 2 an order costs a tenth of the soldiers, rounded down: 121 soldiers cost 12,
    // leaving 4988.
    EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, c.attacks ? 5000u - c.soldiers / 10 : 5000u);
  }
}

// The cost is rank times 5 percent of all soldiers in the castle, and the order stands only when
// the money is above that cost, not equal to it.
TEST_F(ComputerOperationsTables, AnOrderCostsItsShareOfTheWholeGarrisonAndNeedsMoreMoneyThanThat) {
  struct Case {
    uint8_t rank;
    int corps, generals;
    uint16_t soldiers;
    uint32_t money;
    bool attacks;
  };
  const Case cases[] = {
      {2, 1, 1, 200, 20, false},  // 10 % of 200 is 20, and the cost must stay below the money
      {2, 1, 1, 200, 21, true},
      {0, 1, 1, 200, 1, true},  // rank 0 pays nothing
      // 6000 soldiers at 25 %: 1500, which the 16 bits of a soldier count cannot hold as a product.
      {5, 3, 4, 500, 1500, false},
      {5, 3, 4, 500, 1501, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rank " << int(c.rank) << ", money " << c.money);
    BuildOperationsFront();
    Houses[FrontHouse].rank = c.rank;
    Houses[FrontHouse].money = c.money;
    for (int i = 0; i < c.corps; ++i) {
      // General ids are spaced by four, so the up to four generals of each corps never share an id
      // with another corps.
      AddCorps(FrontHouse, static_cast<uint16_t>(Attacker + i), FrontCastle, static_cast<uint16_t>(310 + 4 * i),
               c.generals, c.soldiers);
      Corps[Attacker + i].targetCastle = FrontTarget;
    }
    AddDefender(50);
    computer::MarkOperationTargets();
    computer::ThinkAttackPlan();
    // Widened to 32 bits first: rank 5 with 3 corps of 4 generals of 500 soldiers gives 5 x 5 x 3
    // x 4 x 500 / 100 = 1500.
    const uint32_t cost = uint32_t{c.rank} * 5 * c.corps * c.generals * c.soldiers / 100;
    for (int i = 0; i < c.corps; ++i) EXPECT_EQ(Corps[Attacker + i].targetCastle, c.attacks ? FrontTarget : NoCastle);
    EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, c.attacks ? c.money - cost : c.money);
  }
}

// Castle 40 joins castle 37 as a second rival neighbour of castle 36, held by 60 soldiers against
// 37's 50, so it is the stronger; its road may be a sea link.
TEST_F(ComputerOperationsTables, TheTargetIsTheStrongestMarkedNeighbourInAGoalProvinceAndNotOverAClosedSea) {
  struct Case {
    const char* name;
    bool goal, typhoon, struck, sea;
    uint16_t expected;
  };
  const Case cases[] = {
      {"the strongest of two", true, false, false, false, 40},
      {"no goal province", false, false, false, false, NoCastle},
      {"a sea link while the typhoon struck the castle", true, true, true, true, FrontTarget},
      {"a typhoon alone closes no sea", true, true, false, true, 40},
      {"a struck castle keeps its roads", true, true, true, false, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildOperationsFront();
    Own(FrontRival, {40});
    Link(FrontCastle, 40, 0, c.sea);
    // With province 5 as the only goal, neither neighbour lies in a goal and no order survives.
    if (!c.goal) Houses[FrontHouse].aiTargets[0] = 5;
    Game.weatherFlags = c.typhoon ? 0x02 : 0;
    // Only the case with a sea link, a typhoon and a struck castle closes the road to 40, so the
    // weaker castle 37 is taken instead.
    Castles[FrontCastle].disasterHit = c.struck ? 1 : 0;
    AddOrderedCorps(Attacker, FrontCastle, 301, 500);
    AddDefender(50);
    AddCorps(FrontRival, 112, 40, 420, 1, 60);
    computer::MarkOperationTargets();
    computer::ThinkAttackPlan();
    EXPECT_EQ(Corps[Attacker].targetCastle, c.expected);
  }
}

// Four ordered corps on one target from two castles: 200 and 150 in castle 36, 300 and 100 in
// castle 39. The three strongest keep the target.
TEST_F(ComputerOperationsTables, TwoCastlesOnOneTargetKeepTheThreeBestCorpsAndTheFourthIsPaidBack) {
  AddOrderedCorps(101, FrontCastle, 301, 200);
  AddOrderedCorps(102, FrontCastle, 302, 150);
  AddOrderedCorps(103, Flank, 303, 300);
  AddOrderedCorps(104, Flank, 304, 100);
  AddDefender(50);
  Houses[FrontHouse].money = 1000;
  computer::MarkOperationTargets();
  {
    // The watchdog bounds the plan's loop over the groups while it looks for the corps to drop.
    Watchdog watchdog("the limit of three corps a target");
    computer::ThinkAttackPlan();
  }
  EXPECT_EQ(Corps[101].targetCastle, FrontTarget);
  EXPECT_EQ(Corps[102].targetCastle, FrontTarget);
  EXPECT_EQ(Corps[103].targetCastle, FrontTarget);
  EXPECT_EQ(Corps[104].targetCastle, NoCastle) << "the weakest of four";
  // 10 % of each castle's 350 and 400 soldiers, and the fourth corps' 100 soldiers back.
  EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, 1000u - 35 - 40 + 10);
  EXPECT_EQ(CorpsAttackValue(104, 100), 10) << "100 soldiers of quality 100";
}

// A full operations turn: the envelopes of 2 CP and 300 money go back to the house, and one order
// of 200 soldiers costs 20. Stance 1 is checked against stance 0, which also mobilises.
TEST_F(ComputerOperations, TheTurnEmptiesBothEnvelopesAndLeavesOnlyItsOrders) {
  struct Case {
    uint8_t stance;
    bool mobilises;
  };
  for (const Case& c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(testing::Message() << "stance " << int(c.stance));
    BuildOperationsFront();
    HouseRecord& h = Houses[FrontHouse];
    h.aiStance = c.stance;
    h.aiOpsCp = 2;
    h.aiOpsMoney = 300;
    AddOrderedCorps(Attacker, FrontCastle, 301, 200);
    AddDefender(50);
    // Marked as acted beforehand, so the check below shows the turn clearing the flag on the
    // head's corps and the attacker.
    Corps[Attacker].flags = CorpsFlag::Acted;
    computer::ThinkOperations(Client());
    EXPECT_EQ(h.aiOpsCp, 0);
    EXPECT_EQ(uint32_t{h.aiOpsMoney}, 0u);
    EXPECT_EQ(Corps[Attacker].targetCastle, FrontTarget);
    for (uint16_t k : {uint16_t{100}, Attacker}) EXPECT_FALSE(Corps[k].flags & CorpsFlag::Acted) << k;
    EXPECT_EQ(uint32_t{h.money}, 5000u + 300 - 20);
    // (117 - 90) / 18 = 1 CP for the mobilisation.
    EXPECT_EQ(h.mobilised, c.mobilises ? 1 : 0);
    EXPECT_EQ(h.cp, c.mobilises ? 10 + 2 - 1 : 10 + 2);
  }
}

TEST_F(ComputerOperations, AHouseWhoseHeadServesInNoCorpsDoesNothing) {
  AddOrderedCorps(Attacker, FrontCastle, 301, 200);
  AddDefender(50);
  Houses[FrontHouse].aiOpsMoney = 300;
  // The head's general no longer serves in a corps; the envelope stays full and no money is spent.
  Generals[300].corps = NoCorps;
  computer::ThinkOperations(Client());
  EXPECT_EQ(uint32_t{Houses[FrontHouse].aiOpsMoney}, 300u);
  EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, 5000u);
}

// With no house acting (a table that names none) each step of a computer house's turns returns
// untouched: those of the operations turn, the moves of the politics turn and those of the military
// turn. No house is also the independents' id, so their corps 320 at castle 32 stands by to be
// regrouped.
TEST_F(ComputerOperations, EveryStepWithNoActingHouseChangesNothing) {
  AddOrderedCorps(Attacker, FrontCastle, 301, 200);
  // Flagged as acted, so a step that cleared acted flags would show in the snapshot.
  Corps[Attacker].flags |= CorpsFlag::Acted;
  // Three generals of the independents in castle 32 give the regrouping steps a corps to work on,
  // had they run.
  AddCorps(NoHouse, 320, 32, 500, 3, 40);
  Game.difficulty = 2;  // sabotage is thought of at 上級 only
  Game.actingHouse = NoHouse;
  using Step = void (*)(TGxMDIClient&);
  const std::pair<const char*, Step> steps[] = {
      {"ThinkOperations", [](TGxMDIClient& c) { computer::ThinkOperations(c); }},
      {"MarkOperationTargets", [](TGxMDIClient&) { computer::MarkOperationTargets(); }},
      {"ThinkGeneralMobilisation", [](TGxMDIClient&) { computer::ThinkGeneralMobilisation(); }},
      {"ThinkAttackPlan", [](TGxMDIClient&) { computer::ThinkAttackPlan(); }},
      {"ThinkSabotage", [](TGxMDIClient& c) { computer::ThinkSabotage(c); }},
      {"ClearCorpsActedBits", [](TGxMDIClient&) { computer::ClearCorpsActedBits(); }},
      {"MoveCorpsToGunProvince", [](TGxMDIClient&) { computer::MoveCorpsToGunProvince(); }},
      {"MoveCorpsToFront", [](TGxMDIClient&) { computer::MoveCorpsToFront(); }},
      {"MoveStrongCorps", [](TGxMDIClient&) { computer::MoveStrongCorps(); }},
      {"MoveCorpsToRichProvinces", [](TGxMDIClient&) { computer::MoveCorpsToRichProvinces(); }},
      {"MoveCorpsIntoTarget", [](TGxMDIClient&) { computer::MoveCorpsIntoTarget(); }},
      {"ThinkMilitary", [](TGxMDIClient&) { computer::ThinkMilitary(); }},
      {"ResetMilitaryPlans", [](TGxMDIClient&) { computer::ResetMilitaryPlans(); }},
      {"RollAggressiveness", [](TGxMDIClient&) { computer::RollAggressiveness(); }},
      {"ChooseMilitaryStance", [](TGxMDIClient&) { computer::ChooseMilitaryStance(); }},
      {"PlanTotalMobilisation", [](TGxMDIClient&) { computer::PlanTotalMobilisation(); }},
      {"ReserveStageBudget", [](TGxMDIClient&) { computer::ReserveStageBudget(); }},
      {"RateRivalHouses", [](TGxMDIClient&) { computer::RateRivalHouses(); }},
      {"MarkAttackTargets", [](TGxMDIClient&) { computer::MarkAttackTargets(); }},
      {"ReserveMoveBudget", [](TGxMDIClient&) { computer::ReserveMoveBudget(); }},
      {"RecruitForComputer", [](TGxMDIClient&) { computer::RecruitForComputer(); }},
      {"ReserveCorpsMoney", [](TGxMDIClient&) { computer::ReserveCorpsMoney(); }},
      {"BuyGunsFirstRound", [](TGxMDIClient&) { computer::BuyGunsFirstRound(); }},
      {"BuyGunsSecondRound", [](TGxMDIClient&) { computer::BuyGunsSecondRound(); }},
      {"SplitCommandPoints", [](TGxMDIClient&) { computer::SplitCommandPoints(); }},
      {"BuyGunsFromEnvelope", [](TGxMDIClient&) { computer::BuyGunsFromEnvelope(); }},
      {"BuyGunsInProvince", [](TGxMDIClient&) { computer::BuyGunsInProvince(5); }},
      {"RegroupCastleCorps", [](TGxMDIClient&) { computer::RegroupCastleCorps(); }},
      {"RegroupOneCastle", [](TGxMDIClient&) { computer::RegroupOneCastle(32); }},
      {"ImproveCastles", [](TGxMDIClient&) { computer::ImproveCastles(); }},
      {"RaiseMobilisation", [](TGxMDIClient&) { computer::RaiseMobilisation(); }},
      {"RaiseStipendsForComputer", [](TGxMDIClient&) { computer::RaiseStipendsForComputer(); }},
      {"RetireOldGenerals", [](TGxMDIClient&) { computer::RetireOldGenerals(); }},
      {"ClearCorpsActedMilitary", [](TGxMDIClient&) { computer::ClearCorpsActedMilitary(); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    // Tables and the raw bytes of the provinces are taken before each step and compared after it.
    const WorldSnapshot tables;
    const std::vector<uint8_t> provinces(reinterpret_cast<const uint8_t*>(Provinces),
                                         reinterpret_cast<const uint8_t*>(Provinces) + sizeof Provinces);
    step(Client());
    EXPECT_TRUE(tables.Unchanged());
    EXPECT_TRUE(std::equal(provinces.begin(), provinces.end(), reinterpret_cast<const uint8_t*>(Provinces)));
    // No step may queue news either.
    EXPECT_EQ(Client().Events().IsPending(), 0);
  }
}

// At 上級 the house's cleverest idle corps next door sabotages the castle it is about to attack.
class ComputerSabotage : public ComputerOperations {
 protected:
  void SetUp() override {
    ComputerOperations::SetUp();
    AddSaboteur();
  }
  // The rival becomes the player, so the sabotage of its castle 37 is reported. Corps 105 in
  // castle 39, next to 37 and with no order, is the idle corps to send.
  static void AddSaboteur() {
    Game.playerHouse = FrontRival;
    AddOrderedCorps(Attacker, FrontCastle, 301, 500);
    AddCorps(FrontHouse, 105, Flank, 305, 1, 10);  // no target: the saboteur
    Generals[305].intellect = 100;                 // rating 10: success when R(50) < 30
  }
};

TEST_F(ComputerSabotage, BelowTheHighestDifficultyNoCastleIsSabotaged) {
  // At difficulties 0 and 1 no CP, no money and no news are spent, though the saboteur and target
  // are in place.
  for (uint8_t difficulty : {0, 1}) {
    Game.difficulty = difficulty;
    computer::ThinkSabotage(Client());
    EXPECT_EQ(Houses[FrontHouse].cp, 10);
    EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, 5000u);
    EXPECT_EQ(Client().Events().IsPending(), 0);
  }
}

TEST_F(ComputerSabotage, TheGarrisonOfThePlayersCastleIsConfusedAtMostTo99AndHeHearsOfIt) {
  Game.difficulty = 2;
  AddDefender(50);
  Corps[FrontDefender].fatigue = 95;
  int successes = 0, failures = 0;
  // Seeds are tried until one success and one failure were seen, at most 39 of them; each round
  // restores CP, money, fatigue and the saboteur's flag first.
  for (unsigned seed = 1; seed < 40 && (successes == 0 || failures == 0); ++seed) {
    RuntimeSrand(seed * 7919u);
    Houses[FrontHouse].cp = 3;
    Houses[FrontHouse].money = 60;  // rank 2: exactly one attempt
    Corps[FrontDefender].fatigue = 95;
    Corps[105].flags = 0;
    computer::ThinkSabotage(Client());
    // The single attempt spends all 3 CP and all 60 money.
    EXPECT_EQ(Houses[FrontHouse].cp, 0);
    EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, 0u);
    EXPECT_TRUE(Corps[105].flags & CorpsFlag::Acted);
    const std::vector<std::string> news = PlayNews();
    // Two texts: the outcome first, then the house's thinking message.
    ASSERT_EQ(news.size(), 2u);
    // Success is read from the defender's fatigue, which only a success changes.
    const bool success = Corps[FrontDefender].fatigue != 95;
    if (success) {
      ++successes;
      EXPECT_EQ(Corps[FrontDefender].fatigue, 99);
      EXPECT_NE(news[0].find("城の軍団が混乱しました"), std::string::npos);
    } else {
      ++failures;
      EXPECT_NE(news[0].find("家の謀略を防ぎました"), std::string::npos);
    }
    EXPECT_NE(news[1].find("家の政略思考中"), std::string::npos);
  }
  EXPECT_GT(successes, 0);
  EXPECT_GT(failures, 0);
}

// A second target: castle 31 of province 5, the rival's, ordered against by corps 102 and next to
// castle 30, where the head's corps 100 is its only saboteur. One attempt is paid for: the
// saboteur who acted shows the castle ranked first.
TEST_F(ComputerSabotage, TheFirstGoalsCastleIsTriedFirstThenTheWorksThenTheSoldiers) {
  struct Case {
    const char* name;
    uint8_t goal0, goal1;  // the house's first two goals
    uint8_t level31;       // castle 37 stands at 20
    uint16_t soldiers31, soldiers37;
    uint16_t saboteur;
  };
  const Case cases[] = {
      {"the first goal outweighs any works and soldiers", 6, 5, 90, 99, 0, 105},
      {"and so the other way round", 5, 6, 20, 0, 99, 100},
      {"outside the goals a level outweighs nine soldiers", NoProvince, NoProvince, 21, 0, 9, 100},
      {"at equal works the soldiers", NoProvince, NoProvince, 20, 8, 9, 105},
      {"at equal worth the lower id", NoProvince, NoProvince, 20, 9, 9, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildOperationsFront();
    AddSaboteur();
    Game.difficulty = 2;
    // No player house, so no news is queued and only the acted flag shows which castle was tried.
    Game.playerHouse = NoHouse;
    Own(FrontRival, {31});
    Link(30, 31, 5);
    AddCorps(FrontHouse, 102, 30, 302, 1, 10);
    // Corps 102's order makes castle 31 a castle about to be attacked, beside castle 37.
    Corps[102].targetCastle = 31;
    // In the first case province 6 is the first goal, so castle 37 wins despite castle 31's level
    // 90 and 99 soldiers, and corps 105 next to it acts.
    Houses[FrontHouse].aiTargets[0] = c.goal0;
    Houses[FrontHouse].aiTargets[1] = c.goal1;
    Castles[31].level = c.level31;
    if (c.soldiers31 > 0) AddCorps(FrontRival, 112, 31, 411, 1, c.soldiers31);
    if (c.soldiers37 > 0) AddDefender(c.soldiers37);
    Houses[FrontHouse].cp = 3;
    Houses[FrontHouse].money = 60;
    computer::ThinkSabotage(Client());
    EXPECT_EQ(Houses[FrontHouse].cp, 0);
    EXPECT_TRUE(Corps[c.saboteur].flags & CorpsFlag::Acted);
    // Only the chosen castle's saboteur acts; the other keeps its flags clear.
    EXPECT_FALSE(Corps[c.saboteur == 100 ? 105 : 100].flags & CorpsFlag::Acted);
  }
}

TEST_F(ComputerSabotage, AnEmptyCastleOfLevelAndProvisionsOneKeepsThem) {
  Game.difficulty = 2;
  Game.playerHouse = NoHouse;
  // Level and provisions at 1 with no garrison: a success must still leave both at 1.
  Castles[FrontTarget].level = Castles[FrontTarget].provisions = 1;
  for (unsigned seed = 1; seed < 30; ++seed) {
    RuntimeSrand(seed * 7919u);
    Houses[FrontHouse].cp = 3;
    Houses[FrontHouse].money = 60;
    Corps[105].flags = 0;
    // The watchdog bounds the attempt, should it loop on the lowest values.
    Watchdog watchdog("the sabotage");
    computer::ThinkSabotage(Client());
    EXPECT_EQ(Houses[FrontHouse].cp, 0) << "the attempt was made";
    EXPECT_EQ(Castles[FrontTarget].level, 1);
    EXPECT_EQ(Castles[FrontTarget].provisions, 1);
  }
  EXPECT_EQ(Client().Events().IsPending(), 0) << "no news of a castle not the player's";
}

TEST_F(ComputerSabotage, BurningAnEmptyStoreNeverFillsIt) {
  Game.difficulty = 2;
  Game.playerHouse = NoHouse;
  int destroyed = 0;
  for (unsigned seed = 1; seed < 30; ++seed) {
    RuntimeSrand(seed * 7919u);
    // Provisions start at 0 each round; a success may lower the level but must leave the store at
    // 0.
    Castles[FrontTarget].level = 20;
    Castles[FrontTarget].provisions = 0;
    Houses[FrontHouse].cp = 3;
    Houses[FrontHouse].money = 60;
    Corps[105].flags = 0;
    computer::ThinkSabotage(Client());
    EXPECT_EQ(Castles[FrontTarget].provisions, 0);
    // A level below 20 counts a destroying success, so the check after the loop proves the seeds
    // reached one.
    destroyed += Castles[FrontTarget].level < 20;
  }
  EXPECT_GT(destroyed, 0) << "the seeds bring successes";
}

}  // namespace computer_operations_test
}  // namespace
