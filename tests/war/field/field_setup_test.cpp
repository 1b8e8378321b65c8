// The field battle's set-up: relations, weather, lone units, formations and placement.
#include <gtest/gtest.h>

#include <set>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "platform/runtime_random.h"
#include "support/field_world.h"
#include "war/field/field_battle.h"
#include "war/field/field_check.h"
#include "war/siege/siege.h"

namespace {

// Adds nothing to FieldWorld; every test builds its world through the fixture's helpers.
class FieldSetUpTest : public FieldWorld {};

TEST_F(FieldSetUpTest, TheBattleWearsTheRelationsByTheUnitsPresent) {
  struct Case {
    int attitude, units, expected;
  } cases[] = {{50, 3, 47}, {6, 5, 1}, {5, 5, 1}, {4, 5, 1}, {100, 24, 76}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attitude * 100 + c.units);
    SetUp();
    // The units are split with the odd one to the attacker: 3 units give 2 against 1, and 24 give
    // 12 against 12.
    Armies(Many(100, c.units - c.units / 2), Many(200, c.units / 2));
    Houses[Attacker].attitude[Defender] = static_cast<uint8_t>(c.attitude);
    Houses[Defender].attitude[Attacker] = 77;
    WearRelations();
    EXPECT_EQ(Houses[Attacker].attitude[Defender], c.expected);
    EXPECT_EQ(Houses[Defender].attitude[Attacker], c.expected);
  }
}

TEST_F(FieldSetUpTest, SnowFallsInTheSnowProvincesInWinterAndSpring) {
  struct Case {
    uint8_t season;
    int16_t province;
    bool snow;
  } cases[] = {{3, 0, true}, {3, 61, true}, {3, 5, false}, {0, 21, true}, {0, 4, false}, {1, 0, false}, {2, 21, false}};
  // Snow (weather 6, effect 3) must come on all 40 seeds or on none, so it depends only on season
  // and province and never on a draw.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.season * 100 + c.province);
    Game.season = c.season;
    BattleWork.province = c.province;
    int snowy = 0;
    for (unsigned seed = 0; seed < 40; ++seed) {
      Seed(seed);
      RollWeather();
      snowy += BattleWork.weather == 6 && BattleWork.weatherEffect == 3;
    }
    EXPECT_EQ(snowy, c.snow ? 40 : 0);
  }
}

