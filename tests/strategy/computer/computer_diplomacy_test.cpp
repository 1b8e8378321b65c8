// The computer house's diplomacy, works and intrigue steps on a small world: house 1 (castles 2
// and 3 of province 0) acts; house 2 (castles 4 and 6) and the player, house 0 (castle 5), are its
// neighbours by the roads 3-4 and 3-5. The player's questions are answered by the test support's
// policy.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "strategy/computer/computer_thinking.h"
#include "support/game_app.h"
#include "support/question_policy.h"
#include "support/tables_only.h"
#include "support/tiny_world.h"
#include "support/world_snapshot.h"
#include "tests/support/operations_world.h"

namespace {

// The three houses of the world, as the tests pass them to every model call: P is the player's, H
// the one whose computer steps run, Other the third.
constexpr uint8_t P = 0, H = 1, Other = 2;
// Corps 0 and 1 hold the player's generals 30 and 31 at castle 5; corps 66 holds general 12 at
// castle 3 and is the one the envoy, luring and poaching checks watch.
constexpr uint16_t PlayerHeadCorps = 0, PlayerCorps = 1, EnvoyCorps = 66;

// Fills one corps with a single leader of fixed strength and places it in the first NoCorps slot
// of the castle's garrison and of the house's corps list, so both lists need a free slot. A status
// of 1 is what the tests use for the head's kin, whom luring never takes; 0 is a plain retainer.
void AddOneGeneralCorps(uint8_t house, uint16_t corps, uint16_t castle, uint16_t leader, uint8_t status) {
  Corps[corps].members[0] = leader;
  Corps[corps].castle = castle;
  Corps[corps].morale = 50;
  GeneralRecord& g = Generals[leader];
  std::memcpy(g.name, "前田  利家", 10);
  g.corps = corps;
  g.status = status;
  g.soldiers = 50;
  // Seventy in each of the three scores is the baseline that general 40 outscores in the
  // poach-target test.
  g.military = g.intellect = g.politics = 70;
  g.loyalty = 80;
  *std::find(std::begin(Castles[castle].garrison), std::end(Castles[castle].garrison), NoCorps) = corps;
  *std::find(std::begin(Houses[house].corpsList), std::end(Houses[house].corpsList), NoCorps) = corps;
}

// Each run starts from the same tiny world. Every house's computer lists are emptied, so only the
// entries set below steer house H.
void BuildWorld() {
  BuildTinyWorld(1565, 0);
  Game.eraStage = 1;
  // Difficulty 2 is the level at which the province-stirring step acts; the tests lower it to 0 or
  // 1 where they need the step to hold back.
  Game.difficulty = 2;
  Game.actingHouse = H;
  Game.playerHouse = P;
  Game.soldierCap = 100;
  for (HouseRecord& house : Houses) {
    std::fill(std::begin(house.aiHouses), std::end(house.aiHouses), NoHouse);
    std::fill(std::begin(house.aiTargets), std::end(house.aiTargets), NoProvince);
    std::fill(std::begin(house.aiProvinces), std::end(house.aiProvinces), NoProvince);
  }
  // A townMax of 10 on every castle is the "towns of 10 at most" that the market test counts room
  // against.
  for (CastleRecord& k : Castles) k.level = k.terrain = 2, k.levelMax = 5, k.townMax = 10;
  Castles[5].ownerHouse = P;
  // General 30 is both the player's head and first heir. His corps is added with status 1, so he
  // is never a poach target.
  Houses[P].headGeneral = Houses[P].heirs[0] = 30;
  AddOneGeneralCorps(P, PlayerHeadCorps, 5, 30, 1);
  AddOneGeneralCorps(P, PlayerCorps, 5, 31, 0);
  AddOneGeneralCorps(H, EnvoyCorps, 3, 12, 0);
  operations_world::Link(3, 4, 5);
  operations_world::Link(3, 5, 5);
  // The same purse, CP, rank and size for all three houses, so only the attitudes set by each test
  // tell them apart.
  for (uint8_t h : {P, H, Other}) {
    Houses[h].money = 100000;
    Houses[h].cp = 20;
    Houses[h].rank = 2;
    Houses[h].totalKoku = 100;
  }
  Houses[H].rank = 3;
  // House H's 5000 koku is what a target's stipend times 50 is weighed against when it poaches: a
  // stipend of 101 gives 5050, which is too dear.
  Houses[H].totalKoku = 5000;
  // House H's list of houses to court, tried in order: the player first, then house 2.
  Houses[H].aiHouses[0] = P;
  Houses[H].aiHouses[1] = Other;
  Houses[H].aiTargets[0] = 1;
}

// The world before, but for the two houses' attitudes toward each other and every negotiated flag,
// which are taken as they are now.
WorldSnapshot WithAttitudesOf(const WorldSnapshot& before, uint8_t a, uint8_t b) {
  // Copies the earlier snapshot and overwrites only the pair's two attitudes and every house's
  // negotiated flag with their current values. Unchanged() on the result then fails if the step
  // touched anything else.
  WorldSnapshot restored = before;
  restored.houses[a].attitude[b] = Houses[a].attitude[b];
  restored.houses[b].attitude[a] = Houses[b].attitude[a];
  for (std::size_t h = 0; h < HouseCount; ++h) restored.houses[h].negotiated = Houses[h].negotiated;
  return restored;
}

// Builds the program and the world, then routes every modal window through the policy. A window
// the policy does not take is closed with IDOK, so stray message boxes never block a step.
class ComputerDiplomacy : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    BuildWorld();
    modals.Always([this](ModalRun& run) {
      if (!policy.Take(run)) run.window.CloseWindow(IDOK);
    });
  }
  TGxMDIClient& Ai() { return Client(); }
  int Asked() const { return static_cast<int>(policy.Log().size()); }
  // Counts as allied only when each house holds a slot for the other and both slots read Alliance;
  // a one-sided record gives false.
  bool Allied(uint8_t a, uint8_t b) const {
    const uint16_t ab = FindRelatedHouse(a, b), ba = FindRelatedHouse(b, a);
    return ab != NoSlot && ba != NoSlot && Houses[a].relationKind[ab] == RelationKind::Alliance &&
           Houses[b].relationKind[ba] == RelationKind::Alliance;
  }
  // Reports each problem as its own non-fatal failure, so one test shows every broken relation at
  // once.
  void ExpectRelationsSound() {
    for (const HouseProblem& p : HouseRelationProblems()) ADD_FAILURE() << "house " << p.house << ": " << p.text;
  }
  // Default-built here. Tests assign a new policy before the step runs, and the handler installed
  // in SetUp reads this member through this, so it sees the replacement.
  QuestionPolicy policy;
};

