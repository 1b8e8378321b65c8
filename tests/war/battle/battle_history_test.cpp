// The record of a notable battle in the history log, with the player's battles fought row by row.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/gx_command.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "support/game_app.h"
#include "support/siege_watchdog.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "war/battle/battle_results.h"
#include "war/battle/battle_step_table.h"
#include "war/battle/battle_steps.h"
#include "war/siege/siege.h"

namespace {

// Fixture for the history-log tests: each test starts from the tiny game written to the folder and
// built, with the siege world laid out by BuildSiegeWorld.
class BattleHistory : public GameAppTest, public SiegeTables {
 protected:
  // WriteTinyGame has to fill the folder before Build loads it, and BuildSiegeWorld runs after
  // Build so its tables are set on the game that was loaded.
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
  }
  // Reads the whole history file as raw bytes. If the file cannot be opened, the result is empty.
  // Tests compare its size before and after a fight, so only what that fight appended is looked
  // at.
  std::vector<uint8_t> Log() const {
    std::ifstream in(folder.Path() + "/KANIME.BIN", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The siege's rows one per tick, then the write-back, the outcome and the end, as the battle walks
  // them.
  void FightFromTheSiege() {
    BattleCommand battle;
    battle.JumpTo(BattleStep::Siege);
    // The 200-tick cap stops a siege that never ends from hanging the test. The check after Next
    // leaves the loop as soon as the masked phase is no longer Siege, so SiegeStep never runs on
    // the step that follows the siege.
    for (int tick = 0; tick < 200; ++tick) {
      battle.Next();
      if (battle.MaskedCode(PhaseMask) != BattleStep::Siege) break;
      SiegeStep(battle);
    }
    // Casualties are written back first, then the outcome is applied, and only then is the history
    // appended, so the record sees the final state of the battle.
    WriteBackCasualties();
    ApplyOutcome();
    AppendHistory(Client());
  }
};

// One row of the notable-battle table: the sides' strengths, the player's house total, the
// defending leader's status, the castle's levelMax and provisions, and whether a record is
// expected.
struct NotableCase {
  const char* what;
  bool playerAttacks;
  uint16_t attackerSoldiers, defenderSoldiers;
  uint32_t playerTotal;  // HouseRecord.totalSoldiers of the player's house
  uint8_t leaderStatus;  // of the defending leader
  uint8_t levelMax;
  bool starved;  // the castle falls for want of provisions
  bool notable;
};

TEST_F(BattleHistory, NotableBattlesAreRecordedAndOthersAreNot) {
  // soldierCap 50: "big" is 300 on each side.
  const NotableCase cases[] = {
      {"both sides big", true, 400, 300, 0, 0, 10, false, true},
      {"only one side big", true, 400, 299, 0, 0, 10, false, false},
      {"the player brings 80 % of his soldiers", true, 100, 10, 125, 0, 10, false, true},
      {"79 %", true, 100, 10, 127, 0, 10, false, false},
      {"the defending player brings all of his", false, 100, 10, 10, 0, 10, false, true},
      {"a head or an heir leads a unit", false, 100, 10, 0, 1, 10, false, true},
      {"a great castle falls", true, 100, 10, 0, 0, 25, true, true},
      {"a castle of 24 falls", true, 100, 10, 0, 0, 24, true, false},
      {"a great castle holds", true, 100, 10, 0, 0, 25, false, false},
  };
  // Each row rebuilds the siege world. The log file is not reset between rows, which is why each
  // row measures the size just before its own fight.
  for (const NotableCase& c : cases) {
    SCOPED_TRACE(c.what);
    BuildSiegeWorld();
    Game.playerHouse = c.playerAttacks ? Attacker : Defender;
    Houses[Game.playerHouse].totalSoldiers = c.playerTotal;
    Castles[Refuge].ownerHouse = 3;  // no retreat and no talks
    Castles[BattleCastleId].levelMax = c.levelMax;
    // Provisions 1 lets the castle fall for want of food during the siege; 100 lets it hold, so
    // castleFell in the record follows starved.
    Castles[BattleCastleId].provisions = c.starved ? 1 : 100;
    AddCorps(Defender, 70, BattleCastleId, {{210, c.defenderSoldiers, 0, c.leaderStatus, 100}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, c.attackerSoldiers}});
    March(64);
    SetUpBattle(c.playerAttacks ? ViewPlayerAttacks : ViewPlayerDefends);
    // The size is taken after SetUpBattle, so anything written during setup is not counted as the
    // fight's record.
    const std::size_t before = Log().size();

    ReturnsWithin([this] { FightFromTheSiege(); });

    const std::vector<uint8_t> log = Log();
    // A notable battle appends exactly one HistoryRecord; any other battle appends nothing. Rows
    // "80 %" and "79 %" sit on the line: 100 of 125 is 80 %, while 100 of 127 is about 78.7 %.
    ASSERT_EQ(log.size(), before + (c.notable ? sizeof(HistoryRecord) : 0));
    if (!c.notable) continue;
    HistoryRecord r;
    // The record is copied out of the byte vector instead of being cast in place, because the
    // vector's data at that offset need not be aligned for HistoryRecord.
    std::memcpy(&r, log.data() + before, sizeof r);
    EXPECT_STREQ(r.tag, "HISTORY");
    EXPECT_EQ(+r.size, 540);
    EXPECT_EQ(+r.year, 1560);
    EXPECT_EQ(r.season, 0);
    EXPECT_STREQ(r.attackerName, "Attack");
    EXPECT_STREQ(r.defenderName, "Defend");
    EXPECT_EQ(+r.attackerSoldiers, c.attackerSoldiers);
    EXPECT_EQ(+r.defenderSoldiers, c.defenderSoldiers);
    EXPECT_EQ(+r.castle, BattleCastleId);
    EXPECT_EQ(r.castleLevel, 5);
    EXPECT_EQ(r.castleFell, c.starved ? 1 : 0);
    EXPECT_EQ(r.outcome, 0);
    // Each fallen list holds at most twelve names, whatever the fight produced.
    EXPECT_LE(r.attackerFallenCount, 12);
    EXPECT_LE(r.defenderFallenCount, 12);
  }
}

// The defending corps 70 has four generals, 210 to 213, and ten names are already in the
// defenders' fallen list. Only two more names fit.
TEST_F(BattleHistory, TheFallenAreNamedTwelveAtMostAndLeaveService) {
  Game.playerHouse = Attacker;
  Castles[Refuge].ownerHouse = 3;
  Castles[BattleCastleId].levelMax = 30;
  Castles[BattleCastleId].provisions = 1;
  AddCorps(Defender, 70, BattleCastleId, {{210, 20}, {211, 20}, {212, 20}, {213, 20}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 100}});
  March(64);
  SetUpBattle(ViewPlayerAttacks);
  // Ten fell in the field already; three more fell before the siege's end.
  HistoryRecord& record = BattleWork.history;
  // Each name slot is 20 bytes, and snprintf keeps the terminator within it.
  for (int i = 0; i < 10; ++i) std::snprintf(record.defenderFallen[i], 20, "Field%d", i);
  record.defenderFallenCount = 10;
  // Units 1 to 3 of side 1 are generals 211 to 213; state 2 marks them as fallen, as in the
  // results tests.
  for (int u = 1; u < 4; ++u) BattleWork.units[1][u].generalState = 2;
  const std::size_t before = Log().size();

