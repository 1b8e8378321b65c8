// The computer house's politics turn on a small front: house 3 holds castles 30 and 31 of province 5
// and castle 36 of province 6, where house 4 holds castles 37 and 38 on the road 30-31-36-37-38.
// Each step is tried on its own, and the whole turn through the game object.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/game_app.h"
#include "support/tables_only.h"
#include "support/tiny_world.h"
#include "tests/support/operations_world.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace computer_politics_test {

using namespace operations_world;

constexpr uint16_t Fee = 3;  // MoveFee of rank 2

// operations_world's corps, of abilities 60 and morale 50.
void AddPoliticsCorps(uint8_t house, uint16_t corps, uint16_t castle, uint16_t first, int count, uint16_t soldiers) {
  AddCorps(house, corps, castle, first, count, soldiers);
  Corps[corps].morale = 50;
  for (int i = 0; i < count; ++i) {
    GeneralRecord& g = Generals[first + i];
    g.military = g.intellect = g.politics = 60;
  }
}

// Hands the castles to the house, leaving their band as it was.
void SetOwner(uint8_t house, std::initializer_list<uint16_t> castles) {
  for (uint16_t k : castles) Castles[k].ownerHouse = house;
}

void BuildPoliticsFront() {
  BuildTinyWorld(1565, 0);
  Game.soldierCap = 100;
  Game.eraStage = 1;
  Game.actingHouse = FrontHouse;
  for (ProvinceRecord& p : Provinces) {
    p.kokuMax = 200;
    p.troopQuality = 40;
    p.residents = 50;
  }
  Provinces[5].neighbours[0] = 6;
  Provinces[6].neighbours[0] = 5;
  for (uint16_t k = 30; k < 60; ++k) {
    Castles[k].level = Castles[k].terrain = 2;
    Castles[k].levelMax = 5;
    Castles[k].townMax = 10;
    Castles[k].provisions = 50;
  }
  SetOwner(FrontHouse, {30, 31, FrontCastle});
  SetOwner(FrontRival, {FrontTarget, 38});
  Link(30, 31, 5);
  Link(31, FrontCastle, 5);
  Link(FrontCastle, FrontTarget, 5);
  Link(FrontTarget, 38, 5);

  HouseRecord& h = Houses[FrontHouse];
  h.headGeneral = h.heirs[0] = 100;
  h.rank = 2;
  h.cp = 20;
  h.money = 5000;
  h.aiAggression = 70;
  h.attitude[FrontRival] = Houses[FrontRival].attitude[FrontHouse] = 50;
  std::fill(std::begin(h.aiHouses), std::end(h.aiHouses), NoHouse);
  std::fill(std::begin(h.aiTargets), std::end(h.aiTargets), NoProvince);
  const uint8_t goals[4] = {6, 5, 5, 5};
  std::copy(goals, goals + 4, h.aiProvinces);
  h.aiPoliticsCp = 5;
  h.aiCp = 2;
  h.aiMoney = 200;
  h.aiMoveCp = 3;
  h.aiMoveMoney = 300;
  AddPoliticsCorps(FrontHouse, 100, 30, 100, 2, 100);
  AddPoliticsCorps(FrontHouse, 101, 31, 102, 2, 100);
  AddPoliticsCorps(FrontHouse, 102, 31, 104, 2, 100);
  AddPoliticsCorps(FrontHouse, 103, 30, 106, 2, 100);
  Generals[100].status = 1;
  Generals[100].politics = 80;

  Houses[FrontRival].headGeneral = Houses[FrontRival].heirs[0] = 200;
  Houses[FrontRival].rank = 2;
  AddPoliticsCorps(FrontRival, 110, 38, 200, 1, 100);
  AddPoliticsCorps(FrontRival, FrontDefender, FrontTarget, 201, 1, 30);
  Generals[200].status = 1;
  RuntimeSrand(3);
}

// The first steps of the turn, which the moves read.
void PlanFront() {
  HouseKoku(FrontHouse);
  computer::MarkPoliticsTargets();
  computer::KeepVassalCorpsFlags();
  computer::ChooseGoalProvinces();
  computer::MarkReadyCorps();
}

