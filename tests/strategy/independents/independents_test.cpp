// The independents' phase on province 5 (castles 30-35). Band 0 holds castles 30 and 33, band 1
// castle 32; castle 31 is house 1's, next to 30 and 33. Each step is tried on its own, the phase's
// head through the main script's row.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "strategy/independents/independents_rules.h"
#include "strategy/independents/independents_targets.h"
#include "support/game_app.h"
#include "support/tables_only.h"
#include "support/tiny_world.h"
#include "tests/support/operations_world.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace independents_test {

using namespace operations_world;

constexpr uint8_t BandsProvince = 5;
constexpr uint16_t Home = 30;
constexpr uint16_t HouseCastle = 31;
constexpr uint16_t OtherBand = 32;
constexpr uint16_t Outpost = 33;

void Band(uint8_t band, std::initializer_list<uint16_t> castles) {
  for (uint16_t k : castles) {
    Castles[k].ownerHouse = Independents;
    Castles[k].indepBand = band;
  }
}

void BuildProvince(uint8_t season = 2) {
  BuildTinyWorld(1590, season);
  Game.soldierCap = 300;
  Game.difficulty = 0;
  for (uint16_t k = 30; k < 36; ++k) {
    Castles[k].level = Castles[k].terrain = 5;
    Castles[k].levelMax = 20;
    Castles[k].provisions = 40;
  }
  Own(1, {HouseCastle});
  Band(0, {Home, Outpost});
  Band(1, {OtherBand, 34, 35});
  Link(Home, HouseCastle, 5);
  Link(Home, OtherBand, 5);
  Link(Home, Outpost, 5);
  Link(Outpost, HouseCastle, 5);
  Provinces[BandsProvince].mark = 1;
  Provinces[BandsProvince].koku = 670;
  RuntimeSrand(7);
}

int GeneralsInService() {
  int n = 0;
  for (const GeneralRecord& g : Generals) n += g.corps != NoCorps;
  return n;
}

bool Packed(uint16_t castle) {
  const uint16_t* g = Castles[castle].garrison;
  return !(g[0] == NoCorps && g[1] != NoCorps) && !(g[1] == NoCorps && g[2] != NoCorps);
}

class IndependentBands : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildProvince();
  }
};

// The rules that read and write only the tables, on the same world and without the program.
class IndependentBandsTables : public TablesOnlyTest {
 protected:
  void SetUp() override { BuildProvince(); }
};

TEST_F(IndependentBands, TheHeadMarksWhereTheyMayAttackBySeasonAndDifficulty) {
  struct Case {
    uint8_t season, difficulty, mark;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 1}, {2, 0, 1}, {3, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "season " << int(c.season) << ", difficulty " << int(c.difficulty));
    BuildProvince(c.season);
    Game.difficulty = c.difficulty;
    Game.flowGame = 1;
    Castles[Home].actionCount = Castles[Home].routeCost = 1;
    Own(1, {5});  // province 0: castles 0 and 1 of six left to the independents
    Client().Sequencer().JumpTo(0x08000000);
    Client().Sequencer().Next();
    Client().IndependentsPhase();
    EXPECT_EQ(Game.phase, 5);
    for (const ProvinceRecord& p : Provinces) ASSERT_EQ(p.mark, c.mark);
    EXPECT_EQ(Castles[Home].actionCount + Castles[Home].routeCost, 0);
  }
  // BandsProvince 5 is the independents' but for castle 31; province 0 is a third theirs.
  EXPECT_EQ(Provinces[BandsProvince].indepFlag, 0);
  EXPECT_EQ(Provinces[0].indepFlag, 1);
  EXPECT_EQ(Provinces[10].indepFlag, 1) << "wholly theirs";
}

TEST_F(IndependentBands, AGarrisonUnder150SoldiersNeverTakesATarget) {
  for (uint16_t soldiers : {149, 150}) {
    BuildProvince();
    AddCorps(NoHouse, 320, Home, 500, 1, soldiers);
    AddCorps(1, 70, HouseCastle, 40, 1, 10);
    Client().ChooseIndependentTarget(320);
    EXPECT_EQ(Corps[320].targetCastle, soldiers < 150 ? NoCastle : HouseCastle) << soldiers;
    EXPECT_EQ(Corps[320].flags & CorpsFlag::Acted, soldiers < 150 ? 0 : CorpsFlag::Acted);
  }
}

