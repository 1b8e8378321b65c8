// The season update step by step on tiny worlds (and the rules of land on the whole country): the date and era, guns,
// growth, ranks, the purse, command points, attitudes, followers, training, the turn order and settling vassals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "strategy/season/season_update.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/tables_only.h"
#include "support/tiny_world.h"

namespace {

// The world of the season's steps.
void SeasonStepWorld() {
  BuildTinyWorld(1560, 0);
  RuntimeSrand(7);
}

// Gives the house every castle of the province.
void HoldWholeProvince(uint8_t house, uint8_t province) {
  for (int c = Provinces[province].firstCastle; c <= Provinces[province].lastCastle; ++c) Castles[c].ownerHouse = house;
}

class SeasonStep : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    Reset();
  }
  // The world of the fixture afresh.
  virtual void Reset() { SeasonStepWorld(); }
  // Plays the queued display events and returns the texts they showed, in order.
  std::vector<std::string> News() {
    std::vector<std::string> texts;
    std::string last;
    LastMessage.text[0] = '\0';
    while (Client().Events().IsPending()) {
      Client().Events().Tick();
      const std::string shown = LastMessage.text;
      if (shown != last && !shown.empty()) texts.push_back(shown);
      last = shown;
    }
    return texts;
  }
};

// The steps that read and write only the tables, on the same world and without the program.
class SeasonStepTables : public TablesOnlyTest {
 protected:
  void SetUp() override { SeasonStepWorld(); }
};

TEST_F(SeasonStep, TheDateAdvancesAndTheEraChangesOnlyAtItsExactChangePoint) {
  struct Case {
    uint16_t year;
    uint8_t season, era, eraYear;
    uint16_t newYear;
    uint8_t newSeason, newEra, newEraYear;
    std::vector<std::string> news;
  };
  const Case cases[] = {
      {1560, 0, 7, 3, 1560, 1, 7, 3, {"１５６０年夏になりました"}},
      {1560, 3, 7, 3, 1561, 0, 7, 4, {"１５６１年春になりました"}},
      {1570, 0, 7, 13, 1570, 1, 8, 1, {"１５７０年夏になりました", "年号が変わり、［元亀］になりました"}},
      {1554, 3, 5, 23, 1555, 0, 5, 24, {"１５５５年春になりました"}},  // 天文 ends in winter 1555
      {1555, 2, 5, 24, 1555, 3, 6, 1, {"１５５５年冬になりました", "年号が変わり、［弘治］になりました"}},
      // Loaded past a change point: the era stays as it is.
      {1571, 0, 7, 14, 1571, 1, 7, 14, {"１５７１年夏になりました"}},
      {1700, 0, 15, 50, 1700, 1, 15, 50, {"１７００年夏になりました"}},  // the last era never ends
  };
  for (const Case& c : cases) {
    Game.year = c.year;
    Game.season = c.season;
    Game.era = c.era;
    Game.eraYear = c.eraYear;
    season::AdvanceSeason(Client());
    EXPECT_EQ(Game.year, c.newYear) << c.year << " " << int(c.season);
    EXPECT_EQ(Game.season, c.newSeason) << c.year << " " << int(c.season);
    EXPECT_EQ(Game.era, c.newEra) << c.year << " " << int(c.season);
    EXPECT_EQ(Game.eraYear, c.newEraYear) << c.year << " " << int(c.season);
    EXPECT_EQ(News(), c.news) << c.year << " " << int(c.season);
  }
}

TEST_F(SeasonStepTables, TheSoldierCapRisesFrom1541UntilItReaches500) {
  const std::pair<uint16_t, uint16_t> cases[] = {{1500, 100}, {1540, 100}, {1541, 105}, {1600, 400},
                                                 {1619, 495}, {1620, 500}, {1700, 500}};
  for (const auto& [year, cap] : cases) {
    Game.year = year;
    season::UpdateSoldierCapAndGunLevels();
    EXPECT_EQ(Game.soldierCap, cap) << year;
  }
}