std::vector<uint16_t> CorpsBoundFor(uint16_t castle) {
  std::vector<uint16_t> out;
  for (uint16_t c : Houses[FrontHouse].corpsList)
    if (c < CorpsCount && Corps[c].targetCastle == castle) out.push_back(c);
  return out;
}

// The steps of the turn read and write only the tables: they run on that world without the program.
class ComputerPoliticsTables : public TablesOnlyTest {
 protected:
  void SetUp() override { BuildPoliticsFront(); }
};

TEST_F(ComputerPoliticsTables, TargetsAreOtherCastlesTheHouseFeelsBelowItsAggressionFor) {
  // 32-35 are the independents' castles of province 5.
  AddPoliticsCorps(NoHouse, 400, 33, 300, 1, 10);
  Generals[300].status = 9;
  AddPoliticsCorps(NoHouse, 401, 34, 301, 1, 10);
  struct Case {
    int attitude;
    bool peace;
    uint8_t target, second, emptyIndependent, status9, plainIndependent;
  };
  const Case cases[] = {
      {69, false, 1, 1, 1, 0, 1},
      {70, false, 0, 0, 1, 0, 1},
      {10, true, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    Houses[FrontHouse].attitude[FrontRival] = static_cast<uint8_t>(c.attitude);
    Houses[FrontHouse].aiHouses[0] = c.peace ? FrontRival : NoHouse;
    computer::MarkPoliticsTargets();
    EXPECT_EQ(Castles[FrontTarget].aiMark, c.target) << c.attitude;
    EXPECT_EQ(Castles[38].aiMark, c.second) << c.attitude;
    // An ungarrisoned independents' castle is an ordinary one, no corps record is read for it.
    EXPECT_EQ(Castles[32].aiMark, c.emptyIndependent);
    EXPECT_EQ(Castles[33].aiMark, c.status9);
    EXPECT_EQ(Castles[34].aiMark, c.plainIndependent);
    EXPECT_EQ(Castles[30].aiMark, 0) << "never its own";
  }
}

TEST_F(ComputerPoliticsTables, TheProvinceNextToTheFrontBecomesTheGoalAndStanceTwoChoosesNone) {
  PlanFront();
  EXPECT_EQ(Houses[FrontHouse].aiTargets[0], 6);
  EXPECT_EQ(std::count(std::begin(Houses[FrontHouse].aiTargets), std::end(Houses[FrontHouse].aiTargets), NoProvince),
            4);

  Houses[FrontHouse].aiStance = 2;
  PlanFront();
  EXPECT_EQ(std::count(std::begin(Houses[FrontHouse].aiTargets), std::end(Houses[FrontHouse].aiTargets), NoProvince),
            5);
}

TEST_F(ComputerPoliticsTables, AProvinceWhoseCastlesWeighNothingStillGetsAValue) {
  for (uint16_t k = Provinces[6].firstCastle; k <= Provinces[6].lastCastle; ++k)
    Castles[k].level = Castles[k].terrain = 0;
  PlanFront();
  EXPECT_EQ(Houses[FrontHouse].aiTargets[0], 6);
}

TEST_F(ComputerPoliticsTables, WithNothingMarkedTheHouseSoursTowardItsSmallestNeighbourBothWays) {
  // A status-9 independents' castle on the border is neither a target nor a neighbour to quarrel with.
  AddPoliticsCorps(NoHouse, 400, 32, 300, 1, 10);
  Generals[300].status = 9;
  Link(30, 32, 5);
  struct Case {
    int stage, start, rivalKoku, after;
  };
  const Case cases[] = {
      {1, 80, 10, 70},    // smaller than the house: (5 - 0) x (1 + 1)
      {1, 80, 5000, 75},  // larger: (5 - 0) x 1
      {0, 80, 5000, 80},  // larger in stage 0: no change
      {2, 3, 10, 1},      // never below 1
  };
  for (const Case& c : cases) {
    Game.eraStage = static_cast<uint8_t>(c.stage);
    HouseRecord& h = Houses[FrontHouse];
    h.aiAggression = static_cast<uint8_t>(std::min(c.start, 61));
    h.attitude[FrontRival] = Houses[FrontRival].attitude[FrontHouse] = static_cast<uint8_t>(c.start);
    const uint8_t peace[3] = {7, FrontRival, 9};
    std::fill(std::begin(h.aiHouses), std::end(h.aiHouses), NoHouse);
    std::copy(peace, peace + 3, h.aiHouses);
    h.totalKoku = 100;
    Houses[FrontRival].totalKoku = static_cast<uint16_t>(c.rivalKoku);
    computer::MarkPoliticsTargets();
    computer::ChooseGoalProvinces();
    EXPECT_EQ(h.attitude[FrontRival], c.after) << c.stage << " " << c.start;
    EXPECT_EQ(Houses[FrontRival].attitude[FrontHouse], c.after) << c.stage << " " << c.start;
    EXPECT_EQ(std::vector<int>(h.aiHouses, h.aiHouses + 4), (std::vector<int>{7, 9, NoHouse, NoHouse}));
  }
}

TEST_F(ComputerPoliticsTables, ReadyCorpsAreToppedUpOnlyWhileEligibleCorpsAreLeft) {
  for (uint16_t g = 100; g < 108; ++g) Generals[g].soldiers = 40;  // too few to be ready by themselves
  Houses[FrontHouse].rank = 5;                                     // would want 13 ready corps of its 4
  computer::KeepVassalCorpsFlags();
  Houses[FrontHouse].totalKoku = 0;  // no soldier limit: the house is over it
  computer::MarkReadyCorps();
  for (uint16_t c = 100; c < 104; ++c) EXPECT_TRUE(Corps[c].flags & CorpsFlag::ReadyToMarch) << c;

  Houses[FrontHouse].totalKoku = 5000;
  computer::MarkReadyCorps();
  for (uint16_t c = 100; c < 104; ++c) EXPECT_FALSE(Corps[c].flags & CorpsFlag::ReadyToMarch) << c;
}

TEST_F(ComputerPoliticsTables, ACorpsWithoutMembersIsNeverReadyByItsFill) {
  Corps[103].members[0] = Corps[103].members[1] = NoGeneral;
  Houses[FrontHouse].totalKoku = 5000;  // far from its soldier limit, so no corps is made ready to fill up
  computer::KeepVassalCorpsFlags();
  computer::MarkReadyCorps();
  EXPECT_FALSE(Corps[103].flags & CorpsFlag::ReadyToMarch);
  EXPECT_TRUE(Corps[100].flags & CorpsFlag::ReadyToMarch);
}

// The defender's worth against the three best corps of house 3 (about 413 with their road fatigue):
// a cautious round needs 5 x 413 > 5 x defence, a bold one 5 x 413 > 3 x defence, the last always goes.
TEST_F(ComputerPoliticsTables, TheHomeGoalTriesBolderRoundsWhenTheCautiousOneSendsNothing) {
  struct Case {
    uint16_t defenderSoldiers;  // x 0.74 = the defence's worth
    uint8_t home;               // HouseRecord.aiProvinces[0]
    size_t sent;
  };
  const Case cases[] = {
      {300, 6, 3},   // the cautious round goes
      {700, 6, 3},   // only the bold round
      {2000, 6, 3},  // only the last round
      {700, 5, 0},   // not the home goal: only the cautious round
  };
  for (const Case& c : cases) {
    BuildPoliticsFront();
    Generals[201].soldiers = c.defenderSoldiers;
    Houses[FrontHouse].aiProvinces[0] = c.home;
    PlanFront();
    computer::MoveCorpsToFront();
    const std::vector<uint16_t> group = CorpsBoundFor(FrontTarget);
    EXPECT_EQ(group.size(), c.sent) << c.defenderSoldiers << " " << int(c.home);
    for (uint16_t g : group) EXPECT_EQ(Corps[g].castle, FrontCastle);
    if (c.sent == 0) continue;
    EXPECT_EQ(Houses[FrontHouse].cp, 20 - 3) << "one CP a corps moved";
    EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, 5000u - 3 * Fee);
    EXPECT_EQ(Castles[FrontCastle].actionFlag, 0) << "the staging castle is used once";
  }
}

