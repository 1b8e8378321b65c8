// The end of a siege: the talks over a starved castle, the sally, the computer's answer, the
// experience, and the siege's rows one tick at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/gx_command.h"
#include "model/battle_work.h"
#include "support/siege_watchdog.h"
#include "support/siege_world.h"
#include "war/battle/battle_step_table.h"
#include "war/battle/battle_steps.h"
#include "war/siege/siege.h"

namespace {

// Tests the end of a siege. Build leaves a starved castle with the result already
// ResultDefendersRouted, so the tests can call ThinkOpenCastle, SurrenderTalks,
// GainSiegeExperience and RelinkFallenGenerals directly. SurrenderTalks holds the talks and, when
// they do not end in a withdrawal, the defenders' sally; the sally tests run it inside
// ReturnsWithin. The later tests drive BattleCommand through the step table with WalkSiege,
// recording each row's code. They check which rows run in each view mode and how the history
// record is filled.
class SiegeEnd : public SiegeWorld {
 protected:
  // A starved castle 6 with one defending corps of 60 soldiers, one attacking corps.
  void Build(std::vector<TestGeneral> attackers, std::vector<TestGeneral> defenders = {{210, 60}}) {
    AddCorps(Defender, 70, BattleCastleId, defenders);
    AddCorps(Attacker, 64, Home, attackers);
    March(64);
    SetUpBattle();
    // Provisions and result are set after SetUpBattle, so the talks always start from a starved,
    // routed castle.
    Castles[BattleCastleId].provisions = 0;
    BattleWork.result = ResultDefendersRouted;
  }
};

// Each case varies the castle's levels, the attacker's strength and its home reserve.
struct OpenCase {
  const char* what;
  uint8_t levelMax, level;
  uint16_t strongSoldiers;  // the attacker's strong general; 0: none is strong
  uint16_t reserve;         // soldiers of another corps of the attacker at home
  uint8_t expected;         // 0 accepts, 1 refuses
};

TEST_F(SiegeEnd, TheComputerWeighsTheTalksByItsStrongGenerals) {
  // The defenders' biggest unit is 60: a third of it is 20.
  const OpenCase cases[] = {
      {"a strong general's unit above a third of the defenders': refuse", 10, 5, 21, 0, 1},
      {"a strong general's unit no bigger: accept", 10, 5, 20, 0, 0},
      {"no strong general: the smallest stays 500", 10, 5, 0, 0, 1},
      {"a great castle is always let go", 20, 5, 100, 0, 0},
      {"a high level too", 15, 10, 100, 0, 0},
      {"a house within its soldier limit weighs the talks", 10, 5, 100, 16300, 1},
      {"a house above its soldier limit lets them go", 10, 5, 100, 16301, 0},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const bool strong = c.strongSoldiers > 0;
    // Without a strong general, a 30-soldier head with lower ratings stands in.
    Build({{AttackerHead, strong ? c.strongSoldiers : uint16_t{30}, 0, 0, 80, strong ? uint8_t{90} : uint8_t{40},
            strong ? uint8_t{60} : uint8_t{40}, 0}});
    Castles[BattleCastleId].levelMax = c.levelMax;
    Castles[BattleCastleId].level = c.level;
    // 5,000 koku at rank 2 and mobilisation 50 allow 16,300 soldiers.
    if (c.reserve > 0) AddCorps(Attacker, 66, HomeNeighbour, {{105, c.reserve}});
    // ThinkOpenCastle returns 0 to accept the talks and 1 to refuse.
    EXPECT_EQ(ThinkOpenCastle(), c.expected);
  }
}

TEST_F(SiegeEnd, AStarvedCastleTalksOnlyWithRoomAndWithoutAStatus9Leader) {
  struct Case {
    const char* what;
    uint8_t defenderStatus;
    int refugeUsed;
    uint16_t strongSoldiers;
    int16_t expected;
  } const cases[] = {
      {"accepted: the defenders leave", 0, 0, 20, ResultDefendersWithdraw},
      {"refused: they sally and the castle falls", 0, 0, 100, ResultDefendersRouted},
      {"a status-9 leader: no talks", 9, 0, 20, ResultDefendersRouted},
      {"no room to leave: no talks", 0, 3, 20, ResultDefendersRouted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Three filled refuge entries leave no room, as the "no room to leave" case needs.
    for (int i = 0; i < c.refugeUsed; ++i)
      AddCorps(Defender, static_cast<uint16_t>(90 + i), Refuge, {{uint16_t(290 + i)}});
    Build({{AttackerHead, c.strongSoldiers, 0, 0, 80, 90, 60}}, {{210, 60, 0, c.defenderStatus}});
    SurrenderTalks();
    EXPECT_EQ(BattleWork.result, c.expected);
    // A sally happens only when talks are held and refused. A status-9 leader or a full refuge
    // means no talks.
    const bool sallied = c.expected == ResultDefendersRouted && c.defenderStatus == 0 && c.refugeUsed == 0;
    // After a sally the defending unit keeps its last soldier and the castle's level drops from 5
    // to 3.
    EXPECT_EQ(BattleWork.units[1][0].soldiers, sallied ? 1 : 60);
    EXPECT_EQ(Castles[BattleCastleId].level, sallied ? 3 : 5);
  }
}

TEST_F(SiegeEnd, TheSallyStrikesTheAttackersAndHalvesTheCastle) {
  Build({{AttackerHead, 100, 0, 0, 80, 90, 60}}, {{210, 61}, {211, 0}});
  Castles[BattleCastleId].levelMax = 4;
  Castles[BattleCastleId].level = 4;
  Castles[BattleCastleId].provisions = 0;
  ReturnsWithin([] { SurrenderTalks(); });
  EXPECT_EQ(BattleWork.result, ResultDefendersRouted);
  // 61 charges: (61 - 1) / 3 = 20 lost. The man without soldiers costs nothing.
  EXPECT_EQ(BattleWork.units[0][0].soldiers, 80);
  EXPECT_EQ(BattleWork.units[1][0].soldiers, 1);
  const CastleRecord& castle = Castles[BattleCastleId];
  // From a level of 4, the sally leaves the castle's maximum at 2 or 3.
  EXPECT_GE(castle.levelMax, 2);
  EXPECT_LE(castle.levelMax, 3);
  EXPECT_LE(castle.level, castle.levelMax);
}

TEST_F(SiegeEnd, TheSallyStopsWhenNoAttackerIsLeft) {
  Build({{AttackerHead, 10, 0, 0, 80, 90, 60}}, {{210, 61}, {211, 40}});
  BattleWork.units[0][0].generalState = 2;
  // The only attacker is dead and empty before the talks begin.
  BattleWork.units[0][0].soldiers = 0;
  // Whatever the talks, the sally finds nobody to strike.
  ReturnsWithin([] { SurrenderTalks(); });
  EXPECT_EQ(BattleWork.units[0][0].soldiers, 0);
}

TEST_F(SiegeEnd, TheSallyKillsAnAttackerItEmpties) {
  // Three charges of 66 against 100 and 10 soldiers: one of them falls whatever the draws.
  Build({{AttackerHead, 100, 0, 0, 80, 90, 60}, {101, 10, 0, 0, 80, 40, 40}}, {{210, 200}, {211, 200}, {212, 200}});
  ReturnsWithin([] { SurrenderTalks(); });
  ASSERT_EQ(BattleWork.result, ResultDefendersRouted);
  int killed = 0;
  for (const BattleUnit& u : BattleWork.units[0]) {
    // Only units that still name a general but have no soldiers count as killed.
    if (u.general < 0 || u.soldiers > 0) continue;
    ++killed;
    EXPECT_EQ(u.generalState, 2);
    // A killed attacker is also gone from his corps' member list.
    EXPECT_EQ(std::count(std::begin(Corps[64].members), std::end(Corps[64].members), u.general), 0);
  }
  EXPECT_GT(killed, 0);
}

TEST_F(SiegeEnd, ExperienceAndTheFallenPutBack) {
  Build({{AttackerHead, 100}, {101, 10}});
  // From 149, experience raises morale to 150.
  Corps[64].morale = 149;
  BattleWork.units[0][1].generalState = 2;
  // The fallen general is off his corps until RelinkFallenGenerals puts him back.
  Corps[64].members[1] = NoGeneral;
  GainSiegeExperience();
  EXPECT_EQ(Corps[64].morale, 150);
  EXPECT_EQ(Castles[BattleCastleId].town, 20);
  // The fallen general's military stays at its starting value.
  EXPECT_EQ(Generals[101].military, 60) << "the fallen learn nothing";
  RelinkFallenGenerals();
  EXPECT_EQ(+Corps[64].members[1], 101);
}

// The rows each run on their own tick in view modes 1 and 2; view mode 0 runs them in one call.
std::vector<uint32_t> WalkSiege(GxCommand& battle) {
  // Records the code of every row reached while the phase is still the siege. The 200-tick bound
  // stops a row that never moves on.
  std::vector<uint32_t> rows;
  battle.JumpTo(BattleStep::Siege);
  for (int tick = 0; tick < 200; ++tick) {
    battle.Next();
    const uint32_t code = battle.MaskedCode(WholeCodeMask);
    if ((code & PhaseMask) != BattleStep::Siege) break;
    rows.push_back(code);
    // SiegeStep runs the row just reached; the next Next then moves to the row it chose.
    SiegeStep(battle);
  }
  return rows;
}

TEST_F(SiegeEnd, TheSiegeRowsStepOneTickEach) {
  AddCorps(Defender, 70, BattleCastleId, {{210, 10}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 100}});
  March(64);
  SetUpBattle(ViewPlayerAttacks);
  Houses[Attacker].money = 0;
  BattleCommand battle;
  const std::vector<uint32_t> rows = WalkSiege(battle);
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[0], BattleStep::Siege);
  EXPECT_EQ(rows[1], BattleStep::SiegeRounds);
  EXPECT_EQ(rows[rows.size() - 2], BattleStep::SiegeRoundsEnd);
  EXPECT_EQ(rows.back(), BattleStep::SiegeEnd);
  // Method and run alternate, once per round.
  int methods = 0;
  // The rows between the opening two and the closing two come in method/run pairs.
  for (std::size_t i = 2; i + 2 < rows.size(); i += 2) {
    EXPECT_EQ(rows[i], BattleStep::SiegeMethod);
    EXPECT_EQ(rows[i + 1], BattleStep::SiegeRun);
    ++methods;
  }
  EXPECT_GE(methods, 1);
  EXPECT_NE(BattleWork.result, ResultSiege);
  // Leaving the siege lands on WriteBack.
  EXPECT_EQ(battle.MaskedCode(WholeCodeMask), BattleStep::WriteBack);
}

