// The player's whole battles through the battle window, answered as a player would by the battle
// driver: his attack, the field won and the castle besieged until it falls, and his defence; and
// the same battle fought twice, and with the strike pictures off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "model/world_invariants.h"
#include "support/battle_driver.h"
#include "support/game_app.h"
#include "support/recording_audio.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "support/world_snapshot.h"
#include "war/battle/battle_steps.h"
#include "war/window/battle_window.h"

namespace {

constexpr uint16_t PlayersCorps = 5;  // the player's band holds corps 0-63
constexpr uint16_t Surrendering = 70;
constexpr uint16_t Surrenderer = 210;  // leads corps 70: a retainer of loyalty 0

class BattleScenarios : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    modals.Always([this](ModalRun& run) {
      if (driver && driver->Answer(run)) return;
      if (run.caption == "合戦") return;
      others.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
  }
  // House 1 besieges house 2's castle 6 with a corps of four strong generals, led by its head; a
  // weak corps of house 2, led by a retainer of loyalty 0, holds it and comes out to meet them. Its
  // refuge, castle 7, belongs to a third house, so nobody can fall back. The castle is high enough
  // to stand an assault and short of food.
  void BuildBattle(uint8_t player, bool refugeOpen = false) {
    const uint16_t attackingCorps = player == Attacker ? PlayersCorps : 64;
    const uint16_t defendingCorps = player == Defender ? PlayersCorps : Surrendering;
    BuildSiegeWorld();
    Seed(7);
    Game.flowGame = 1;
    Game.playerHouse = player;
    Houses[3].headGeneral = Houses[3].heirs[0] = 300;
    Castles[30].ownerHouse = 3;
    AddCorps(3, 67, 30, {{300, 10, 0, 1}});
    if (!refugeOpen) Castles[Refuge].ownerHouse = 3;
    Castles[8].ownerHouse = Defender;
    AddCorps(Defender, player == Defender ? 15 : 75, 8, {{DefenderHead, 10, 0, 1}});
    AddCorps(Defender, defendingCorps, BattleCastleId,
             {{Surrenderer, 150, 0, 0, 0, 20, 20}, {211, 150, 0, 0, 0, 20, 20}, {212, 150, 0, 0, 0, 20, 20}});
    AddCorps(Attacker, attackingCorps, Home,
             {{AttackerHead, 250, 20, 1, 80, 100, 100},
              {101, 250, 20, 0, 80, 100, 100},
              {102, 250, 20, 0, 80, 100, 100},
              {103, 250, 20, 0, 80, 100, 100}});
    March(attackingCorps);
    CastleRecord& castle = Castles[BattleCastleId];
    castle.level = 40;
    castle.levelMax = 50;
    castle.provisions = 4;
  }
  // Fights the battle at castle 6 through the window; the driver answers with the policy.
  void Fight(BattlePolicy policy = {}) {
    Ui.computerFightsPlayerBattles = 0;
    driver = std::make_unique<BattleDriver>(std::move(policy));
    logBefore = LogSize();
    Client().OpenBattle(BattleCastleId);
  }
  std::size_t LogSize() const {
    std::ifstream in(folder.Path() + "/KANIME.BIN", std::ios::binary | std::ios::ate);
    return static_cast<std::size_t>(in.tellg());
  }
  HistoryRecord LastRecord() const {
    HistoryRecord record{};
    std::ifstream in(folder.Path() + "/KANIME.BIN", std::ios::binary);
    in.seekg(-static_cast<std::streamoff>(sizeof record), std::ios::end);
    in.read(reinterpret_cast<char*>(&record), sizeof record);
    return record;
  }
  // The frame stays out of sight until the field's set-up or the siege shows it at its slot with
  // a 640 x 400 client, and is 0 x 0 once the outcome is applied.
  void ExpectFrameShownOnlyWhileFighting() const {
    bool seenShown = false;
    for (const BattleDriver::FrameLook& look : driver->frames) {
      if (look.step < BattleStep::FieldBattle) {
        EXPECT_FALSE(look.shown) << std::hex << look.step;
      }
      if (look.step == BattleStep::Outcome) {
        EXPECT_EQ(look.window.Width(), 0);
        EXPECT_EQ(look.window.Height(), 0);
      } else if (look.shown) {
        seenShown = true;
        EXPECT_EQ(look.client.Width(), BattleClient::Width);
        EXPECT_EQ(look.client.Height(), BattleClient::Height);
        EXPECT_EQ(look.window.left, Ui.palettePos[PaletteSlot::Battle].x);
        EXPECT_EQ(look.window.top, Ui.palettePos[PaletteSlot::Battle].y);
      }
    }
    EXPECT_TRUE(seenShown);
    // A field battle shows the frame with its weather's text; the steps before it tell over the map.
    bool field = false;
    for (const BattleDriver::Notice& notice : driver->notices) field |= notice.text.rfind("天候は", 0) == 0;
    for (const BattleDriver::Notice& notice : driver->notices) {
      if (notice.text.rfind("天候は", 0) == 0 || (!field && notice.step >= BattleStep::FieldBattle)) break;
      EXPECT_FALSE(notice.frameShown) << std::hex << notice.step;
    }
  }
  bool Told(const std::string& start) const {
    for (const BattleDriver::Notice& notice : driver->notices)
      if (notice.text.rfind(start, 0) == 0) return true;
    return false;
  }
  // Afterwards the battle window is gone and the program goes on as before it.
  void ExpectProgramRestored() const {
    EXPECT_EQ(Client().battlePalette, nullptr);
    EXPECT_EQ(BattleClient::Active(), nullptr);
    EXPECT_EQ(Ui.inputEnabled, 1);
    EXPECT_FALSE(Client().Sequencer().IsState(1)) << "the main script is not left paused";
    for (uint16_t slot : Castles[BattleCastleId].attackers) EXPECT_EQ(slot, NoCorps);
    EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{});
    EXPECT_EQ(others, std::vector<std::string>{});
  }