// The steps that read and write only the tables, on the same world and without the program.
class ComputerDiplomacyTables : public TablesOnlyTest {
 protected:
  // Builds only the tables, not the program, so steps that open no window can run here.
  void SetUp() override { BuildWorld(); }
};

// Runs the step on another thread; a step that does not return within the time fails the test
// program at once (the thread cannot be stopped).
void ReturnsWithin(const std::function<void()>& step, const char* name) {
  // The future from std::async with launch::async waits for its thread when destroyed. A hung step
  // could therefore never be left behind by returning, and abort is the only way out.
  auto done = std::async(std::launch::async, step);
  // get() also rethrows any exception the step threw, so it surfaces in the test.
  if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return done.get();
  std::cerr << name << " did not return\n";
  std::abort();
}

// One row: the house courted, the attitude set both ways, the player's answer, and whether a
// question is expected and whether an alliance results.
struct OfferCase {
  const char* name;
  uint8_t other;
  uint8_t attitude;
  QuestionPolicy::Answer answer;
  bool asked, allied;
};

class AllianceOffers : public ComputerDiplomacy, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(AllianceOffers, ThePlayerIsAskedFrom91AndAHouseAcceptsFrom81) {
  const OfferCase& c = GetParam();
  policy = QuestionPolicy(c.answer);
  SetAttitudeBothWays(H, c.other, c.attitude);
  // Gives house 7, outside the three, a set flag, to show the step clears every house's flag and
  // not only the pair's.
  Houses[7].negotiated = 1;
  const WorldSnapshot before;
  computer::OfferAlliance(Ai());
  EXPECT_EQ(Houses[7].negotiated, 0) << "every flag is cleared first";
  EXPECT_EQ(Asked(), c.asked ? 1 : 0);
  EXPECT_EQ(Allied(H, c.other), c.allied);
  if (c.allied) {
    EXPECT_EQ(Houses[c.other].negotiated, 1);
  } else {
    // With no alliance made, only the pair's attitudes may move.
    EXPECT_TRUE(WithAttitudesOf(before, H, c.other).Unchanged()) << "only the pair's attitudes change";
    // A refused question lowers the attitude by 5 to 15 and keeps both directions equal; with no
    // question it stays put. For Player91Cancelled, 91 ends between 76 and 86.
    const int drop = c.attitude - Houses[H].attitude[c.other];
    EXPECT_EQ(Houses[c.other].attitude[H], Houses[H].attitude[c.other]);
    EXPECT_TRUE(c.asked ? drop >= 5 && drop <= 15 : drop == 0) << drop;
  }
  ExpectRelationsSound();
}