TEST_F(SeasonStepTables, GunsArriveOnlyWithTheSpringStartsAndRiseByChanceAfter) {
  struct Case {
    uint16_t year;
    uint8_t season, region, province, level;
    uint8_t lowest, highest;  // of the level after the step
  };
  const Case cases[] = {
      {1550, 0, 5, 31, 0, 1, 2},    // 近畿 in spring 1550
      {1550, 1, 5, 31, 0, 0, 0},    // not in summer
      {1551, 0, 5, 31, 0, 0, 0},    // only in its year
      {1555, 0, 8, 55, 0, 1, 2},    // 四国
      {1560, 0, 4, 25, 0, 1, 2},    // 北陸
      {1565, 0, 0, 2, 0, 1, 2},     // 東北
      {1565, 0, 9, 60, 0, 0, 0},    // 九州 never gets a start
      {1568, 0, 7, 37, 9, 12, 12},  // a jump of five levels, at most 12
      {1568, 0, 7, 37, 3, 8, 9},    {1570, 0, 5, 30, 0, 5, 6},
      {1568, 1, 7, 37, 3, 3, 4},     // the jumps come only in spring
      {1570, 3, 5, 30, 0, 0, 0},     // (level 0 rises by no chance)
      {1569, 0, 7, 37, 3, 3, 4},     // and only in their year
      {1600, 2, 5, 31, 12, 12, 12},  // the top level never rises
  };
  for (const Case& c : cases) {
    BuildTinyWorld(c.year, c.season);
    Provinces[c.province].region = c.region;
    Provinces[c.province].gunLevel = c.level;
    season::UpdateSoldierCapAndGunLevels();
    EXPECT_GE(Provinces[c.province].gunLevel, c.lowest) << c.year << " province " << int(c.province);
    EXPECT_LE(Provinces[c.province].gunLevel, c.highest) << c.year << " province " << int(c.province);
  }
  // Many seasons of chances: a level-0 province outside the starts stays without guns, a province
  // with guns improves.
  BuildTinyWorld(1600, 1);
  Provinces[10].gunLevel = 0;
  Provinces[11].gunLevel = 2;
  for (int i = 0; i < 400; ++i) season::UpdateSoldierCapAndGunLevels();
  EXPECT_EQ(Provinces[10].gunLevel, 0);
  EXPECT_GT(Provinces[11].gunLevel, 2);
}

TEST_F(SeasonStepTables, EveryHouseLivingOrNotIsNoLongerMobilised) {
  for (HouseRecord& house : Houses) house.mobilised = 3;
  Houses[1].headGeneral = NoGeneral;
  season::ClearHouseSeasonFlags();
  for (std::size_t h = 0; h < HouseCount; ++h) EXPECT_EQ(Houses[h].mobilised, 0) << h;
}

TEST_F(SeasonStepTables, CorpsWithALeaderRestAndForgetTheirTargetAndTheirDeed) {
  constexpr uint8_t Marks = CorpsFlag::Acted | CorpsFlag::Assembling | CorpsFlag::ReadyToMarch | CorpsFlag::NewVassal;
  for (uint16_t c : {64, 65, 66}) {  // 66 has no leader
    Corps[c].fatigue = 30;
    Corps[c].targetCastle = 6;
    Corps[c].flags = Marks;
  }
  Corps[65].members[0] = NoGeneral;  // a leader's slot emptied leaves the corps as it was
  Corps[65].members[1] = 20;
  season::ResetCorpsSeasonState();
  EXPECT_EQ(Corps[64].fatigue, 0);
  EXPECT_EQ(Corps[64].targetCastle, NoCastle);
  EXPECT_EQ(Corps[64].flags, Marks & ~CorpsFlag::Acted) << "only the deed of the season is forgotten";
  for (uint16_t c : {65, 66}) {
    EXPECT_EQ(Corps[c].fatigue, 30) << c;
    EXPECT_EQ(Corps[c].targetCastle, 6) << c;
    EXPECT_EQ(Corps[c].flags, Marks) << c;
  }
}

TEST_F(SeasonStep, KokuAndMinesGrowFastBelowHalfSlowlyAfterAndSmallLandsBySeason) {
  struct Case {
    uint8_t season, region;
    uint16_t kokuMax, koku, expectedKoku;
    uint8_t mineMax, mine, expectedMine;
  };
  const Case cases[] = {
      {1, 1, 500, 100, 110, 200, 50, 54},    // below half: a fiftieth of the cap
      {1, 1, 500, 400, 405, 200, 150, 152},  // above half: a hundredth
      {1, 0, 500, 100, 105, 200, 50, 54},    // the north grows koku at half speed, mines as elsewhere
      {1, 1, 500, 498, 500, 200, 199, 200},  // never past the cap
      {0, 1, 40, 10, 11, 40, 30, 31},        // small lands gain one in spring
      {1, 1, 40, 10, 10, 40, 30, 30},        // nothing in summer
      {2, 1, 40, 10, 10, 40, 30, 30},        // in autumn only past 50
      {2, 1, 80, 50, 51, 90, 60, 61},       {3, 1, 80, 50, 50, 90, 60, 60},
  };
  for (const Case& c : cases) {
    BuildTinyWorld(1560, c.season);
    ProvinceRecord& p = Provinces[5];
    p.region = c.region;
    p.kokuMax = c.kokuMax;
    p.koku = c.koku;
    p.mineMax = c.mineMax;
    p.mine = c.mine;
    season::GrowProvincesAndTowns(Client());
    EXPECT_EQ(p.koku, c.expectedKoku) << "season " << int(c.season) << " cap " << c.kokuMax << " koku " << c.koku;
    EXPECT_EQ(p.mine, c.expectedMine) << "season " << int(c.season) << " cap " << int(c.mineMax) << " mine "
                                      << int(c.mine);
  }
}