TEST_F(FieldSetUpTest, TheWeatherRollFallsIntoItsBands) {
  // The first Random(99) draw picks the band: under 50 is 0, 50–79 is 1, 80–84 is 2, 85–89 is 3,
  // 90–94 is 4, and 95 and up is 5. Each pair of bands shares one effect, so a draw of 87 gives
  // weather 3 with effect 1. Season 1 is used because it never snows, which leaves all six bands
  // reachable.
  const auto band = [](int r) { return r < 50 ? 0 : r < 80 ? 1 : r < 85 ? 2 : r < 90 ? 3 : r < 95 ? 4 : 5; };
  const uint8_t effect[] = {0, 0, 1, 1, 2, 2};
  Game.season = 1;
  BattleWork.province = 0;
  std::set<int> seen;
  for (unsigned seed = 0; seed < 400; ++seed) {
    Seed(seed);
    const int r = Random(99);
    Seed(seed);
    RollWeather();
    ASSERT_EQ(BattleWork.weather, band(r)) << r;
    ASSERT_EQ(BattleWork.weatherEffect, effect[band(r)]);
    seen.insert(BattleWork.weather);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(FieldSetUpTest, TheWeatherChangesBetweenRoundsByKind) {
  struct Case {
    uint8_t kind, effect;
    int chance;  // R(100) below it changes the effect
    uint8_t next;
  } cases[] = {{1, 0, 25, 1}, {1, 1, 50, 0}, {2, 1, 25, 0}, {2, 0, 50, 1}, {4, 2, 10, 0},
               {4, 0, 0, 0},  {5, 2, 0, 2},  {0, 0, 0, 0},  {3, 1, 0, 1},  {6, 3, 0, 3}};
  // ChangeWeather compares one Random(100) draw with the case's chance. Kind 1 goes from effect 0
  // to 1 below 25 and back below 50. Kind 4 leaves effect 2 below 10 but never leaves 0. Kinds 0,
  // 3, 5 and 6 never change. For example, kind 1 with effect 1 and a draw of 30 goes to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.effect);
    int changed = 0;
    for (unsigned seed = 0; seed < 200; ++seed) {
      Seed(seed);
      const int r = Random(100);
      Seed(seed);
      BattleWork.weather = c.kind;
      BattleWork.weatherEffect = c.effect;
      ChangeWeather();
      const bool expectChange = r < c.chance;
      ASSERT_EQ(BattleWork.weatherEffect, expectChange ? c.next : c.effect) << r;
      changed += expectChange;
    }
    EXPECT_EQ(changed > 0, c.chance > 0) << "a kind that may change does, one that may not never does";
  }
}

TEST_F(FieldSetUpTest, ALoneUnitSplitsAndRejoins) {
  // The lone unit of 101 soldiers and 7 guns splits with the larger halves staying put: 51 and 4
  // remain, while the new unit takes 50 and 3. The new unit keeps the same general and spirit and
  // is flagged as split off. Rejoining adds 30 + 20 soldiers and 4 + 3 guns back into unit 0 and
  // empties slot 1.
  Armies({{100, 101, 7}}, Many(200, 2));
  U(0, 0).spirit = 90;
  SplitLoneUnit();
  EXPECT_EQ(BattleWork.sides[0].unitCount, 2);
  EXPECT_EQ(U(0, 0).soldiers, 51);
  EXPECT_EQ(U(0, 0).guns, 4);
  EXPECT_EQ(U(0, 1).general, 100);
  EXPECT_EQ(U(0, 1).soldiers, 50);
  EXPECT_EQ(U(0, 1).guns, 3);
  EXPECT_EQ(U(0, 1).spirit, 90);
  EXPECT_EQ(U(0, 1).splitOff, 1);
  EXPECT_EQ(U(0, 0).splitOff, 0);
  EXPECT_EQ(BattleWork.sides[1].unitCount, 2) << "a side of two stays as it is";
  EXPECT_EQ(U(1, 1).splitOff, 0);

  U(0, 0).soldiers = 30;
  U(0, 1).soldiers = 20;
  RejoinSplitUnit();
  EXPECT_EQ(BattleWork.sides[0].unitCount, 1);
  EXPECT_EQ(U(0, 0).soldiers, 50);
  EXPECT_EQ(U(0, 0).guns, 7);
  EXPECT_EQ(U(0, 1).general, -1);
}

TEST_F(FieldSetUpTest, ThePatternFillsColumnsOneThreeTwoZeroFour) {
  struct Case {
    uint8_t formation;
    int units;
    uint8_t map[5][3];
  } cases[] = {
      {0, 5, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
      {0, 2, {{0, 3, 0}, {0, 1, 0}, {0, 3, 0}, {0, 1, 0}, {0, 3, 0}}},
      {1, 3, {{3, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {3, 0, 0}}},
      {2, 4, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 3}}},
      {3, 1, {{0, 0, 3}, {0, 0, 1}, {0, 3, 0}, {3, 0, 0}, {3, 0, 0}}},
      {4, 12, {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formation * 100 + c.units);
    // The whole 5×3 map is compared cell by cell because it depends on the unit count as well as
    // the formation. Formation 0 gives the same depth in every column for five units, yet marks
    // columns 0, 2 and 4 differently for two.
    BuildFormationPattern(c.formation, c.units);
    for (int k = 0; k < 5; ++k)
      for (int d = 0; d < 3; ++d) EXPECT_EQ(BattleWork.formationMap[k][d], c.map[k][d]) << k << "," << d;
  }
}

// Five defenders of falling strength: unit i has 500 - 100 i soldiers.
std::vector<TestGeneral> FallingStrength(uint16_t first) {
  std::vector<TestGeneral> out;
  // Unit i of first + i gets 500 - 100 i soldiers, so units are ordered strongest first: 500 down
  // to 100.
  for (int i = 0; i < 5; ++i) out.push_back({static_cast<uint16_t>(first + i), static_cast<uint16_t>(500 - 100 * i)});
  return out;
}

TEST_F(FieldSetUpTest, TheDefenderPlacesItsStrongestByTheFormationsOrder) {
  // order[f] gives each unit's column, strongest first, and depth[f] gives each column's depth.
  // Side 0 uses them as they are, on rows 5 plus depth. Side 1 mirrors the column to 4 - k and
  // stands on rows 2 minus depth. For formation 1 on side 1, unit 0 goes to column 3, depth 1, row
  // 1, grid column 4.
  const uint8_t order[5][5] = {{1, 3, 2, 0, 4}, {1, 3, 0, 4, 2}, {1, 3, 2, 0, 4}, {3, 1, 4, 2, 0}, {1, 3, 0, 2, 4}};
  const uint8_t depth[5][5] = {{1, 1, 1, 1, 1}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}};
  for (const bool playerDefends : {false, true}) {
    for (uint8_t f = 0; f < 5; ++f) {
      SCOPED_TRACE(testing::Message() << "formation " << int(f) << (playerDefends ? ", side 0" : ", side 1"));
      SetUp();
      if (playerDefends) Game.playerHouse = Defender;  // the player's castle puts the defender on side 0
      Armies(Many(100, 5), FallingStrength(200));
      const uint8_t side = BattleWork.defenderSide;
      ASSERT_EQ(side, playerDefends ? 0 : 1);
      DeployFormation(side, f);
      for (int i = 0; i < 5; ++i) {
        const uint8_t k = side == 0 ? order[f][i] : static_cast<uint8_t>(4 - order[f][i]);
        EXPECT_EQ(BattleWork.columns[side][k].unit, i) << "unit " << i;
        EXPECT_EQ(BattleWork.columns[side][k].gridColumn, k + 1);
        EXPECT_EQ(BattleWork.columns[side][k].gridRow, side == 0 ? 5 + depth[f][k] : 2 - depth[f][k]);
        EXPECT_EQ(U(side, i).column, k);
      }
    }
  }
}

TEST_F(FieldSetUpTest, TheDefenderWithFewUnitsLeavesTheShortColumnsEmpty) {
  // Formation 0 on side 1 puts the 300-strong unit in column 3 (4 - 1) and the 100-strong one in
  // column 1 (4 - 3). The columns left over must stay empty without upsetting the checker.
  Armies(Many(100, 5), {{200, 300}, {201, 100}});
  DeployFormation(1, 0);
  EXPECT_EQ(BattleWork.columns[1][3].unit, 0) << "side 1 walks 4 - 1 first";
  EXPECT_EQ(BattleWork.columns[1][1].unit, 1);
  for (int k : {0, 2, 4}) EXPECT_EQ(BattleWork.columns[1][k].unit, BattleEmptyCell) << k;
  EXPECT_EQ(FieldWorkProblems(), std::vector<std::string>{});
}

TEST_F(FieldSetUpTest, TheAttackerFacesTheStrongestOrWhenOutnumberedTheWeakest) {
  struct Case {
    const char* what;
    uint16_t attackerSoldiers;
    uint8_t expected[5];  // the defender column each attacker unit, strongest first, faces
  } cases[] = {
      {"an even attacker pairs strongest with strongest", 300, {3, 1, 2, 4, 0}},
      {"an outnumbered attacker pairs its strongest with the weakest", 10, {0, 4, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::vector<TestGeneral> attackers;
    // Attacker i has attackerSoldiers + 50 - 10 i soldiers: 350 down to 310 against the defenders'
    // 1500 in all, or 60 down to 20 when outnumbered. In the even case, attacker i faces defender
    // i in columns 3, 1, 2, 4, 0. When outnumbered, the pairing is reversed, so the strongest
    // faces defender 4 in column 0.
    for (int i = 0; i < 5; ++i)
      attackers.push_back({static_cast<uint16_t>(100 + i), static_cast<uint16_t>(c.attackerSoldiers + 10 * (5 - i))});
    Armies(attackers, FallingStrength(200));
    DeployFormation(1, 0);  // defender units 0-4 in columns 3, 1, 2, 4, 0
    DeployFormation(0, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(U(0, i).column, c.expected[i]) << "attacker unit " << i;
    EXPECT_EQ(FieldWorkProblems(), std::vector<std::string>{});
  }
}

TEST_F(FieldSetUpTest, TiesGoToTheLowerColumn) {
  Armies(Many(100, 2), Many(200, 5));
  DeployFormation(1, 0);
  DeployFormation(0, 0);
  EXPECT_EQ(U(0, 0).column, 1) << "columns 1 and 3 are used by the pattern of two; the lower wins";
  EXPECT_EQ(U(0, 1).column, 3);
}

// The fallback to an own column flags it: five attackers against two defenders take five columns.
TEST_F(FieldSetUpTest, FiveAttackersAgainstTwoDefendersStandInFiveColumns) {
  Armies(Many(100, 5), Many(200, 2));
  DeployFormation(1, 0);
  DeployFormation(0, 0);
  std::set<int> columns;
  for (int i = 0; i < 5; ++i) columns.insert(U(0, i).column);
  // Two defenders hold only columns 1 and 3, yet all five attackers must still end in distinct
  // columns.
  EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(FieldWorkProblems(), std::vector<std::string>{});
}

TEST_F(FieldSetUpTest, AnyDeploymentKeepsTheBattleWorksRules) {
  // Attackers run from 1 to 8 and defenders over 1, 4 and 7. The side-0 columns used are clamped
  // to between 2 and 5: one attacker fills two columns, and eight fill only five.
  for (int attackers = 1; attackers <= 8; ++attackers)
    for (int defenders = 1; defenders <= 8; defenders += 3) {
      SCOPED_TRACE(attackers * 10 + defenders);
      SetUp();
      Armies(Many(100, attackers, 50), Many(200, defenders, 80));
      FieldSetUp();
      EXPECT_EQ(FieldWorkProblems(), std::vector<std::string>{});
      int onField = 0;
      for (const BattleColumn& c : BattleWork.columns[0]) onField += c.unit != BattleEmptyCell;
      EXPECT_EQ(onField, std::min(std::max(attackers, 2), 5));
    }
}

// The three rules of the computer's choice, over many seeds.
TEST_F(FieldSetUpTest, TheComputerChoosesItsFormationByThreeRules) {
  struct Case {
    const char* what;
    std::vector<TestGeneral> attackers;
    std::set<int> allowed;
  } cases[] = {
      {"an even line takes one of the first three", Many(100, 5, 100), {0, 1, 2}},
      {"one strong unit and weak ones take a slanted one", {{100, 400}, {101, 10}, {102, 10}}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<int> seen;
    for (unsigned seed = 0; seed < 30; ++seed) {
      SetUp();
      Armies(c.attackers, Many(200, 5, 100));
      Seed(seed);
      ChooseFormation(0);
      seen.insert(BattleWork.sides[0].formation);
    }
    // The seen set must equal the allowed set exactly, so over 30 seeds every allowed formation is
    // chosen at least once and no other ever is.
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST_F(FieldSetUpTest, AnOutnumberedAttackerCountersTheDefendersFormation) {
  // The counter keeps formation 0 and swaps 1 with 2 and 3 with 4.
  const uint8_t counter[5] = {0, 2, 1, 4, 3};
  for (uint8_t f = 0; f < 5; ++f) {
    SCOPED_TRACE(int(f));
    SetUp();
    Armies({{100, 100}, {101, 10}}, Many(200, 5, 100));
    DeployFormation(1, f);
    ChooseFormation(0);
    EXPECT_EQ(BattleWork.sides[0].formation, counter[f]);
  }
}

}  // namespace