  std::size_t Played(const std::string& effect) const {
    const std::vector<std::string> opened = audio.Opened();
    return static_cast<std::size_t>(std::count(opened.begin(), opened.end(), effect));
  }

  RecordingAudio audio;
  std::unique_ptr<BattleDriver> driver;
  std::vector<std::string> others;
  std::size_t logBefore = 0;
};

TEST_F(BattleScenarios, ThePlayerWinsTheFieldAndTakesTheCastleAndItsCorps) {
  BuildBattle(Attacker);
  Fight();

  EXPECT_EQ(BattleWork.viewMode, ViewPlayerAttacks);
  EXPECT_EQ(driver->formations, 1) << "the defenders came out";
  EXPECT_EQ(BattleWork.sides[0].formation, 0) << "横陣";
  EXPECT_GE(driver->halfRounds, 1);
  EXPECT_GE(driver->attacks, 1) << "an attack with a target click";
  EXPECT_EQ(driver->sharedColumns, 0) << "no computer side has two units in one column";
  EXPECT_EQ(driver->sortieAsks + driver->sortieConfirms, 0) << "dialog 9 is the defender's";
  EXPECT_TRUE(Told("天候は"));
  ExpectFrameShownOnlyWhileFighting();

  // The siege: an assault with its picks, then encirclement until the castle starves.
  ASSERT_GE(driver->methods.size(), 2u);
  EXPECT_EQ(driver->methods[0], SiegeAssault);
  for (std::size_t i = 1; i < driver->methods.size(); ++i) EXPECT_EQ(driver->methods[i], SiegeEncircle);
  for (std::size_t i = 1; i < driver->methodRounds.size(); ++i)
    EXPECT_LT(driver->methodRounds[i], driver->methodRounds[i - 1]) << "once a round";
  ASSERT_EQ(driver->assaults.size(), 1u);
  EXPECT_GE(driver->assaults[0].picks, 1);
  EXPECT_EQ(driver->assaults[0].picks, driver->assaults[0].asked) << "one pick for each corps with troops";
  // Each action sounded its effect: his attacks, each corps' assault, each encirclement.
  EXPECT_GE(Played("KOUGEKI.WAV"), 1u);
  EXPECT_EQ(Played("KYOUSHU.WAV"), static_cast<std::size_t>(driver->assaults[0].picks));
  EXPECT_EQ(Played("HOUI.WAV"), driver->methods.size() - 1);
  // The castle fell, and its corps gave itself up and became the player's.
  EXPECT_EQ(Castles[BattleCastleId].ownerHouse, Attacker);
  EXPECT_EQ(driver->surrenders, 1) << "dialog 11 once for the corps";
  const uint16_t taken = Generals[Surrenderer].corps;
  ASSERT_LT(taken, CorpsCount);
  EXPECT_EQ(Castles[Corps[taken].castle].ownerHouse, Attacker);
  EXPECT_NE(std::find(std::begin(Houses[Attacker].corpsList), std::end(Houses[Attacker].corpsList), taken),
            std::end(Houses[Attacker].corpsList));

  // The head led: the battle is in the history log.
  ASSERT_EQ(LogSize(), logBefore + sizeof(HistoryRecord));
  const HistoryRecord record = LastRecord();
  EXPECT_STREQ(record.tag, "HISTORY");
  EXPECT_EQ(record.size, sizeof(HistoryRecord));
  EXPECT_EQ(record.year, Game.year);
  EXPECT_EQ(record.season, Game.season);
  EXPECT_EQ(record.castle, BattleCastleId);
  EXPECT_EQ(record.castleLevel, 40) << "the level when the battle began";
  EXPECT_EQ(record.castleFell, 1);
  EXPECT_LE(record.attackerFallenCount, 12);
  EXPECT_LE(record.defenderFallenCount, 12);
  EXPECT_EQ(driver->talks, 0) << "nowhere to go: no talks";
  ExpectProgramRestored();
}