TEST_F(ComputerPoliticsTables, ACorpsPickedForAGroupIsCountedOnce) {
  PlanFront();
  for (uint16_t c : {100, 102, 103}) Corps[c].flags &= ~CorpsFlag::ReadyToMarch;
  // Corps 101 alone is worth 140 with its road: less than the defence, but three times it would be more.
  Generals[201].soldiers = 270;
  Castles[FrontCastle].actionFlag = 1;
  EXPECT_EQ(computer::SendAttackGroup(FrontTarget, 0), 0);
  EXPECT_EQ(CorpsBoundFor(FrontTarget), std::vector<uint16_t>{});
  EXPECT_EQ(Corps[101].castle, 31);
  EXPECT_FALSE(Corps[101].flags & CorpsFlag::Assembling) << "a group that stays is released";

  Generals[201].soldiers = 150;
  Castles[FrontCastle].actionFlag = 1;
  EXPECT_EQ(computer::SendAttackGroup(FrontTarget, 0), 1);
  EXPECT_EQ(CorpsBoundFor(FrontTarget), std::vector<uint16_t>{101});
  EXPECT_EQ(Corps[101].castle, FrontCastle);
  EXPECT_EQ(Corps[101].fatigue, 5);
}

TEST_F(ComputerPoliticsTables, OneReadyCorpsWithoutGunsMovesToTheBestGunMarket) {
  // Province 7 sells guns at level 3; house 3 holds its castles 42 (road 5 from 30) and 43 (road 9).
  SetOwner(FrontHouse, {42, 43});
  Link(30, 42, 5);
  Link(30, 43, 9);
  Provinces[7].gunLevel = 3;
  PlanFront();
  const uint8_t cp = Houses[FrontHouse].cp;
  computer::MoveCorpsToGunProvince();
  std::vector<uint16_t> moved;
  for (uint16_t c = 100; c < 104; ++c)
    if (FindCastleProvince(Corps[c].castle) == 7) moved.push_back(c);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(Corps[moved[0]].castle, 42);
  EXPECT_TRUE(Corps[moved[0]].flags & CorpsFlag::Acted);
  EXPECT_EQ(Houses[FrontHouse].cp, cp - 1);
  EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, 5000u - Fee);

  BuildPoliticsFront();
  SetOwner(FrontHouse, {42});
  Link(30, 42, 5);
  Provinces[7].gunLevel = 3;
  Generals[100].politics = 70;  // 7 + 5 is not above the level's 7 CP + 5
  PlanFront();
  computer::MoveCorpsToGunProvince();
  for (uint16_t c = 100; c < 104; ++c) EXPECT_NE(FindCastleProvince(Corps[c].castle), 7) << c;
}