TEST_F(SeasonStep, TownsGrowAtLeastOneAndResidentsReturnTowardAHundred) {
  struct Town {
    uint8_t townMax, town, expected;
  };
  const Town towns[] = {{200, 50, 56}, {200, 150, 154}, {20, 19, 20}, {20, 20, 20}, {255, 250, 255}, {0, 0, 0}};
  struct Residents {
    uint8_t before, lowest, highest;
  };
  const Residents residents[] = {{0, 1, 3}, {50, 51, 53}, {51, 51, 53}, {80, 80, 82}, {81, 80, 82}, {100, 99, 100}};
  for (int seed = 1; seed <= 20; ++seed) {
    BuildTinyWorld(1560, 1);
    RuntimeSrand(seed);
    for (size_t i = 0; i < std::size(towns); ++i) {
      Castles[i].townMax = towns[i].townMax;
      Castles[i].town = towns[i].town;
    }
    for (size_t i = 0; i < std::size(residents); ++i) Provinces[i].residents = residents[i].before;
    season::GrowProvincesAndTowns(Client());
    for (size_t i = 0; i < std::size(towns); ++i) EXPECT_EQ(Castles[i].town, towns[i].expected) << i;
    for (size_t i = 0; i < std::size(residents); ++i) {
      EXPECT_GE(Provinces[i].residents, residents[i].lowest) << int(residents[i].before);
      EXPECT_LE(Provinces[i].residents, residents[i].highest) << int(residents[i].before);
    }
  }
}

// House 2 of the tiny world, its head 20 and a retainer 21 of ordinary standing.
class HouseRanks : public SeasonStep {
 protected:
  void Reset() override {
    SeasonStep::Reset();
    Castles[4].ownerHouse = Castles[6].ownerHouse = Independents;
    Corps[65].members[1] = 21;
    Generals[21].corps = 65;
    Generals[21].stipend = 20;
    Generals[21].loyalty = 195;
    std::strcpy(Generals[21].name, "山県  昌景");
  }
};

TEST_F(HouseRanks, RanksFollowTheLandAndOnlyTheTopTwoCanFall) {
  struct Case {
    const char* what;
    uint8_t rank;
    std::vector<uint8_t> castles;    // held by house 2
    std::vector<uint8_t> provinces;  // held whole by house 2
    uint16_t koku;                   // of each province held whole
    uint16_t rivalKoku;              // house 1's total, by province 40 held whole
    uint8_t expected;
  };
  const Case cases[] = {
      {"half a province", 0, {12, 13, 14}, {}, 100, 0, 1},
      {"a third of a province", 0, {12, 13}, {}, 100, 0, 0},
      {"parts of two provinces", 0, {12, 18}, {}, 100, 0, 2},
      {"one whole province counts as two", 1, {}, {5}, 100, 0, 2},
      {"one whole province from nothing", 0, {}, {5}, 100, 0, 2},
      {"part of one province is not two", 1, {12, 13}, {}, 100, 0, 1},
      {"a thousand koku", 0, {}, {5}, 1000, 0, 3},
      {"ranks up to 3 are kept", 3, {}, {}, 100, 0, 3},
      {"the largest with 5000", 3, {}, {5}, 5000, 4000, 4},
      {"no longer the largest", 4, {}, {5}, 5000, 6000, 3},
      {"a tie goes to the first house", 4, {}, {5}, 5000, 5000, 3},
      {"10000 without the capital", 3, {}, {5, 6}, 5000, 0, 4},
      {"10000 with the capital", 3, {}, {5, 33}, 5000, 0, 5},
      {"the capital lost", 5, {}, {5, 6}, 5000, 0, 4},
      {"under 1000 again", 5, {}, {5}, 900, 0, 3},
  };
  for (const Case& c : cases) {
    Reset();
    for (ProvinceRecord& p : Provinces) p.koku = 0;
    Houses[1].rank = c.rivalKoku >= 5000 ? 4 : 3;  // house 1 keeps its own rank
    Castles[2].ownerHouse = Castles[3].ownerHouse = Independents;
    HoldWholeProvince(1, 40);
    Provinces[40].koku = c.rivalKoku;
    Houses[2].rank = c.rank;
    for (uint8_t castle : c.castles) Castles[castle].ownerHouse = 2;
    for (uint8_t p : c.provinces) {
      HoldWholeProvince(2, p);
      Provinces[p].koku = c.koku;
    }
    season::UpdateHouseRanks(Client());
    EXPECT_EQ(Houses[2].rank, c.expected) << c.what;
    const std::vector<std::string> news = News();
    const bool changed = c.expected != c.rank;
    EXPECT_EQ(Generals[21].stipend, changed ? 20 + 5 * c.expected : 20) << c.what;
    EXPECT_EQ(Generals[21].loyalty, changed ? 200 : 195) << c.what;
    EXPECT_EQ(Generals[20].stipend, 0) << c.what << ": the family is not paid";
    EXPECT_EQ(news.size(), changed ? 1u : 0u) << c.what;
  }
}