TEST_F(IndependentBands, AnotherBandWeighsHalfAsMuchAgainForACorpsAlone) {
  AddCorps(NoHouse, 320, Home, 500, 1, 300);
  AddCorps(1, 70, HouseCastle, 40, 1, 120);
  AddCorps(NoHouse, 330, OtherBand, 510, 1, 190);  // 285 when weighed
  Client().ChooseIndependentTarget(320);
  EXPECT_EQ(Corps[320].targetCastle, OtherBand);
  Generals[510].soldiers = 210;  // 315: no longer weaker than the 300 of castle 30
  Client().ChooseIndependentTarget(320);
  EXPECT_EQ(Corps[320].targetCastle, HouseCastle);
}

TEST_F(IndependentBands, AStatus9CastleMakesNoNeighbourAttackableAndAnEmptyFirstSlotIsNoStatus9) {
  AddCorps(NoHouse, 321, Outpost, 520, 1, 300);
  Castles[Outpost].links[1] = NoLink;  // 33 reaches 31 only through castle 30
  Castles[HouseCastle].links[1] = NoLink;
  AddCorps(1, 70, HouseCastle, 40, 1, 10);
  MarkReachableCastles(Outpost, ReachMode::Band);
  EXPECT_EQ(Castles[HouseCastle].actionFlag, Reach::Attackable) << "through the ungarrisoned castle 30";

  AddCorps(NoHouse, 320, Home, 500, 1, 300);
  Generals[500].status = 9;
  MarkReachableCastles(Outpost, ReachMode::Band);
  EXPECT_EQ(Castles[Home].actionFlag, Reach::Reached);
  EXPECT_EQ(Castles[HouseCastle].actionFlag, Reach::InProvince);
  Client().ChooseIndependentTarget(321);
  EXPECT_EQ(Corps[321].targetCastle, NoCastle);

  // The status-9 corps itself grows but never chooses.
  Provinces[BandsProvince].indepFlag = 0;
  Client().GrowIndependentCorps(320);
  EXPECT_EQ(Corps[320].targetCastle, NoCastle);
  EXPECT_EQ(Corps[320].flags, 0);
  Provinces[BandsProvince].indepFlag = 1;
  Client().GrowIndependentCorps(320);
  EXPECT_EQ(Corps[320].flags, 0) << "no joint candidate either";
}

// A corps of theirs that stands in no castle reaches nothing, holds nothing and has no one to regroup.
TEST_F(IndependentBandsTables, FromNoCastleNothingIsReachedOrRegrouped) {
  for (CastleRecord& castle : Castles) castle.actionFlag = Reach::Reached;
  MarkReachableCastles(NoCastle, ReachMode::Band);
  for (uint16_t c = 0; c < CastleCount; ++c) ASSERT_EQ(Castles[c].actionFlag, Reach::Outside) << c;
  EXPECT_FALSE(HeldByStatusNine(NoCastle));
  const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(Corps),
                                    reinterpret_cast<const uint8_t*>(Corps) + sizeof Corps);
  RegroupCastleCorps(NoCastle);
  RegroupSpecialCastleCorps(NoCastle);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), reinterpret_cast<const uint8_t*>(Corps)));
}

TEST_F(IndependentBands, GrowthRecruitsOnceAPhaseUpTo500AndTheCastleRisesOnce) {
  // 670 koku in 1590 could feed 536: as a loop the recruiting never reached that bound.
  AddCorps(NoHouse, 320, Home, 500, 3, 300);
  Generals[501].soldiers = 495;
  Generals[502].status = 2;
  Generals[502].soldiers = 490;
  Provinces[BandsProvince].gunLevel = 3;
  Provinces[BandsProvince].indepFlag = 1;
  Castles[Home].provisions = 98;
  Watchdog watchdog("the growth of a band that cannot reach its bound");
  Client().GrowIndependentCorps(320);
  EXPECT_EQ(Generals[500].soldiers, 310);
  EXPECT_EQ(Generals[501].soldiers, 500);
  EXPECT_EQ(Generals[502].soldiers, 500) << "a special leader's 20 stop at 500 too";
  EXPECT_EQ(Generals[500].guns, 1) << "gun level 3 arms an unarmed ordinary general";
  EXPECT_EQ(Generals[502].guns, 1) << "and lets a special one's guns grow";
  EXPECT_EQ(Castles[Home].level, 6);
  EXPECT_EQ(Castles[Home].provisions, 100);
  EXPECT_EQ(Corps[320].flags, CorpsFlag::Assembling) << "a joint candidate";

  Client().GrowIndependentCorps(320);
  EXPECT_EQ(Generals[500].soldiers, 320);
  EXPECT_EQ(Generals[501].soldiers, 500);
  EXPECT_EQ(Castles[Home].level, 6) << "once a phase";
  EXPECT_EQ(Castles[Home].provisions, 100);
}