TEST_F(ComputerPoliticsTables, OneCorpsOutsideTheRichProvincesMovesToTheRichest) {
  // Province 8 (castle 48) is rich; province 9 (castle 54) is built up and stocked, so it is no goal.
  SetOwner(FrontHouse, {48, 54});
  Link(54, 48, 5);
  Provinces[8].kokuMax = 900;
  Castles[54].level = Castles[54].levelMax = 5;
  Castles[54].provisions = 90;
  AddPoliticsCorps(FrontHouse, 104, 54, 120, 1, 50);
  AddPoliticsCorps(FrontHouse, 105, 54, 121, 1, 50);
  Generals[121].politics = 90;
  HouseKoku(FrontHouse);
  computer::MarkPoliticsTargets();
  computer::KeepVassalCorpsFlags();
  computer::MoveCorpsToRichProvinces();
  EXPECT_EQ(Corps[105].castle, 48) << "the better administrator goes";
  EXPECT_EQ(Corps[104].castle, 54);
  for (uint16_t c = 100; c < 104; ++c) EXPECT_EQ(FindCastleProvince(Corps[c].castle), 5) << "they stand in a rich one";
  EXPECT_EQ(Houses[FrontHouse].aiPoliticsCp, 4);
  EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, 5000u - Fee);
}