TEST_F(HouseRanks, ARankChangeIsNewsWithTheMapShowingTheHouse) {
  HoldWholeProvince(2, 5);
  Provinces[5].koku = 1000;
  season::UpdateHouseRanks(Client());
  EXPECT_EQ(News(), std::vector<std::string>{"  武田  家は、［戦国大名］レベルになりました"});
}

// The tiny world's house 1 (castles 2 and 3: a third of province 0) as the player's, house 2
// (castles 4 and 6) a computer house.
class Purse : public SeasonStep {
 protected:
  void Reset() override {
    SeasonStep::Reset();
    Game.playerHouse = 1;
    Castles[2].town = 30;
    Castles[3].town = 40;
    Provinces[0].mine = 100;
    Provinces[0].harvest = 100;
  }
};

TEST_F(Purse, IncomeIsTownsTwiceTheMinesAndInAutumnTwiceTheHarvestBiasedByDifficulty) {
  struct Case {
    uint8_t difficulty, season;
    uint32_t money, expected;
  };
  // Towns 70, mines 33 of 100, harvest 33 of 100 koku: 136 a season, 202 in autumn.
  const Case cases[] = {
      {1, 1, 0, 136},         {1, 2, 0, 202},         {0, 1, 0, 136 * 6 / 5},
      {2, 1, 0, 136 * 4 / 5}, {1, 1, 999900, 999999}, {1, 1, 999999, 999999},
  };
  for (const Case& c : cases) {
    Game.difficulty = c.difficulty;
    Game.season = c.season;
    Houses[1].money = c.money;
    season::CollectIncome(Client());
    EXPECT_EQ(uint32_t{Houses[1].money}, c.expected)
        << "difficulty " << int(c.difficulty) << " season " << int(c.season);
  }
  // The computer's bias runs the other way: four fifths at 初級, six fifths at 上級. Its income is
  // the town of castle 4 and a sixth of province 0's mines.
  const std::pair<uint8_t, uint32_t> computer[] = {{0, 132 * 4 / 5}, {1, 132}, {2, 132 * 6 / 5}};
  for (const auto& [difficulty, expected] : computer) {
    Game.difficulty = difficulty;
    Game.season = 1;
    Castles[4].town = 100;
    Houses[2].money = 0;
    season::CollectIncome(Client());
    EXPECT_EQ(uint32_t{Houses[2].money}, expected) << "difficulty " << int(difficulty);
  }
}

TEST_F(Purse, AutumnUpkeepPaysLandRetainersSoldiersAndCastlesAndNeverGoesBelowZero) {
  Houses[1].totalKoku = 1000;
  Houses[1].prestige = 10;    // 100
  Generals[11].stipend = 30;  // ordinary retainer: 30; the head (status 1) is not paid
  Generals[10].stipend = 90;
  Generals[10].soldiers = 500;
  Generals[11].soldiers = 300;
  Houses[1].mobilisation = 50;  // 800 x 50 x 25 / 10000 = 100
  Castles[2].level = 50;
  Castles[3].level = 55;  // 105 / 10 = 10
  const struct {
    uint8_t season;
    uint32_t money, expected;
  } cases[] = {{2, 1000, 760}, {2, 240, 0}, {2, 100, 0}, {1, 1000, 1000}, {3, 1000, 1000}};
  for (const auto& c : cases) {
    Game.season = c.season;
    Houses[1].money = c.money;
    season::PayUpkeep(Client());
    EXPECT_EQ(uint32_t{Houses[1].money}, c.expected) << "season " << int(c.season) << " money " << c.money;
  }
}