  ReturnsWithin([this] { FightFromTheSiege(); });

  const std::vector<uint8_t> log = Log();
  // 540 bytes is one HistoryRecord, the same size the record's own size field reports.
  ASSERT_EQ(log.size(), before + 540);
  HistoryRecord r;
  std::memcpy(&r, log.data() + before, sizeof r);
  EXPECT_EQ(r.defenderFallenCount, 12);
  // The new names follow the ten already there in unit order, so 211 and 212 fill slots 10 and 11
  // and 213 finds no room.
  EXPECT_STREQ(r.defenderFallen[10], "Gen211");
  EXPECT_STREQ(r.defenderFallen[11], "Gen212");
  // The last byte of the last name slot stays zero, so the name is terminated within its 20 bytes.
  EXPECT_EQ(r.defenderFallen[12 - 1][19], 0);
  // All three fallen leave service, including 213, whose name did not fit in the list.
  for (uint16_t g : {211, 212, 213}) {
    SCOPED_TRACE(g);
    EXPECT_EQ(+Generals[g].corps, NoCorps);
    EXPECT_EQ(Generals[g].appearYear, 0xFF);
  }
}

// Both sides look notable here: 400 soldiers each, leaders of status 1, and an attacker whose
// house total is 1. Still, neither side is the player's house (3), so nothing may be written.
TEST_F(BattleHistory, ABattleOfTwoComputerHousesIsNeverRecorded) {
  Game.playerHouse = 3;
  Houses[Attacker].totalSoldiers = 1;
  AddCorps(Defender, 70, BattleCastleId, {{210, 400, 0, 1}});
  AddCorps(Attacker, 64, Home, {{AttackerHead, 400, 0, 1}});
  March(64);
  SetUpBattle(ViewNoHumanSide);
  // With no human side, SetUpBattle does not stamp the history tag.
  EXPECT_STRNE(BattleWork.history.tag, "HISTORY");
  const std::size_t before = Log().size();
  BattleCommand battle;
  battle.JumpTo(BattleStep::Siege);
  // A single Next and SiegeStep are enough here. The test only checks that AppendHistory writes
  // nothing, not how the siege ends.
  battle.Next();
  SiegeStep(battle);
  WriteBackCasualties();
  ApplyOutcome();
  AppendHistory(Client());
  EXPECT_EQ(Log().size(), before);
}

}  // namespace