TEST_F(ComputerPoliticsTables, OnlyTheCorpsKeptBackFromTheEnvoysMoveAsStrongCorps) {
  PlanFront();
  computer::MoveCorpsToFront();
  const std::vector<uint16_t> group = CorpsBoundFor(FrontTarget);
  ASSERT_EQ(group.size(), 3u);
  computer::SendComputerEnvoys();
  for (uint16_t g : group) EXPECT_FALSE(Corps[g].flags & CorpsFlag::Assembling) << "a corps with a target is an envoy";
  uint16_t kept = NoCorps;
  for (uint16_t c = 100; c < 104; ++c)
    if (std::find(group.begin(), group.end(), c) == group.end()) kept = c;
  EXPECT_TRUE(Corps[kept].flags & CorpsFlag::Assembling);
  // The group has marched (acted) but must stay in its staging castle.
  for (uint16_t g : group) Corps[g].flags &= ~CorpsFlag::Acted;
  const uint16_t from = Corps[kept].castle;
  Castles[from == 30 ? 31 : 30].townMax = 20;  // more room than in its own castle
  computer::MoveStrongCorps();
  for (uint16_t g : group) EXPECT_EQ(Corps[g].castle, FrontCastle);
  EXPECT_NE(Corps[kept].castle, from);
  EXPECT_EQ(FindCastleProvince(Corps[kept].castle), 5) << "where it is the best corps";
}

// Corps 103 (castle 30) is kept back from the envoys and the ablest corps of province 5, whose
// castles 30 and 31 are the house's; province 6 is worth nothing.
TEST_F(ComputerPoliticsTables, AStrongCorpsGoesToTheRoomiestTownOfItsBestProvinceItsOwnCastleIncluded) {
  struct Case {
    const char* name;
    uint8_t room31;  // castle 30 has room for 10
    uint16_t castle;
  };
  const Case cases[] = {
      {"its own town has the most room: it stays and pays nothing", 5, 30},
      {"its own ties with another: the lower id, its own", 10, 30},
      {"another town has more room: it marches there", 20, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildPoliticsFront();
    Provinces[5].koku = 600;
    Provinces[6].koku = 0;
    Castles[31].townMax = c.room31;
    Generals[106].military = Generals[106].intellect = 90;
    computer::MarkPoliticsTargets();
    Corps[103].flags = CorpsFlag::Assembling;
    computer::MoveStrongCorps();
    const bool moved = c.castle != 30;
    EXPECT_EQ(Corps[103].castle, c.castle);
    EXPECT_TRUE(Corps[103].flags & CorpsFlag::Acted);
    EXPECT_EQ(Houses[FrontHouse].aiPoliticsCp, moved ? 4 : 5);
    EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, moved ? 5000u - Fee : 5000u);
    EXPECT_EQ(Corps[103].fatigue, moved ? 5 : 0);
    EXPECT_EQ(Castles[30].garrison[1], moved ? NoCorps : 103) << "a corps that stays keeps its slot";
  }
}