TEST_F(Purse, CommandPointsGainAQuarterMoreForTheComputerButNeverPassTwiceThePlainGain) {
  Generals[10].politics = 85;
  Generals[20].politics = 85;
  Houses[1].rank = Houses[2].rank = 3;  // 8 + 8: d = 16
  const struct {
    uint8_t house, cp, expected;
  } cases[] = {{1, 0, 16}, {2, 0, 20}, {1, 20, 32}, {2, 10, 30}, {2, 20, 32}, {2, 32, 32}, {2, 60, 32}};
  for (const auto& c : cases) {
    Houses[c.house].cp = c.cp;
    season::GrantCommandPoints(Client());
    EXPECT_EQ(Houses[c.house].cp, c.expected) << "house " << int(c.house) << " cp " << int(c.cp);
  }
  // A house whose head serves in no corps has fallen and gains nothing.
  Houses[2].cp = 0;
  Generals[20].corps = NoCorps;
  season::GrantCommandPoints(Client());
  EXPECT_EQ(Houses[2].cp, 0);
}

TEST(AttitudeDrift, EachStageOfTheAgePullsAttitudesItsOwnWay) {
  // The last row: the ends of a byte, whatever a damaged record holds.
  const struct {
    uint8_t stage, value, expected;
  } cases[] = {
      {0, 20, 20}, {0, 21, 22}, {0, 40, 41}, {0, 41, 41},   {0, 60, 60}, {0, 61, 60},   {0, 100, 99}, {1, 21, 22},
      {1, 30, 31}, {1, 31, 31}, {1, 50, 50}, {1, 51, 50},   {2, 25, 25}, {2, 40, 40},   {2, 41, 40},  {3, 90, 90},
      {3, 25, 25}, {1, 20, 20}, {0, 0, 0},   {0, 255, 254}, {2, 0, 0},   {2, 255, 254}, {3, 0, 0},    {3, 255, 255},
  };
  for (const auto& c : cases) {
    BuildTinyWorld();
    Game.eraStage = c.stage;
    Houses[1].attitude[2] = c.value;
    Houses[1].attitude[1] = c.value;   // its own entry too
    Houses[40].attitude[7] = c.value;  // and a house that no longer lives
    season::DriftRelations();
    EXPECT_EQ(Houses[1].attitude[2], c.expected) << "stage " << int(c.stage) << " value " << int(c.value);
    EXPECT_EQ(Houses[1].attitude[1], c.expected);
    EXPECT_EQ(Houses[40].attitude[7], c.expected);
  }
}

// Province 18's castles are 108-113; the followers' corps 320 stands in castle 109.
void AddFollowers() {
  std::strcpy(Provinces[18].name, "加賀");
  Castles[109].garrison[0] = 320;
  Corps[320].members[0] = 50;
  Corps[320].members[1] = 51;
  Corps[320].castle = 109;
  Generals[50].corps = Generals[51].corps = 320;
  Generals[50].status = 9;
  Generals[51].status = 0;
}

class Followers : public SeasonStep {
 protected:
  void Reset() override {
    SeasonStep::Reset();
    AddFollowers();
  }
};

class FollowersTables : public SeasonStepTables {
 protected:
  void SetUp() override {
    SeasonStepTables::SetUp();
    AddFollowers();
  }
};

TEST_F(Followers, RiseWhenAStrongHouseHoldsACastleOfTheirProvince) {
  const struct {
    uint8_t owner, rank;
    uint8_t status;
    size_t news;
  } cases[] = {{1, 3, 2, 1}, {1, 5, 2, 1}, {1, 2, 9, 0}, {Independents, 0, 9, 0}};
  for (const auto& c : cases) {
    Reset();
    Castles[110].ownerHouse = c.owner;
    if (c.owner < HouseCount) Houses[c.owner].rank = c.rank;
    season::WakeIkkoFollowers(Client());
    EXPECT_EQ(Generals[50].status, c.status) << "owner " << int(c.owner) << " rank " << int(c.rank);
    EXPECT_EQ(Generals[51].status, 0);
    const std::vector<std::string> news = News();
    ASSERT_EQ(news.size(), c.news);
    if (c.news) {
      EXPECT_EQ(news[0], "  加賀国の門徒衆が活動し始めました");
    }
  }
  // Once risen, they are no news again.
  Castles[110].ownerHouse = 1;
  season::WakeIkkoFollowers(Client());
  season::WakeIkkoFollowers(Client());
  EXPECT_EQ(News().size(), 1u);
}