TEST_F(IndependentBands, ACorpsAloneMovesOnlyIntoAFreeThirdSlotNextToItsTarget) {
  struct Case {
    const char* name;
    bool full, homeLinked;
    uint16_t castle, target;
  };
  const Case cases[] = {
      {"into the castle next to the target", false, false, Outpost, HouseCastle},
      {"the castle is full: it stays without a target", true, false, Home, NoCastle},
      {"full, but its own castle is next to the target", true, true, Home, HouseCastle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildProvince();
    if (!c.homeLinked) {
      Castles[Home].links[0] = NoLink;  // no road 30-31
      std::swap(Castles[Home].links[0], Castles[Home].links[2]);
      Castles[HouseCastle].links[0] = Castles[HouseCastle].links[1], Castles[HouseCastle].links[1] = NoLink;
    }
    AddCorps(NoHouse, 320, Home, 500, 1, 300);
    AddCorps(1, 70, HouseCastle, 40, 1, 10);
    if (c.full)
      for (uint16_t k = 0; k < 3; ++k) AddCorps(NoHouse, static_cast<uint16_t>(321 + k), Outpost, 520 + k, 1, 1);
    const int serving = GeneralsInService();
    Client().ChooseIndependentTarget(320);
    EXPECT_EQ(Corps[320].castle, c.castle);
    EXPECT_EQ(Corps[320].targetCastle, c.target);
    EXPECT_TRUE(Packed(Home) && Packed(Outpost));
    EXPECT_EQ(GeneralsInService(), serving);
  }
}

// Castle 34, house 1's and next to castle 30, stands empty with the weakest works; castle 31 holds
// twice the 200 of castle 30, beyond any bold draw.
TEST_F(IndependentBands, AGarrisonTooStrongForABoldDrawLeavesNoTargetNotAnEmptyCastle) {
  struct Case {
    const char* name;
    uint16_t held;  // soldiers in castle 31
    uint16_t target;
  };
  const Case cases[] = {
      {"a garrison beyond the bold draw: no target", 400, NoCastle},
      {"no garrison to attack: the empty castle with the weakest works", 0, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildProvince();
    Own(1, {34});
    Link(Home, 34, 5);
    Castles[34].level = 1;
    AddCorps(NoHouse, 320, Home, 500, 1, 200);
    AddCorps(1, 70, HouseCastle, 40, 1, c.held);
    Client().ChooseIndependentTarget(320);
    EXPECT_EQ(Corps[320].targetCastle, c.target) << "a corps alone";
    EXPECT_EQ(Corps[320].castle, Home) << "castle 30 is the one next to castle 34";
    MarkReachableCastles(Home, ReachMode::AllIndependents);
    EXPECT_EQ(ChooseReachableTarget(BandsProvince, 200, false), c.target) << "a joint group";
  }
}

// Castles 30, 32, 33 and 34 are the independents' of a province that acts together; castle 31 of
// house 1 is next to 30 and 33, castle 34 (33's neighbour) is the last reached castle next to it.
class JointOperations : public IndependentBands {
 protected:
  void SetUp() override {
    IndependentBands::SetUp();
    BuildJointProvince();
  }
  static void BuildJointProvince() {
    BuildProvince();
    Provinces[BandsProvince].indepFlag = 1;
    Link(Outpost, 34, 5);
    Link(34, HouseCastle, 5);
  }
};

TEST_F(JointOperations, AGroupStandsInOneStagingCastleNextToItsTargetReDealtBySoldiers) {
  AddCorps(NoHouse, 320, Home, 500, 2, 200);
  Generals[501].soldiers = 50;
  AddCorps(NoHouse, 321, OtherBand, 510, 1, 150);
  AddCorps(NoHouse, 322, Outpost, 520, 2, 100);
  Generals[521].soldiers = 10;
  Corps[322].morale = 40;
  AddCorps(NoHouse, 326, 34, 530, 1, 5);  // swapped out to castle 30, then gathers alone
  AddCorps(NoHouse, 325, 34, 540, 1, 5);  // status 9: swapped out to castle 32, never planned
  Generals[540].status = 9;
  AddCorps(1, 70, HouseCastle, 40, 1, 400);
  Castles[Outpost].level = 1;  // the weakest works: where a group without a target gathers
  const int serving = GeneralsInService();

  {
    Watchdog watchdog("a joint operation");
    Client().PlanIndependentJointOperation(320);
  }

  const uint16_t* staged = Castles[34].garrison;
  EXPECT_EQ(staged[0], 320);
  EXPECT_EQ(staged[1], 321);
  EXPECT_EQ(staged[2], NoCorps) << "corps 322 was left without generals";
  const uint16_t strongest[4] = {500, 510, 520, 501};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Corps[320].members[i], strongest[i]);
  EXPECT_EQ(Corps[321].members[0], 521);
  EXPECT_EQ(Corps[321].members[1], NoGeneral);
  EXPECT_EQ(Generals[521].corps, 321);
  // 10 soldiers from corps 322 (morale 40): its morale.
  EXPECT_EQ(Corps[321].morale, 40);
  // 200 + 50 at 80, 150 at 80, 100 at 40: (330 x 80 + 100 x 40) / 500 = 60.
  EXPECT_EQ(Corps[320].morale, (400 * 80 + 100 * 40) / 500);
  for (uint16_t c : {uint16_t{320}, uint16_t{321}}) {
    EXPECT_EQ(Corps[c].targetCastle, HouseCastle);
    EXPECT_EQ(Corps[c].flags, CorpsFlag::Acted);
  }
  EXPECT_EQ(Corps[322].members[0], NoGeneral);
  EXPECT_EQ(Corps[322].castle, NoCastle);
  EXPECT_EQ(Corps[325].castle, OtherBand);
  EXPECT_EQ(Corps[325].targetCastle, NoCastle);
  EXPECT_EQ(Corps[326].castle, Outpost) << "the last group, too weak, gathers";
  EXPECT_EQ(Corps[326].targetCastle, NoCastle);
  for (uint16_t k = 30; k < 36; ++k) EXPECT_TRUE(Packed(k)) << k;
  EXPECT_EQ(GeneralsInService(), serving);
}

TEST_F(JointOperations, AGroupUnder150SoldiersTakesNoTargetEvenAnEmptyCastle) {
  Castles[HouseCastle].level = 1;
  for (uint16_t soldiers : {40, 0}) {
    SCOPED_TRACE(soldiers);
    BuildProvince();
    Provinces[BandsProvince].indepFlag = 1;
    AddCorps(NoHouse, 320, Home, 500, 1, soldiers);
    AddCorps(NoHouse, 321, Home, 510, 1, soldiers);
    AddCorps(NoHouse, 322, Outpost, 520, 1, soldiers);
    Castles[Outpost].level = 1;
    Watchdog watchdog("a joint operation of a weak group");
    Client().PlanIndependentJointOperation(320);
    for (uint16_t c = 320; c <= 322; ++c) {
      if (Corps[c].members[0] == NoGeneral) continue;
      EXPECT_EQ(Corps[c].targetCastle, NoCastle) << c;
      EXPECT_EQ(Corps[c].castle, Outpost) << c;
    }
  }
}

// The map's colour codes of a province the independents' phase works on, and drawn plain again.
constexpr int ProvinceHighlighted = 3;
constexpr int ProvinceDrawnPlain = 4;

// The colour code of the last queued drawing of the province; -1 when none is queued.
int LastQueuedProvinceCode(const TGxMDIClient& client, uint8_t province) {
  int code = -1;
  for (const Event* e = client.Events().Head(); e; e = e->next)
    if (const auto* drawn = dynamic_cast<const KuniEvent*>(e); drawn && drawn->province == province) code = drawn->code;
  return code;
}

// Castle 34 is a stronghold: its first corps 325 is led by the status-9 general 540, its second, 327,
// by the status-9 general 550, the strongest man around. Corps 320, led by a special general, is
// strong enough to attack castle 31 or weak enough to gather; castle 34, the last next to castle 31,
// also has the weakest works.
TEST_F(JointOperations, AStrongholdsCastleIsNeitherStagingNorGatheringCastle) {
  struct Case {
    const char* name;
    uint16_t soldiers;
    uint16_t target;
  };
  const Case cases[] = {
      {"staging against castle 31", 300, HouseCastle},
      {"gathering", 100, NoCastle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildJointProvince();
    AddCorps(NoHouse, 320, Home, 500, 1, c.soldiers);
    Generals[500].status = 2;
    AddCorps(NoHouse, 325, 34, 540, 1, 50);
    AddCorps(NoHouse, 327, 34, 550, 1, 400);
    Generals[540].status = Generals[550].status = 9;
    AddCorps(1, 70, HouseCastle, 40, 1, 10);
    Castles[34].level = 1;
    Castles[Outpost].level = 2;
    Client().PlanIndependentJointOperation(320);
    EXPECT_EQ(Corps[320].castle, Outpost);
    EXPECT_EQ(Corps[320].targetCastle, c.target);
    EXPECT_EQ(Corps[320].members[0], 500);
    EXPECT_EQ(Corps[320].members[1], NoGeneral);
    EXPECT_EQ(Castles[34].garrison[0], 325);
    EXPECT_EQ(Castles[34].garrison[1], 327);
    EXPECT_EQ(Corps[327].members[0], 550) << "the stronghold keeps its generals";
    for (uint16_t k = 320; k < 330; ++k)
      EXPECT_EQ(Corps[k].targetCastle != NoCastle, k == 320 && c.target != NoCastle) << k;
  }
}

// A group that finds no castle to stage in stops the planning, and the corps not yet grouped drop
// out of it; a group that finds nowhere to gather ends it where it stands.
TEST_F(JointOperations, PlanningStoppedForWantOfAStagingCastleDropsTheRestButForWantOfAGatheringCastleKeepsThem) {
  {
    SCOPED_TRACE("no staging castle");
    // Castles 32 and 35, house 1's, are next to castle 34 alone: the first group stages there
    // against castle 35, the stronger, and the second, against castle 32, finds castle 34 used.
    Own(1, {OtherBand, 35});
    Castles[Home].links[1] = Castles[OtherBand].links[0] = NoLink;  // no road 30-32
    Link(34, OtherBand, 5);
    Link(34, 35, 5);
    AddCorps(1, 70, OtherBand, 40, 1, 250);
    AddCorps(1, 71, 35, 41, 1, 500);
    for (uint16_t k = 0; k < 3; ++k) AddCorps(NoHouse, static_cast<uint16_t>(320 + k), Home, 500 + k, 1, 300);
    for (uint16_t k = 0; k < 3; ++k) AddCorps(NoHouse, static_cast<uint16_t>(323 + k), Outpost, 510 + k, 1, 100);
    AddCorps(NoHouse, 326, 34, 520, 1, 50);
    for (uint16_t k = 320; k <= 326; ++k) Corps[k].flags = CorpsFlag::Assembling;
    Client().PlanIndependentJointOperation(320);
    // Re-dealt, the three men of the first group lead one corps.
    EXPECT_EQ(Corps[320].castle, 34);
    EXPECT_EQ(Corps[320].targetCastle, 35);
    EXPECT_EQ(Corps[320].flags, CorpsFlag::Acted);
    for (uint16_t k = 323; k <= 326; ++k) {
      EXPECT_EQ(Corps[k].flags, 0) << k;
      EXPECT_EQ(Corps[k].targetCastle, NoCastle) << k;
    }
    EXPECT_EQ(LastQueuedProvinceCode(Client(), BandsProvince), ProvinceDrawnPlain);
  }
  while (Client().Events().IsPending()) Client().Events().Pop();
  {
    SCOPED_TRACE("no gathering castle");
    // The stronghold at castle 33 also holds corps 323 of an ordinary leader, and castle 32 is house
    // 1's: the weak group of castle 30 gathers at home, and corps 323 has nowhere to go.
    BuildProvince();
    Provinces[BandsProvince].indepFlag = 1;
    Own(1, {OtherBand});
    AddCorps(NoHouse, 330, Outpost, 540, 1, 10);
    Generals[540].status = 9;
    for (uint16_t k = 0; k < 3; ++k) AddCorps(NoHouse, static_cast<uint16_t>(320 + k), Home, 500 + k, 1, 40);
    AddCorps(NoHouse, 323, Outpost, 510, 1, 30);
    for (uint16_t k = 320; k <= 323; ++k) Corps[k].flags = CorpsFlag::Assembling;
    Client().PlanIndependentJointOperation(320);
    EXPECT_EQ(Corps[320].flags, CorpsFlag::Acted) << "the group, re-dealt into one corps";
    EXPECT_EQ(Corps[323].flags, CorpsFlag::Assembling) << "still a candidate";
    EXPECT_EQ(Corps[323].castle, Outpost);
    EXPECT_EQ(Castles[Outpost].garrison[0], 330);
    EXPECT_EQ(LastQueuedProvinceCode(Client(), BandsProvince), ProvinceHighlighted) << "left highlighted";
  }
}

}  // namespace independents_test
}  // namespace