// The goal province 8: the rally castle 48 and castle 49 of the house, both next to the rival's
// castle 50, so a corps from afar may end its move there only within 50. Corps 104 stands in castle
// 42 of province 7, 65 from the rally; castle 43 lies 10 behind it.
TEST_F(ComputerPoliticsTables, AReadyCorpsGoesToTheCastleNearestTheRallyItsOwnCastleIncluded) {
  struct Case {
    const char* name;
    bool full;    // castle 42 holds three corps
    bool nearer;  // castle 44, 10 from 42, lies 60 from the rally
    uint16_t castle;
  };
  const Case cases[] = {
      {"its own castle is the nearest: it stays and pays nothing", false, false, 42},
      {"a full castle of its own still holds it", true, false, 42},
      {"a castle nearer the rally: it marches there", false, true, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildPoliticsFront();
    SetOwner(FrontHouse, {42, 43, 44, 48, 49});
    SetOwner(FrontRival, {50});
    Link(48, 49, 10);
    Link(49, 42, 55);
    Link(48, 50, 5);
    Link(49, 50, 5);
    Link(42, 43, 10);
    if (c.nearer) {
      Link(42, 44, 10);
      Link(44, 48, 60);
    }
    AddPoliticsCorps(FrontHouse, 104, 42, 120, 1, 50);
    if (c.full) {
      AddPoliticsCorps(FrontHouse, 105, 42, 121, 1, 50);
      AddPoliticsCorps(FrontHouse, 106, 42, 122, 1, 50);
    }
    computer::MarkPoliticsTargets();
    ASSERT_NE(Castles[50].aiMark, 0) << "the rival's castle is a target";
    Houses[FrontHouse].aiTargets[0] = 8;
    Corps[104].flags = CorpsFlag::ReadyToMarch;
    computer::MoveCorpsIntoTarget();
    const bool moved = c.castle != 42;
    EXPECT_EQ(Corps[104].castle, c.castle);
    EXPECT_TRUE(Corps[104].flags & CorpsFlag::Acted);
    EXPECT_EQ(Houses[FrontHouse].cp, moved ? 19 : 20);
    EXPECT_EQ(uint32_t{Houses[FrontHouse].money}, moved ? 5000u - Fee : 5000u);
    EXPECT_EQ(Corps[104].fatigue, moved ? 10 : 0);
    EXPECT_EQ(Castles[42].garrison[0], moved ? NoCorps : 104) << "a corps that stays keeps its slot";
  }
}

class ComputerPoliticsTurn : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildPoliticsFront();
  }
};

TEST_F(ComputerPoliticsTurn, SpendsAndReturnsItsEnvelopesAndSendsOneGroupOfThree) {
  computer::ThinkPolitics(Client());
  const HouseRecord& h = Houses[FrontHouse];
  EXPECT_EQ(h.aiPoliticsCp + h.aiMoveCp + h.aiCp + h.aiOpsCp, 0);
  EXPECT_EQ(uint32_t{h.aiMoney + h.aiMoveMoney + h.aiOpsMoney}, 0u);
  for (uint16_t c = 100; c < 104; ++c) EXPECT_FALSE(Corps[c].flags & CorpsFlag::Acted) << c;
  const std::vector<uint16_t> group = CorpsBoundFor(FrontTarget);
  EXPECT_EQ(group.size(), 3u);
  for (uint16_t g : group) EXPECT_EQ(Corps[g].castle, FrontCastle);
  EXPECT_EQ(CountCastleCorps(FrontCastle), 3);
  EXPECT_EQ(Houses[FrontHouse].aiTargets[0], 6);
}

TEST_F(ComputerPoliticsTurn, InStanceTwoNoGoalsNoTargetsAndTheCapsHold) {
  HouseRecord& h = Houses[FrontHouse];
  h.aiStance = 2;
  h.cp = 250;
  h.aiPoliticsCp = 10;
  h.money = 999990;
  h.aiOpsMoney = 100;
  computer::ThinkPolitics(Client());
  EXPECT_EQ(std::count(std::begin(h.aiTargets), std::end(h.aiTargets), NoProvince), 5);
  EXPECT_EQ(CorpsBoundFor(FrontTarget), std::vector<uint16_t>{});
  for (uint16_t c = 100; c < 104; ++c) EXPECT_EQ(Corps[c].targetCastle, NoCastle) << c;
  EXPECT_EQ(h.cp, 255) << "the CP byte stops at its top";
  EXPECT_LE(uint32_t{h.money}, 999999u);
  EXPECT_GT(uint32_t{h.money}, 999000u);
}

TEST_F(ComputerPoliticsTurn, AHouseWithoutAHeadCorpsDoesNothing) {
  Generals[100].corps = NoCorps;
  computer::ThinkPolitics(Client());
  EXPECT_EQ(Houses[FrontHouse].aiPoliticsCp, 5);
  EXPECT_EQ(CorpsBoundFor(FrontTarget), std::vector<uint16_t>{});
}

}  // namespace computer_politics_test
}  // namespace