// The player is asked only from 91, as 90 brings no question. A computer house accepts from 81
// with no question, even under a Cancel policy, and refuses at 80.
INSTANTIATE_TEST_SUITE_P(
    Table, AllianceOffers,
    ::testing::Values(OfferCase{"Player91Decided", P, 91, QuestionPolicy::Answer::Decide, true, true},
                      OfferCase{"Player91Cancelled", P, 91, QuestionPolicy::Answer::Cancel, true, false},
                      OfferCase{"Player90", P, 90, QuestionPolicy::Answer::Decide, false, false},
                      OfferCase{"House81", Other, 81, QuestionPolicy::Answer::Cancel, false, true},
                      OfferCase{"House80", Other, 80, QuestionPolicy::Answer::Decide, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputerDiplomacy, AVassalOfferedNothingAndAHouseThatIsAnotherHousesVassalIsNotCourted) {
  SetAttitudeBothWays(H, Other, 95);
  // The first argument is the overlord, so house 2 becomes the player's vassal and is skipped even
  // at 95.
  MakeHouseSubordinate(P, Other);
  computer::OfferAlliance(Ai());
  EXPECT_FALSE(Allied(H, Other));
  // Now house H itself is house 2's vassal, so it must offer the player nothing.
  MakeHouseSubordinate(Other, H);
  SetAttitudeBothWays(H, P, 95);
  computer::OfferAlliance(Ai());
  EXPECT_FALSE(Allied(H, P)) << "only an independent house offers";
  EXPECT_EQ(Asked(), 0);
}

struct DemandCase {
  const char* name;
  uint8_t ally;
  QuestionPolicy::Answer answer;
  bool asked, submits;
};

class SubordinationDemands : public ComputerDiplomacy, public ::testing::WithParamInterface<DemandCase> {};

TEST_P(SubordinationDemands, AnAllyIsAskedToSubmitAndThePlayerMayRefuse) {
  const DemandCase& c = GetParam();
  policy = QuestionPolicy(c.answer);
  // Demands go only to allies, at 60 here; the next test shows that 50 is too low.
  ASSERT_TRUE(MakeAlliance(H, c.ally));
  SetAttitudeBothWays(H, c.ally, 60);
  const WorldSnapshot before;
  computer::DemandSubordination(Ai());
  EXPECT_EQ(Asked(), c.asked ? 1 : 0);
  EXPECT_EQ(Houses[c.ally].overlord == H, c.submits);
  if (c.submits) {
    // After submitting, H's slot reads Subordinate and the vassal keeps no record pointing back at
    // H.
    EXPECT_EQ(Houses[H].relationKind[FindRelatedHouse(H, c.ally)], RelationKind::Subordinate);
    EXPECT_EQ(FindRelatedHouse(c.ally, H), NoSlot);
  } else {
    EXPECT_TRUE(WithAttitudesOf(before, H, c.ally).Unchanged()) << "only the pair's attitudes change";
    // A refusal costs 10 to 20 points from 60, equal both ways.
    const int drop = 60 - Houses[H].attitude[c.ally];
    EXPECT_TRUE(drop >= 10 && drop <= 20) << drop;
    EXPECT_EQ(Houses[c.ally].attitude[H], Houses[H].attitude[c.ally]);
  }
  ExpectRelationsSound();
}

// HouseSubmits runs under a Cancel policy: a computer ally submits without any question reaching
// the player.
INSTANTIATE_TEST_SUITE_P(Table, SubordinationDemands,
                         ::testing::Values(DemandCase{"PlayerDecides", P, QuestionPolicy::Answer::Decide, true, true},
                                           DemandCase{"PlayerCancels", P, QuestionPolicy::Answer::Cancel, true, false},
                                           DemandCase{"HouseSubmits", Other, QuestionPolicy::Answer::Cancel, false,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputerDiplomacy, NoSubordinationIsDemandedOfANonAllyOrAnAllyAtFifty) {
  // The player is H's vassal, not its ally, so even 90 brings no demand. House 2 is an ally but
  // only at 50.
  MakeHouseSubordinate(H, P);
  SetAttitudeBothWays(H, P, 90);
  ASSERT_TRUE(MakeAlliance(H, Other));
  SetAttitudeBothWays(H, Other, 50);
  const WorldSnapshot before;
  computer::DemandSubordination(Ai());
  // The whole world must be untouched, attitudes included.
  EXPECT_TRUE(before.Unchanged());
  EXPECT_EQ(Asked(), 0);
}

TEST_F(ComputerDiplomacy, AVassalIsAbsorbedButNeverThePlayerNorOneWhoseCorpsFindNoRoom) {
  ASSERT_TRUE(MakeHouseSubordinate(H, P));
  SetAttitudeBothWays(H, P, 90);
  WorldSnapshot before;
  computer::TakeVassal(Ai());
  EXPECT_TRUE(before.Unchanged()) << "the player is never taken";

  ASSERT_TRUE(MakeHouseSubordinate(H, Other));
  SetAttitudeBothWays(H, Other, 90);
  // A tight band: every record of the computer houses' band in use but the acting house's own.
  for (uint16_t c = 67; c < 320; ++c) Corps[c].members[0] = 500;
  before = WorldSnapshot();
  computer::TakeVassal(Ai());
  EXPECT_TRUE(before.Unchanged()) << "a vassal whose corps find no free record is skipped";
  // Frees the records again, so the third call can absorb house 2.
  for (uint16_t c = 67; c < 320; ++c) Corps[c].members[0] = NoGeneral;

  computer::TakeVassal(Ai());
  // Absorbing house 2 removes its head and passes both of its castles to H.
  EXPECT_EQ(Houses[Other].headGeneral, NoGeneral);
  EXPECT_EQ(Castles[4].ownerHouse, H);
  EXPECT_EQ(Castles[6].ownerHouse, H);
  EXPECT_EQ(Houses[P].overlord, H) << "the player stays a vassal";
  // Absorption puts no question to the player.
  EXPECT_EQ(Asked(), 0);
  ExpectRelationsSound();
}

struct BreakCase {
  const char* name;
  uint8_t attitude;
  uint16_t allyKoku;
  bool holds;
};

class AllianceBreaks : public ComputerDiplomacy, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(AllianceBreaks, AnAllianceAboveFiftyHoldsOneAtThirtyBreaks) {
  const BreakCase& c = GetParam();
  // Twenty seeds, so the outcome must hold for every draw and not only for a lucky one.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    RuntimeSrand(seed);
    ASSERT_TRUE(MakeAlliance(H, Other));
    SetAttitudeBothWays(H, Other, c.attitude);
    // At 40 the ally's size decides: 60000 koku holds, 100 breaks. At 30 even 60000 breaks.
    Houses[Other].totalKoku = c.allyKoku;
    Houses[Other].negotiated = 0;
    computer::BreakAlliances(Ai());
    EXPECT_EQ(Allied(H, Other), c.holds) << "seed " << seed;
    // A kept alliance must not leave the ally's negotiated flag set.
    EXPECT_FALSE(Allied(H, Other) && Houses[Other].negotiated) << "seed " << seed;
    // Tears the alliance down so the next seed starts from a fresh MakeAlliance.
    BreakHouseRelation(H, Other);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AllianceBreaks,
                         ::testing::Values(BreakCase{"Above50", 51, 1, true}, BreakCase{"At30", 30, 60000, false},
                                           BreakCase{"At40ByALargeAlly", 40, 60000, true},
                                           BreakCase{"At40ByASmallAlly", 40, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LendCase {
  const char* name;
  uint8_t vassal;
  QuestionPolicy::Answer answer;
  bool asked, sent;
};

class VassalReinforcements : public ComputerDiplomacy, public ::testing::WithParamInterface<LendCase> {};

TEST_P(VassalReinforcements, AVassalSendsItsStrongestRetainersCorpsAndThePlayerMayRefuse) {
  const LendCase& c = GetParam();
  policy = QuestionPolicy(c.answer);
  ASSERT_TRUE(MakeHouseSubordinate(H, c.vassal));
  SetAttitudeBothWays(H, c.vassal, 60);
  // Gives house 2 a one-general corps, 67 at castle 6, for it to send.
  if (c.vassal == Other) AddOneGeneralCorps(Other, 67, 6, 42, 0);
  // For the player the watched corps is the retainer's, not the head's corps 0.
  const uint16_t corps = c.vassal == P ? PlayerCorps : 67;
  // The leader is saved first because a lent corps moves to another record; the test follows the
  // leader's corps field to find it.
  const uint16_t leader = Corps[corps].members[0];
  computer::AskVassalForReinforcement(Ai());
  EXPECT_EQ(Asked(), c.asked ? 1 : 0);
  for (const QuestionPolicy::Asked& asked : policy.Log()) EXPECT_EQ(asked.kind, QuestionKind::Reinforcement);
  const uint16_t now = Generals[leader].corps;
  EXPECT_EQ(now != corps, c.sent);
  if (c.sent) {
    // The lent corps keeps its lender, stands at H's head's castle and is listed among H's corps.
    EXPECT_EQ(Corps[now].lenderHouse, c.vassal);
    EXPECT_EQ(Corps[now].castle, 2) << "the head's castle";
    EXPECT_NE(FindHouseCorpsSlot(H, now), NoSlot);
  }
  // The vassal's attitude drops 5 to 10 whether it sends the corps or refuses.
  const int drop = 60 - Houses[H].attitude[c.vassal];
  EXPECT_TRUE(drop >= 5 && drop <= 10) << "sent or not: " << drop;
  EXPECT_EQ(Houses[c.vassal].attitude[H], Houses[H].attitude[c.vassal]);
}

INSTANTIATE_TEST_SUITE_P(Table, VassalReinforcements,
                         ::testing::Values(LendCase{"PlayerDecides", P, QuestionPolicy::Answer::Decide, true, true},
                                           LendCase{"PlayerCancels", P, QuestionPolicy::Answer::Cancel, true, false},
                                           LendCase{"HouseSends", Other, QuestionPolicy::Answer::Cancel, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An ally is not a vassal, so nothing is asked and nothing changes.
TEST_F(ComputerDiplomacy, AnAllyIsNotAskedForACorps) {
  ASSERT_TRUE(MakeAlliance(H, P));
  SetAttitudeBothWays(H, P, 90);
  const WorldSnapshot before;
  computer::AskVassalForReinforcement(Ai());
  EXPECT_TRUE(before.Unchanged());
  EXPECT_EQ(Asked(), 0);
}

TEST_F(ComputerDiplomacy, EnvoysSkipAHouseDestroyedEarlierInThePhaseAndPayForTheNext) {
  // Stands in for a house destroyed earlier in the phase; the envoy loop must pass over it to
  // house 2.
  Houses[H].aiHouses[0] = 5;  // destroyed: its head fell earlier in the phase
  Houses[5].rank = 5;
  Houses[H].aiHouses[1] = Other;
  Houses[H].aiHouses[2] = NoHouse;
  SetAttitudeBothWays(H, Other, 50);
  const uint32_t money = Houses[H].money;
  computer::SendEnvoysToPeaceList(Ai());
  EXPECT_EQ(uint32_t{Houses[H].money}, money - RankFee(EnvoyFee, 3) - RankFee(EnvoyFee, 2));
  // One CP goes, from 20 to 19, and the envoy corps is marked Acted.
  EXPECT_EQ(Houses[H].cp, 19);
  const int gain = Houses[H].attitude[Other] - 50;
  // House 2's attitude gains 1 to 20, the same both ways; the destroyed house's attitude stays at
  // 50.
  EXPECT_TRUE(gain >= 1 && gain <= 20) << gain;
  EXPECT_EQ(Houses[Other].attitude[H], Houses[H].attitude[Other]);
  EXPECT_TRUE(Corps[EnvoyCorps].flags & CorpsFlag::Acted);
  EXPECT_EQ(Houses[H].attitude[5], 50);
}

TEST_F(ComputerDiplomacy, EnvoysGoOnlyBelowEightyAndOnlyWhileThereAreEnvoys) {
  SetAttitudeBothWays(H, P, 80);
  SetAttitudeBothWays(H, Other, 40);
  // Clears corps 64's flags so its Acted flag, checked at the end, can only have been set by this
  // step.
  Corps[64].flags = 0;  // the head's own corps stays home (he is the head, status 1)
  const uint32_t money = Houses[H].money;
  computer::SendEnvoysToPeaceList(Ai());
  // The player at 80 gets no envoy; house 2 at 40 does, for the same charge as the single envoy in
  // the previous test.
  EXPECT_EQ(Houses[H].attitude[P], 80);
  EXPECT_GT(Houses[H].attitude[Other], 40);
  EXPECT_EQ(uint32_t{Houses[H].money}, money - RankFee(EnvoyFee, 3) - RankFee(EnvoyFee, 2));
  EXPECT_FALSE(Corps[64].flags & CorpsFlag::Acted);
}

// A general of the player with loyalty 1 next to the acting house's corps: the lure cannot fail.
void PlaceEasyTarget() {
  Generals[31].loyalty = 1;
  Houses[H].aiPoliticsCp = 10;
}

TEST_F(ComputerDiplomacy, AtBeginnerNoGeneralIsLuredAtIntermediateOneIs) {
  PlaceEasyTarget();
  Game.difficulty = 0;
  const WorldSnapshot before;
  computer::PoachGeneralsForComputer(Ai());
  EXPECT_TRUE(before.Unchanged()) << "初級 changes nothing";
  Game.difficulty = 1;
  // The target is the retainer 31, not the head 30 of status 1.
  EXPECT_EQ(computer::PickPoachTarget(EnvoyCorps), 31);
  computer::PoachGeneralsForComputer(Ai());
  // After luring, the general's corps is one of H's corps.
  EXPECT_NE(FindHouseCorpsSlot(H, Generals[31].corps), NoSlot) << "the player's general came over";
  EXPECT_EQ(Houses[H].aiPoliticsCp, 10) << "luring costs no CP";
  ExpectRelationsSound();
}

// A listed corps whose castle is none has no room to take a general in: it lures no one.
TEST_F(ComputerDiplomacy, ACorpsThatStandsInNoCastleLuresNoOne) {
  PlaceEasyTarget();
  Game.difficulty = 1;
  // Entries at or above CorpsCount are empty slots and are skipped.
  for (uint16_t c : Houses[H].corpsList)
    if (c < CorpsCount) Corps[c].castle = NoCastle;
  const WorldSnapshot before;
  computer::PoachGeneralsForComputer(Ai());
  EXPECT_TRUE(before.Unchanged());
}

TEST_F(ComputerDiplomacyTables, PoachTargetsPreferThePlayersBestThenTheLeastLoyalTheHouseCanPay) {
  AddOneGeneralCorps(Other, 67, 4, 40, 0);
  // General 40 now far outscores general 31, yet the player's retainer is still picked first.
  Generals[40].military = Generals[40].intellect = Generals[40].politics = 200;  // 500 in house 2
  EXPECT_EQ(computer::PickPoachTarget(EnvoyCorps), 31) << "the player's retainer first, though scored lower";
  // 101 x 50 = 5050 exceeds H's 5000 koku, so 31 is too dear and 40 is next.
  Generals[31].stipend = 101;  // 101 x 50 above the house's 5000
  EXPECT_EQ(computer::PickPoachTarget(EnvoyCorps), 40);
  // General 40 now counts as family and 31 is still too dear, so no one is left.
  Generals[40].status = 1;
  EXPECT_EQ(computer::PickPoachTarget(EnvoyCorps), NoGeneral) << "the family is never lured";
}

TEST_F(ComputerDiplomacy, BelowExpertNoProvinceIsStirredUp) {
  // House 1 holds all of province 2, next to province 3 where the disliked player holds a castle.
  for (uint16_t k = 12; k < 18; ++k) Castles[k].ownerHouse = H;
  AddOneGeneralCorps(H, 68, 12, 41, 0);
  Provinces[2].neighbours[0] = 3;
  Provinces[3].neighbours[0] = 2;
  Castles[18].ownerHouse = P;
  Provinces[3].residents = 80;
  SetAttitudeBothWays(H, P, 30);
  // Caution 2 and 10 CP let the step act once the difficulty allows it.
  Houses[H].aiCaution = 2;
  Houses[H].aiPoliticsCp = 10;
  Game.difficulty = 1;
  const WorldSnapshot before;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    RuntimeSrand(seed);
    computer::SubvertNeighbourProvince(Ai());
  }
  EXPECT_TRUE(before.Unchanged());
  Game.difficulty = 2;
  // The loop stops at the first seed whose draw sends a corps, shown by CP falling below 10.
  for (unsigned seed = 1; seed <= 10 && Houses[H].aiPoliticsCp == 10; ++seed) {
    RuntimeSrand(seed);
    computer::SubvertNeighbourProvince(Ai());
  }
  EXPECT_EQ(Houses[H].aiPoliticsCp, 8) << "at 上級 a corps goes, for 2 CP";
  EXPECT_TRUE(Corps[68].flags & CorpsFlag::Acted);
  // One corps went, for 2 CP and 160 in money.
  EXPECT_EQ(uint32_t{Houses[H].money}, 100000u - 160u);
}

TEST_F(ComputerDiplomacyTables, IrrigationWeighsTheControlTheTurnLastKnew) {
  // The turn keeps house 1's control row; a rule that hands it castles forgets the row.
  const HouseControlKeeper kept(H);
  Houses[H].aiPoliticsCp = 10;
  Provinces[0].kokuMax = 200;
  // With the castles as built, H's kept control of province 0 is under 80, so irrigation is
  // skipped there.
  ASSERT_LT(KeptHouseControl(H)(0), 80);
  computer::IrrigateForComputer();
  EXPECT_EQ(Houses[H].aiPoliticsCp, 10) << "province 0 is not settled enough";
  // Castles 0 to 5 are taken as province 0's. Without ForgetHouseControl the kept row, still under
  // 80, would stay in force.
  for (uint16_t k = 0; k < 6; ++k) Castles[k].ownerHouse = H;
  ForgetHouseControl();
  computer::IrrigateForComputer();
  // Irrigation costs 2 CP and lifts the koku toward the kokuMax of 200.
  EXPECT_EQ(Houses[H].aiPoliticsCp, 8);
  EXPECT_GT(Provinces[0].koku, 100);
}

// House 1's castles 2 (corps 64) and 3 (the envoy's corps) of province 0, and castle 7 of
// province 1 (corps 69), towns of 10 at most; CP for one market.
TEST_F(ComputerDiplomacyTables, AMarketGoesToTheTownWithTheMostRoomThatTheHouseCanPayFor) {
  // Starting towns of castles 2, 3 and 7, the house's first province of interest, its purse, and
  // the castle expected to get the market.
  struct Case {
    const char* name;
    uint8_t town2, town3, town7;
    uint8_t preferred;  // the house's first province of interest
    uint32_t money;
    uint16_t castle;  // NoCastle: none
  };
  // In the first case room is 5, 10 and 0, so castle 3 wins. In the fourth, castle 3 has 50 room
  // but costs more than 10, and castle 2 beats the full castle 7.
  const Case cases[] = {
      {"the most room first", 5, 0, 10, NoProvince, 1000, 3},
      {"equal room: the lower id", 0, 0, 0, NoProvince, 1000, 2},
      {"equal room: a town of a province the house prefers", 0, 0, 0, 1, 1000, 7},
      {"the roomiest too dear for the purse: the next", 0, 150, 10, NoProvince, 10, 2},
      {"every town full: none", 10, 10, 10, NoProvince, 1000, NoCastle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh world, then adds castle 7 and its corps 69 again.
    BuildWorld();
    Castles[7].ownerHouse = H;
    AddOneGeneralCorps(H, 69, 7, 13, 0);
    Castles[2].town = c.town2;
    Castles[3].town = c.town3;
    Castles[3].townMax = c.town3 > 10 ? 200 : 10;  // room for 50: price (150 - 5 x rating) / 3
    Castles[7].town = c.town7;
    Houses[H].aiProvinces[0] = c.preferred;
    Houses[H].aiPoliticsCp = 2;
    Houses[H].money = c.money;
    // Residents are saved before the step for the growth check below.
    const uint8_t residents[2] = {Provinces[0].residents, Provinces[1].residents};
    const uint8_t towns[3] = {c.town2, c.town3, c.town7};
    computer::BuildMarketsForComputer();
    const uint16_t castles[3] = {2, 3, 7};
    const uint16_t workers[3] = {64, EnvoyCorps, 69};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(castles[i]);
      const bool built = castles[i] == c.castle;
      const uint8_t town = Castles[castles[i]].town;
      if (built) {
        // max(1, rating x (10 + R(10)) / 50) more, up to townMax.
        const int rating = CorpsPoliticsRating(workers[i]);
        // With a rating of 25, the town grows by 5 to 10, capped at townMax.
        EXPECT_GE(town, towns[i] + std::max(1, 10 * rating / 50));
        EXPECT_LE(town, std::min<int>(Castles[castles[i]].townMax, towns[i] + std::max(1, 20 * rating / 50)));
      } else {
        EXPECT_EQ(town, towns[i]);
      }
      // Only the worker of the castle that got the market is marked Acted.
      EXPECT_EQ((Corps[workers[i]].flags & CorpsFlag::Acted) != 0, built);
    }
    if (c.castle == NoCastle) {
      // When every town is full, neither CP nor money is spent.
      EXPECT_EQ(Houses[H].aiPoliticsCp, 2);
      EXPECT_EQ(uint32_t{Houses[H].money}, c.money);
      continue;
    }
    EXPECT_EQ(Houses[H].aiPoliticsCp, 1);
    EXPECT_EQ(uint32_t{Houses[H].money}, c.money - 1) << "a town below five times the rating pays 1";
    const uint8_t province = FindCastleProvince(c.castle);
    EXPECT_GE(Provinces[province].residents, std::min(100, residents[province] + 1));
    // The province the market stands in gains 1 to 3 residents, capped at 100.
    EXPECT_LE(Provinces[province].residents, std::min(100, residents[province] + 3)) << "1 + R(2), the draw 0 to 2";
  }
}

TEST_F(ComputerDiplomacy, TheMendedLoopsReturn) {
  // CP and money are too large to run out, so each loop must end on its own once no candidate
  // remains.
  Houses[H].aiPoliticsCp = 255;
  Houses[H].money = 999999;
  // Markets: every town full, so every castle's value is 0.
  for (CastleRecord& k : Castles) k.town = k.townMax;
  ReturnsWithin([] { computer::BuildMarketsForComputer(); }, "the market loop");
  // With every town full, no market is built and CP stays at 255.
  EXPECT_EQ(Houses[H].aiPoliticsCp, 255);
  // Irrigation: one province with room, which takes one corps; then no candidate is left.
  for (uint16_t k = 0; k < 6; ++k) Castles[k].ownerHouse = H;
  Provinces[0].kokuMax = 200;
  ReturnsWithin([] { computer::IrrigateForComputer(); }, "the irrigation loop");
  // One province irrigated, for 2 CP.
  EXPECT_EQ(Houses[H].aiPoliticsCp, 253);
  EXPECT_GT(Provinces[0].koku, 100);
  // Luring: a loyal leader who cannot be won; one attempt for each corps, though it costs no CP.
  for (uint16_t k = 0; k < 6; ++k) Castles[k].ownerHouse = NoHouse;
  Castles[2].ownerHouse = Castles[3].ownerHouse = H;
  Castles[5].ownerHouse = P;
  // Clears the Acted flags left by irrigation so H's corps may try again.
  for (uint16_t c : Houses[H].corpsList)
    if (c < CorpsCount) Corps[c].flags = 0;
  Generals[31].loyalty = 200;
  Houses[P].totalKoku = 60000;
  ReturnsWithin([this] { computer::PoachGeneralsForComputer(Ai()); }, "the luring loop");
  // Loyalty 200 holds, so general 31 stays in the player's corps.
  EXPECT_EQ(Generals[31].corps, PlayerCorps);
  const int lost = 200 - Generals[31].loyalty;
  EXPECT_TRUE(lost >= 7 && lost <= 14) << "one attempt by the one corps in reach (wit 7): " << lost;
}

}  // namespace