// The player defends: he is asked whether his corps comes out; with troops he may, and then gives
// the field up with 全軍退却, or stays in; without troops he is only told. The siege follows each
// time: he marks who retreats (nobody), the starved castle offers talks, and no surrender is his to
// take.
struct DefenceCase {
  const char* name;
  bool sortie;
  uint16_t soldiers;  // of each defending general
  int formations;     // the player formed for a field battle
  int asks;           // dialog 9 in ask mode
  int confirms;       // dialog 9 in confirm mode
};

class ThePlayerDefends : public BattleScenarios, public testing::WithParamInterface<DefenceCase> {};

TEST_P(ThePlayerDefends, AndTheCastleIsBesieged) {
  const DefenceCase& c = GetParam();
  BuildBattle(Defender, true);
  for (uint16_t g : {Surrenderer, uint16_t{211}, uint16_t{212}}) Generals[g].soldiers = c.soldiers;
  BattlePolicy policy;
  policy.sortie = c.sortie;
  policy.retreatFromField = true;
  policy.acceptTalks = true;
  Fight(policy);

  EXPECT_EQ(BattleWork.viewMode, ViewPlayerDefends);
  EXPECT_EQ(driver->sortieAsks, c.asks);
  EXPECT_EQ(driver->sortieConfirms, c.confirms);
  EXPECT_EQ(driver->formations, c.formations);
  EXPECT_EQ(driver->fieldRetreats, c.formations) << "全軍退却 gave the field up";
  EXPECT_EQ(driver->retreatDialogs, 1) << "the siege followed";
  EXPECT_EQ(Told("天候は"), c.formations == 1);
  EXPECT_TRUE(driver->methods.empty()) << "the computer besieges";
  EXPECT_EQ(driver->surrenders, 0) << "dialog 11 is the attacker's";
  // The starved castle offers talks; he asks, and the attacker takes the castle without a fight.
  EXPECT_EQ(driver->talks, 1);
  EXPECT_EQ(BattleWork.result, ResultDefendersWithdraw);
  EXPECT_EQ(Castles[BattleCastleId].ownerHouse, Attacker);
  ExpectProgramRestored();
}

INSTANTIATE_TEST_SUITE_P(Sortie, ThePlayerDefends,
                         testing::Values(DefenceCase{"ComesOutAndGivesTheFieldUp", true, 150, 1, 1, 0},
                                         DefenceCase{"StaysIn", false, 150, 0, 1, 0},
                                         DefenceCase{"HasNoTroopsToComeOut", true, 0, 0, 0, 1}),
                         [](const testing::TestParamInfo<DefenceCase>& info) { return info.param.name; });

// The player gives the field up with 全軍退却: as the attacker the battle ends there, as the
// defender the siege follows. The attack stays on the message line while the castle is fought over
// and leaves it once the battle is decided, before its outcome is told.
TEST_F(BattleScenarios, TheAttackLeavesTheMessageLineOnceTheBattleIsDecided) {
  for (const uint8_t player : {Attacker, Defender}) {
    SCOPED_TRACE(player == Attacker ? "the attacker gives up" : "the defender gives up the field");
    BuildBattle(player, player == Defender);
    BattlePolicy policy;
    policy.retreatFromField = true;
    Fight(policy);
    EXPECT_EQ(driver->fieldRetreats, 1);
    int fought = 0, told = 0;
    for (const BattleDriver::Notice& n : driver->notices) {
      const bool decided = n.step == BattleStep::Outcome || n.step == BattleStep::End;
      if (decided) {
        ++told;
        EXPECT_EQ(n.messageLine, "") << n.text;
      } else if (n.step >= BattleStep::FieldBattle && n.messageLine.find("攻め込みました") != std::string::npos) {
        ++fought;
      }
    }
    EXPECT_GT(fought, 0) << "the attack is on the line while it is fought";
    EXPECT_GT(told, 0);
    EXPECT_STREQ(LastMessage.text, "");
  }
}

// The same world, seed and answers fight the same battle to the byte; without the strike pictures
// only what is shown changes.
TEST_F(BattleScenarios, TheSameAnswersFightTheSameBattleAndThePicturesChangeOnlyTheView) {
  struct Run {
    std::unique_ptr<WorldSnapshot> tables;
    HistoryRecord record;
    int waits;
  };
  auto fight = [this](uint8_t pictures) {
    BuildBattle(Attacker);
    Game.battleAnim = pictures;
    Fight();
    return Run{std::make_unique<WorldSnapshot>(), LastRecord(), driver->waits};
  };
  const Run first = fight(1);
  const Run again = fight(1);
  const Run plain = fight(0);
  EXPECT_TRUE(*again.tables == *first.tables);
  EXPECT_EQ(std::memcmp(&again.record, &first.record, sizeof first.record), 0);
  EXPECT_TRUE(*plain.tables == *first.tables) << "the pictures change no table";
  EXPECT_EQ(std::memcmp(&plain.record, &first.record, sizeof first.record), 0);
  EXPECT_GT(first.waits, plain.waits) << "each strike's picture waits";
}

}  // namespace