TEST_F(FollowersTables, GarrisonsOfProvincesNoHouseHoldsTrainUpTo200) {
  Generals[51].military = 199;
  Generals[51].intellect = 100;
  Generals[50].military = 100;  // a followers' leader does not train
  for (int season = 0; season < 100; ++season) season::TrainIndependentGarrisons();
  EXPECT_EQ(Generals[51].military, 200);
  EXPECT_GT(Generals[51].intellect, 105);
  EXPECT_LT(Generals[51].intellect, 140);
  EXPECT_EQ(Generals[50].military, 100);
  // One castle of a house in the province stops the training.
  Castles[113].ownerHouse = 2;
  const uint8_t before = Generals[51].intellect;
  for (int season = 0; season < 50; ++season) season::TrainIndependentGarrisons();
  EXPECT_EQ(Generals[51].intellect, before);
}

TEST_F(SeasonStepTables, GeneralsServingNobodyTrainOnceTheyHaveAppearedWhileYoung) {
  const struct {
    uint8_t appearYear, age;
    uint16_t corps;
    bool trains;
  } cases[] = {{60, 20, NoCorps, true},  {59, 60, NoCorps, true},    {60, 69, NoCorps, false},
               {61, 20, NoCorps, false}, {0xFF, 20, NoCorps, false}, {60, 20, 64, false}};
  for (const auto& c : cases) {
    GeneralRecord& g = Generals[300];
    g.appearYear = c.appearYear;
    g.age = c.age;
    g.corps = c.corps;
    g.military = g.intellect = g.politics = 100;
    for (int season = 0; season < 200; ++season) season::TrainRonin();
    EXPECT_EQ(g.military > 100, c.trains) << int(c.appearYear) << " age " << int(c.age);
    EXPECT_EQ(g.politics > 100, c.trains) << int(c.appearYear) << " age " << int(c.age);
    EXPECT_LE(g.military, 200);
  }
}

TEST_F(SeasonStepTables, TheTurnOrderIsMixedWithEveryOverlordBeforeItsVassal) {
  for (uint8_t i = 0; i < 61; ++i) Game.houseOrder[i] = i;
  for (uint16_t j = 0; j < 256; ++j) Game.indepCorps[j] = static_cast<uint16_t>(320 + j);
  Houses[5].overlord = 40;
  Houses[12].overlord = 3;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    RuntimeSrand(seed);
    season::ShuffleTurnOrder();
    const uint8_t* order = Game.houseOrder;
    auto at = [&](uint8_t h) { return std::find(order, order + 61, h) - order; };
    EXPECT_LT(at(40), at(5)) << "seed " << seed;
    EXPECT_LT(at(3), at(12)) << "seed " << seed;
    std::vector<uint8_t> houses(order, order + 61);
    std::sort(houses.begin(), houses.end());
    for (uint8_t i = 0; i < 61; ++i) ASSERT_EQ(houses[i], i);
    std::vector<uint16_t> corps(Game.indepCorps, Game.indepCorps + 256);
    std::sort(corps.begin(), corps.end());
    for (uint16_t j = 0; j < 256; ++j) ASSERT_EQ(corps[j], 320 + j);
  }
}

// Corps 66 of one general, newly submitted to the player's house 1 in its castle 3.
class NewVassals : public SeasonStep {
 protected:
  void Reset() override {
    SeasonStep::Reset();
    Game.playerHouse = 1;
    Houses[1].corpsList[1] = 66;
    Castles[3].garrison[0] = 66;
    Corps[66].members[0] = 12;
    Corps[66].castle = 3;
    Corps[66].flags = CorpsFlag::NewVassal | CorpsFlag::ReadyToMarch;
    Generals[12].corps = 66;
    std::strcpy(Generals[12].name, "前田  利家");
  }
  // Seasons until the mark is gone, at most 1000.
  int SeasonsToSettle(uint16_t corps) {
    for (int season = 1; season <= 1000; ++season) {
      season::NaturaliseVassalCorps(Client());
      if (!(Corps[corps].flags & CorpsFlag::NewVassal)) return season;
    }
    return 0;
  }
};