TEST_F(SiegeEnd, AFieldBattleThatSentTheAttackersHomeSkipsTheSiege) {
  AddCorps(Defender, 70, BattleCastleId, {{210, 10}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 100}});
  March(64);
  SetUpBattle(ViewPlayerDefends);
  // A withdrawal in the field means only the Siege row is reached before WriteBack.
  BattleWork.result = ResultAttackersWithdraw;
  BattleCommand battle;
  EXPECT_EQ(WalkSiege(battle), std::vector<uint32_t>{BattleStep::Siege});
  EXPECT_EQ(battle.MaskedCode(WholeCodeMask), BattleStep::WriteBack);
}

TEST_F(SiegeEnd, UnseenTheWholeSiegeRunsInOneCall) {
  AddCorps(Defender, 70, BattleCastleId, {{210, 10}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 100}});
  March(64);
  SetUpBattle(ViewNoHumanSide);
  BattleWork.result = ResultDefendersRouted;  // beaten in the field
  BattleCommand battle;
  EXPECT_EQ(WalkSiege(battle), std::vector<uint32_t>{BattleStep::Siege});
  EXPECT_NE(BattleWork.result, ResultSiege);
  // The siege finished within the one Siege row, and the round count stayed 0.
  EXPECT_EQ(BattleWork.round, 0);
  EXPECT_EQ(battle.MaskedCode(WholeCodeMask), BattleStep::WriteBack);
}