TEST_F(NewVassals, SettleInTimeAndThePlayerHearsOfHisOwn) {
  ASSERT_GT(SeasonsToSettle(66), 0);
  EXPECT_EQ(Corps[66].flags, CorpsFlag::ReadyToMarch) << "only the mark is cleared";
  EXPECT_EQ(News(), (std::vector<std::string>{"  前田  利家軍団が、当家の譜代衆になりました",
                                              "以後、  前田  利家軍団は、普通の家臣となります"}));
  // Another house's corps settles without news.
  Game.playerHouse = 2;
  Corps[66].flags = CorpsFlag::NewVassal;
  ASSERT_GT(SeasonsToSettle(66), 0);
  EXPECT_TRUE(News().empty());
}

TEST_F(NewVassals, TheGeneralOfAPendingEventAndCorpsOutsideTheHousesKeepTheirMark) {
  Game.eventIds[1] = 12;
  EXPECT_EQ(SeasonsToSettle(66), 0);
  Game.eventIds[1] = NoGeneral;
  Corps[400].members[0] = 13;
  Corps[400].castle = 5;
  Corps[400].flags = CorpsFlag::NewVassal;
  EXPECT_EQ(SeasonsToSettle(400), 0);
  // A full corps of four settles more slowly than a single general, but settles.
  for (uint16_t m = 1; m < 4; ++m) Corps[66].members[m] = static_cast<uint16_t>(12 + 10 * m);
  EXPECT_GT(SeasonsToSettle(66), 0);
}

TEST_F(SeasonStepTables, TheAutumnHarvestIsRestoredAndOwnersAreRecomputed) {
  Provinces[3].harvest = 40;
  HoldWholeProvince(2, 3);
  Provinces[0].ownerHouse = 1;  // house 1 holds only a third of it
  Game.season = 1;
  season::ResetHarvestAndOwners();
  EXPECT_EQ(Provinces[3].harvest, 40);
  EXPECT_EQ(Provinces[3].ownerHouse, 2);
  EXPECT_EQ(Provinces[0].ownerHouse, NoHouse);
  Game.season = 2;
  season::ResetHarvestAndOwners();
  EXPECT_EQ(Provinces[3].harvest, 100);
}

TEST_F(SeasonStepTables, TheNorthernKokuCapsRiseUpTo999) {
  Provinces[0].kokuMax = 998;
  Provinces[1].kokuMax = 999;
  Provinces[3].kokuMax = 100;
  Provinces[4].kokuMax = 100;
  season::RaiseKokuCapsOfFirstProvinces();
  season::RaiseKokuCapsOfFirstProvinces();
  EXPECT_EQ(Provinces[0].kokuMax, 999);
  EXPECT_EQ(Provinces[1].kokuMax, 999);
  EXPECT_EQ(Provinces[3].kokuMax, 102);
  EXPECT_EQ(Provinces[4].kokuMax, 100);
}

// The whole generated country with its castles dealt out at random among the living houses and
// the independents: every house's total koku, rank and income must come out as the rules give
// them province by province, each share asked of ProvinceControl afresh.
class WholeCountry : public SeasonStep {
 protected:
  void Reset() override {
    loaded = true;
    for (const TableFile& table : WorldTableFiles) {
      std::ifstream in(GeneratedGamePath() + "/DA/" + table.fileName, std::ios::binary);
      loaded = in.read(static_cast<char*>(table.data), static_cast<std::streamsize>(table.bytes)) && loaded;
    }
  }
  // Deals the castles, land and ranks of one random world.
  void Deal(unsigned seed) {
    Reset();
    RuntimeSrand(seed);
    std::vector<uint8_t> owners{Independents};
    for (uint8_t h = 0; h < HouseCount; ++h)
      if (Houses[h].headGeneral != NoGeneral) owners.push_back(h);
    // A few houses draw whole provinces, so that they reach the higher ranks and the capital; the
    // castles of the other provinces go one by one to anyone.
    const auto anyone = [&] { return owners[Random(static_cast<uint16_t>(owners.size() - 1))]; };
    for (const ProvinceRecord& p : Provinces) {
      const uint8_t whole = Random(1) ? owners[1 + Random(2)] : NoHouse;
      for (int c = p.firstCastle; c <= p.lastCastle; ++c) Castles[c].ownerHouse = whole != NoHouse ? whole : anyone();
    }
    for (ProvinceRecord& p : Provinces) {
      p.koku = static_cast<uint16_t>(Random(999));
      p.mine = static_cast<uint8_t>(Random(255));
      p.harvest = static_cast<uint8_t>(Random(150));
    }
    for (HouseRecord& house : Houses) {
      house.rank = static_cast<uint8_t>(Random(5));
      house.money = Random(30000);
    }
  }
  bool loaded = false;
};