TEST_F(SiegeEnd, AFallenCastleOfGreatSizeTagsTheRecord) {
  AddCorps(Defender, 70, BattleCastleId, {{210, 10}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 100}});
  March(64);
  // A maximum level of 30 makes the castle a great one.
  Castles[BattleCastleId].levelMax = 30;
  SetUpBattle(ViewPlayerAttacks);
  Castles[BattleCastleId].level = 1;
  BattleWork.units[1][0].generalState = 2;
  BattleWork.siegeMethod = SiegeEncircle;
  // Jumping straight to SiegeRun skips the method row, so the method and round are set by hand.
  BattleWork.round = 1;
  BattleCommand battle;
  battle.JumpTo(BattleStep::SiegeRun);
  battle.Next();
  // Provisions drop to 0 after Next and before the step, so this run starves the castle.
  Castles[BattleCastleId].provisions = 0;
  SiegeStep(battle);
  EXPECT_EQ(BattleWork.result, ResultDefendersRouted);
  battle.Next();
  ASSERT_EQ(battle.MaskedCode(WholeCodeMask), BattleStep::SiegeRoundsEnd);
  SiegeStep(battle);
  // The fallen castle marks the record and lists the one fallen defender by name.
  EXPECT_EQ(BattleWork.history.castleFell, 1);
  EXPECT_STREQ(BattleWork.history.tag, "HISTORY");
  EXPECT_EQ(BattleWork.history.defenderFallenCount, 1);
  EXPECT_STREQ(BattleWork.history.defenderFallen[0], "Gen210");
}

}  // namespace