uint32_t ReferenceKoku(uint8_t h) {
  uint32_t koku = 0;
  for (uint8_t p = 0; p < ProvinceCount; ++p) koku += Provinces[p].koku * ProvinceControl(p, h) / 100u;
  return koku;
}

uint8_t ReferenceRank(uint8_t h, uint32_t koku, bool largest) {
  uint8_t rank = Houses[h].rank;
  bool half = false;
  int held = 0;
  for (uint8_t p = 0; p < ProvinceCount; ++p) half = half || ProvinceControl(p, h) >= 50;
  for (uint8_t p = 0; p < ProvinceCount && held < 2; ++p) {
    const uint8_t control = ProvinceControl(p, h);
    held += control == 100 ? 2 : control != 0 ? 1 : 0;
    if (control == 100) break;
  }
  if (rank == 0 && half) rank = 1;
  if (rank < 2 && held >= 2) rank = 2;
  if (koku >= 1000 || rank >= 4) rank = 3;
  if (koku >= 5000 && largest) rank = 4;
  if (koku >= 10000 && largest && ProvinceControl(33, h) >= 80) rank = 5;
  return rank;
}

uint32_t ReferenceIncome(uint8_t h, bool autumn) {
  uint32_t towns = 0, mines = 0, harvest = 0;
  for (const CastleRecord& castle : Castles)
    if (castle.ownerHouse == h) towns += castle.town;
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    mines += ProvinceControl(p, h) * Provinces[p].mine / 100u;
    harvest += uint32_t{Provinces[p].koku} * Provinces[p].harvest * ProvinceControl(p, h) / 10000u;
  }
  return towns + 2 * mines + (autumn ? 2 * harvest : 0);
}

TEST_F(WholeCountry, KokuRanksAndIncomeOfEveryHouseFollowTheirProvincesShares) {
  ASSERT_TRUE(loaded) << "the generated game folder cannot be read";
  int ranksChanged = 0, capitalHeld = 0, topRanks = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(testing::Message() << "world " << seed);
    Deal(seed);
    Game.season = seed % 2 ? 2 : 1;  // autumn every other world: its harvest
    Game.difficulty = 1;
    uint32_t koku[HouseCount] = {};
    uint8_t largest = NoHouse;
    for (uint8_t h = 0; h < HouseCount; ++h) {
      if (Houses[h].headGeneral == NoGeneral) continue;
      koku[h] = ReferenceKoku(h);
      if (largest == NoHouse || koku[h] > koku[largest]) largest = h;
    }
    uint8_t ranks[HouseCount];
    uint32_t money[HouseCount];
    for (uint8_t h = 0; h < HouseCount; ++h) {
      ranks[h] = Houses[h].headGeneral == NoGeneral ? Houses[h].rank : ReferenceRank(h, koku[h], h == largest);
      money[h] = std::min<uint32_t>(Houses[h].money + ReferenceIncome(h, Game.season == 2), 999999);
      ranksChanged += ranks[h] != Houses[h].rank;
      topRanks += ranks[h] == 5;
      capitalHeld += ProvinceControl(33, h) >= 80;
    }
    season::UpdateHouseRanks(Client());
    season::CollectIncome(Client());
    for (uint8_t h = 0; h < HouseCount; ++h) {
      if (Houses[h].headGeneral != NoGeneral) {
        EXPECT_EQ(uint32_t{Houses[h].totalKoku}, koku[h]) << "house " << int(h);
      }
      EXPECT_EQ(Houses[h].rank, ranks[h]) << "house " << int(h);
      EXPECT_EQ(uint32_t{Houses[h].money}, money[h]) << "house " << int(h);
    }
    while (Client().Events().Pop()) {
    }
  }
  EXPECT_GT(ranksChanged, 20) << "the worlds must move ranks";
  EXPECT_GT(capitalHeld, 0) << "some world must give a house the capital";
  EXPECT_GT(topRanks, 0) << "some world must make a ruler of the realm";
}

}  // namespace
