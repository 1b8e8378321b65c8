// The whole program played season after season on each generated scenario, the player's turns
// ended at once and every box answered OK (so the player takes on every retainer offered) but the
// computer houses' questions, answered 決定 and 中止 in turn (diplomacy_tally.h), and the question
// after a Kampaku appointment, answered Yes (the game goes on), the world
// checked after every season and the computer houses' plans checked where their turns must have
// left them: after operations their orders, after the independents' phase the independents' and the
// generals in service of every side. The scenarios play at 初級, 中級 and 上級. Every 45 seasons the
// player saves at one of his turns (military, politics, operations in turn), and the saved slot
// must be one the load takes: its ids in range and its records agreeing.
//
// The long form, every scenario to its final year with a house that stands to it, is disabled by
// default:
//   TORVANE_LONG_SOAK=1 ctest -L long_soak --output-on-failure

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/ending_variants.h"
#include "model/game_files.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "model/load_checks.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "soak/diplomacy_tally.h"
#include "soak/field_soak.h"
#include "soak/independents_soak.h"
#include "soak/random_events_soak.h"
#include "soak/season_date.h"
#include "strategy/turns/living_houses.h"
#include "support/game_app.h"
#include "support/generated_save.h"
#include "support/turn_rows.h"
#include "ui/ending_window.h"
#include "war/battle/battle_results_corps.h"

namespace {

constexpr uint32_t RandomEventsStep = 0x040B0000;
// Seasons each scenario plays in the test suite; a few minutes for the three under the sanitizers.
constexpr int SoakSeasons = 200;
// Enough for any scenario to reach its final year.
constexpr int AllSeasons = 2000;
// Seasons between the player's saves.
constexpr int SaveEverySeasons = 45;

bool IsComputerHouse(std::size_t house) {
  return house != Game.playerHouse && IsLivingHouse(static_cast<uint8_t>(house));
}

// The ranges a season leaves the tables in, beyond the links WorldInvariantProblems checks.
std::vector<std::string> RangeProblems() {
  std::vector<std::string> out;
  for (std::size_t c = 0; c < CastleCount; ++c) {
    const CastleRecord& castle = Castles[c];
    const std::string where = "castle " + std::to_string(c) + ": ";
    if (castle.provisions > 100) out.push_back(where + "provisions " + std::to_string(castle.provisions));
    if (castle.level > castle.levelMax)
      out.push_back(where + "level " + std::to_string(castle.level) + " above " + std::to_string(castle.levelMax));
    for (std::size_t i = 1; i < GarrisonSlots; ++i)
      if (castle.garrison[i] != NoCorps && castle.garrison[i - 1] == NoCorps)
        out.push_back(where + "garrison[" + std::to_string(i) + "] follows an empty entry");
  }
  for (std::size_t h = 0; h < HouseCount; ++h) {
    if (!IsLivingHouse(static_cast<uint8_t>(h))) continue;
    for (std::size_t other = 0; other < HouseCount; ++other) {
      const uint8_t attitude = Houses[h].attitude[other];
      if (other != h && IsLivingHouse(static_cast<uint8_t>(other)) && (attitude < 1 || attitude > 100))
        out.push_back("house " + std::to_string(h) + ": attitude toward " + std::to_string(other) + " " +
                      std::to_string(attitude));
    }
  }
  for (std::size_t g = 0; g < GeneralCount; ++g)
    if (Generals[g].guns > 250)
      out.push_back("general " + std::to_string(g) + ": guns " + std::to_string(Generals[g].guns));
  return out;
}

// After the military phase every computer house has chosen its aggressiveness.
std::vector<std::string> AggressionProblems() {
  std::vector<std::string> out;
  for (std::size_t h = 0; h < HouseCount; ++h) {
    const uint8_t aggression = Houses[h].aiAggression;
    if (IsComputerHouse(h) && (aggression < 61 || aggression > 80))
      out.push_back("house " + std::to_string(h) + ": aiAggression " + std::to_string(aggression));
  }
  return out;
}

// After the politics phase every envelope of the military and politics turns is given back.
std::vector<std::string> EnvelopeProblems() {
  std::vector<std::string> out;
  for (std::size_t h = 0; h < HouseCount; ++h) {
    if (!IsComputerHouse(h)) continue;
    const HouseRecord& house = Houses[h];
    // Copied out: the packed record's money fields are not aligned for a reference.
    const std::pair<const char*, uint32_t> envelopes[] = {{"aiCp", uint32_t{house.aiCp}},
                                                          {"aiMoney", uint32_t{house.aiMoney}},
                                                          {"aiMoveCp", uint32_t{house.aiMoveCp}},
                                                          {"aiMoveMoney", uint32_t{house.aiMoveMoney}},
                                                          {"aiMilitaryCp", uint32_t{house.aiMilitaryCp}},
                                                          {"aiPoliticsCp", uint32_t{house.aiPoliticsCp}}};
    for (const auto& [name, value] : envelopes)
      if (value) out.push_back("house " + std::to_string(h) + ": " + name + " " + std::to_string(value));
  }
  return out;
}

bool Links(uint16_t a, uint16_t b) {
  for (uint16_t link : Castles[a].links)
    if (LinkWordCastle(link) == b) return true;
  return false;
}

// After operations: the operations envelopes are spent or given back, and each house's orders stand
// next to their targets, at most three of one house on one target.
std::vector<std::string> OrderProblems() {
  std::vector<std::string> out;
  for (std::size_t h = 0; h < HouseCount; ++h) {
    if (!IsComputerHouse(h)) continue;
    const HouseRecord& house = Houses[h];
    const std::string where = "house " + std::to_string(h) + ": ";
    if (house.aiOpsCp != 0 || house.aiOpsMoney != 0)
      out.push_back(where + "operations envelope " + std::to_string(house.aiOpsCp) + " CP, " +
                    std::to_string(uint32_t{house.aiOpsMoney}) + " money");
    std::map<uint16_t, int> perTarget;
    for (uint16_t c : house.corpsList) {
      if (c >= CorpsCount || Corps[c].targetCastle >= CastleCount) continue;
      const uint16_t t = Corps[c].targetCastle;
      if (++perTarget[t] == 4) out.push_back(where + "four corps on castle " + std::to_string(t));
      if (!Links(Corps[c].castle, t))
        out.push_back(where + "corps " + std::to_string(c) + " in castle " + std::to_string(Corps[c].castle) +
                      " is not next to its target " + std::to_string(t));
    }
  }
  return out;
}

// Generals in service by side: each house by its corps list, the independents by their band.
std::map<int, int> GeneralsBySide() {
  std::map<int, int> sides;
  for (std::size_t c = 0; c < CorpsCount; ++c) {
    int side = c >= IndependentCorpsFirst ? -1 : -2;
    for (std::size_t h = 0; h < HouseCount && side == -2; ++h)
      if (std::count(std::begin(Houses[h].corpsList), std::end(Houses[h].corpsList), c)) side = static_cast<int>(h);
    for (uint16_t g : Corps[c].members) sides[side] += g < GeneralCount;
  }
  return sides;
}

// What a season's operations and independents did, over the whole run.
struct PhaseCounts {
  int orders = 0;         // computer corps with a target after operations
  int mobilisations = 0;  // computer houses mobilised
  int sabotages = 0;      // castles broken or burnt and garrisons confused by a computer house
  int independents = 0;   // independents' corps with a target after their phase
};

// The castle and corps fields a sabotage changes, to tell one afterwards.
struct SabotageMarks {
  std::vector<uint8_t> level, provisions, fatigue;
  void Take() {
    level.clear(), provisions.clear(), fatigue.clear();
    for (const CastleRecord& k : Castles) level.push_back(k.level), provisions.push_back(k.provisions);
    for (const CorpsRecord& c : Corps) fatigue.push_back(c.fatigue);
  }
  int Count() const {
    int n = 0;
    for (std::size_t k = 0; k < CastleCount; ++k) {
      bool hit = Castles[k].level < level[k] || Castles[k].provisions < provisions[k];
      for (uint16_t c : Castles[k].garrison) hit = hit || (c < CorpsCount && Corps[c].fatigue > fatigue[c]);
      n += hit;
    }
    return n;
  }
};

// Every battle of the phase has sent its attackers on, and every lent corps is home or kept.
std::vector<std::string> BattlePhaseProblems() {
  std::vector<std::string> out;
  for (std::size_t c = 0; c < CastleCount; ++c)
    for (uint16_t slot : Castles[c].attackers)
      if (slot != NoCorps) out.push_back("castle " + std::to_string(c) + ": attacker " + std::to_string(slot));
  for (std::size_t c = 0; c < CorpsCount; ++c)
    if (Corps[c].lenderHouse != NoHouse)
      out.push_back("corps " + std::to_string(c) + ": lender " + std::to_string(Corps[c].lenderHouse));
  return out;
}

// A house whose last general fell keeps its castles with no one to succeed: the successions leave
// its fallen head as he is, until the house loses its last castle. The world check allows it; the
// soak counts it apart.
int HousesWithNoGeneralLeft() {
  int headless = 0;
  for (const HouseRecord& house : Houses) {
    if (house.headGeneral == NoGeneral) continue;
    bool leader = false;
    for (uint16_t corps : house.corpsList) leader |= corps < CorpsCount && Corps[corps].members[0] != NoGeneral;
    headless += !leader;
  }
  return headless;
}

int LivingHouses() {
  int living = 0;
  for (uint8_t h = 0; h < HouseCount; ++h) living += IsLivingHouse(h);
  return living;
}

struct SoakRun {
  const char* scenario;
  uint8_t difficulty;
  // A house that stands to the final year when its turns are ended at once: the first that did
  // when every house of the scenario was played so to the end. A change of the rules may let the
  // computer destroy it; the long form then says when it fell, and another is found the same way.
  uint8_t standingHouse;
};

constexpr const char* KampakuQuestion = "全国統一の野望を達成するために、さらに続けますか？";

class Soak : public GameAppTest, public ::testing::WithParamInterface<SoakRun> {
 protected:
  void SetUp() override {
    const uint8_t difficulty = GetParam().difficulty;
    ASSERT_TRUE(WriteGeneratedSave(folder, GetParam().scenario, [this, difficulty] {
      Game.difficulty = difficulty;
      return PlayersHouse();
    }));
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      if (diplomacy.Take(run)) return;
      if (run.caption == "合戦") {
        ++battles;
        return;
      }
      if (auto* ending = dynamic_cast<TEndingWin*>(&run.window)) endings.push_back(ending->variant);
      if (run.caption == "Data Check") Note("the data check: " + run.text);
      run.window.CloseWindow(run.text == KampakuQuestion ? IDYES : IDOK);
    });
  }

  // The largest house, the least likely to fall.
  virtual uint8_t PlayersHouse() { return LargestHouse(); }

  void Note(const std::string& problem) {
    if (problems.size() < 20) problems.push_back(Date() + " " + problem);
  }
  void NoteAll(const char* moment, const std::vector<std::string>& found) {
    for (const std::string& problem : found) Note(std::string(moment) + ": " + problem);
  }

  // Every player's turn is a moment the player can save at, so the world must pass what the load
  // checks there. At every 45th season one of them saves, through the game's own save, into the
  // next slot; what it wrote is the tables as they stand, which the load must take.
  void SaveAtTheTurn(PlayerPhase phase) {
    if (const char* file = FirstFileWithBrokenIds()) Note(std::string("at the player's turn, a broken id in ") + file);
    NoteAll("at the player's turn", WorldLinkProblems());
    if (played % SaveEverySeasons != 0 || savedAt == played || static_cast<int>(phase) != played / SaveEverySeasons % 3)
      return;
    savedAt = played;
    lastSlot = saves++ % SlotCount;
    if (!Client().WriteSlot(lastSlot)) return Note("the save failed");
    if (const char* file = FirstFileWithBrokenIds()) Note(std::string("the saved slot breaks an id of ") + file);
    if (const char* file = FirstFileWithContradictions())
      Note(std::string("the saved slot contradicts itself in ") + file);
  }

  // Plays up to `seasons` seasons from the loaded save, checking each as described at the top.
  // The player's house may fall and end the game; the soak of the scenario ends there.
  void Play(int seasons) {
    ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }, 600'000));
    historyAtStart = std::filesystem::file_size("KANIME.BIN");
    uint32_t last = NoStep;
    bool inEndChecks = false;
    const int livingAtStart = LivingHouses();
    diplomacy.Start();
    // What a season costs: the program's clock (ticks of 100 ms) and the machine's.
    const uint64_t clockAtStart = NowMs();
    const auto wallAtStart = std::chrono::steady_clock::now();
    uint8_t owners[CastleCount] = {};
    Seasons().atPlayerTurn = [this](PlayerPhase phase) { SaveAtTheTurn(phase); };
    const bool ran = Seasons().RunUntil(
        [&] {
          if (Game.flowGame != 1) return gameEnded = true;
          diplomacy.Watch();
          const uint32_t step = CurrentStep();
          if (step == last) return played >= seasons;
          last = step;
          if (step == PoliticsHead) NoteAll("after the military phase", AggressionProblems());
          if (step == OperationsHead) {
            NoteAll("after the politics phase", EnvelopeProblems());
            diplomacy.AfterPolitics();
            sidesBefore = GeneralsBySide();
            sabotage.Take();
          }
          if (step == IndependentsHead) {
            NoteAll("after operations", OrderProblems());
            independents.Take();
            for (std::size_t h = 0; h < HouseCount; ++h) {
              if (!IsComputerHouse(h)) continue;
              counts.mobilisations += Houses[h].mobilised;
              for (uint16_t c : Houses[h].corpsList)
                counts.orders += c < CorpsCount && Corps[c].targetCastle != NoCastle;
            }
            counts.sabotages += sabotage.Count();
          }
          // A head who fell in battle is reported until the successions of the next season update.
          if (step == MilitaryHead) {
            NoteAll("after the season update", WorldInvariantProblems());
            headlessSeasons += HousesWithNoGeneralLeft();
            NoteAll("after the season update", SeasonRangeProblems());
          }
          if (step == RandomEventsStep) events.Take(Client().Events());
          // The step code seen is the row that has just run.
          if (step == LastIndependentsStep) {
            NoteAll("after the independents", independents.Problems());
            NoteAll("after the independents", WorldInvariantProblems());
            if (GeneralsBySide() != sidesBefore)
              Note("generals in service changed sides in operations or the independents' phase");
            for (std::size_t c = IndependentCorpsFirst; c < CorpsCount; ++c)
              counts.independents += Corps[c].members[0] != NoGeneral && Corps[c].targetCastle != NoCastle;
            for (std::size_t c = 0; c < CastleCount; ++c) owners[c] = Castles[c].ownerHouse;
          }
          if (step == BattleHead) {
            NoteAll("after the battle phase", BattlePhaseProblems());
            for (std::size_t c = 0; c < CastleCount; ++c) captures += owners[c] != Castles[c].ownerHouse;
          }
          const bool endChecks = (step >> 24) == EndChecksPhase;
          if (inEndChecks && !endChecks) {
            NoteAll("after the season", RangeProblems());
            NoteAll("after the season", diplomacy.AfterSeason());
            ++played;
          }
          inEndChecks = endChecks;
          return played >= seasons;
        },
        3'600'000ull * static_cast<uint64_t>(seasons));
    ASSERT_TRUE(ran || gameEnded) << Seasons().problem() << " at " << Date();
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_GT(counts.orders, 0) << "no computer house ever ordered an attack";
    EXPECT_TRUE(diplomacy.RelationsChanged()) << "no tie between houses ever changed";
    std::cout << GetParam().scenario << " at difficulty " << int(GetParam().difficulty) << ": " << played
              << " seasons to " << Date() << (gameEnded ? ", the game ended" : "") << "; " << counts.orders
              << " attack orders, " << counts.mobilisations << " mobilisations, " << counts.sabotages << " sabotages, "
              << counts.independents << " independents' targets; " << battles << " battles, " << captures
              << " castles taken, " << livingAtStart - LivingHouses() << " houses destroyed, " << headlessSeasons
              << " house-seasons with no general left; " << saves << " slots saved; " << diplomacy.Summary() << "\n";
    field.Print(std::cout);
    std::cout << "  events: " << events.Line() << "\n";
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallAtStart).count();
    const int perSeason = std::max(played, 1);
    std::cout << "  per season: " << (NowMs() - clockAtStart) / 100 / perSeason << " ticks, " << wallMs / perSeason
              << " ms of wall time\n";
  }

  std::vector<std::string> problems;  // the first few, with their dates
  PhaseCounts counts;
  std::map<int, int> sidesBefore;
  SabotageMarks sabotage;
  IndependentsPhaseCheck independents;
  DiplomacyTally diplomacy;
  int played = 0;
  bool gameEnded = false;
  int battles = 0;
  int captures = 0;
  int headlessSeasons = 0;
  int saves = 0;
  int savedAt = -1;  // the season of the last save
  int lastSlot = 0;
  uintmax_t historyAtStart = 0;
  FieldSoak field;
  RandomEventTally events;
  std::vector<int> endings;  // the variants of the endings shown, in order
};

TEST_P(Soak, SeasonsKeepTheWorldSoundAndThePlansInRange) {
  Play(SoakSeasons);
  if (!gameEnded) {
    EXPECT_EQ(played, SoakSeasons);
    // Only the player's battles are recorded, and the computer fights them unseen.
    EXPECT_EQ(std::filesystem::file_size("KANIME.BIN"), historyAtStart + SoakSeasons * SeasonSnapshotSize);
  }
  EXPECT_GT(captures, 0) << "battles are fought to the end";
  EXPECT_EQ(field.Problems(), std::vector<std::string>{});
  EXPECT_EQ(events.Missing(), std::vector<std::string>{}) << "events that never struck";
  // The last save loads as the player would load it.
  ASSERT_GT(saves, 0);
  EXPECT_NO_THROW(Client().LoadScenario(lastSlot));
}

const SoakRun Runs[] = {{"DA", 0, 18}, {"DB", 2, 32}, {"DC", 1, 25}};

std::string RunName(const ::testing::TestParamInfo<SoakRun>& info) {
  return std::string(info.param.scenario) + "_difficulty" + std::to_string(info.param.difficulty);
}

INSTANTIATE_TEST_SUITE_P(GeneratedScenarios, Soak, ::testing::ValuesIn(Runs), RunName);

// Each scenario played to its end with a house that stands: the game ends in the winter of the
// year before the last with the final year's ending, and with no other ending before it.
class SoakToTheFinalYear : public Soak {
 protected:
  uint8_t PlayersHouse() override { return GetParam().standingHouse; }
};

TEST_P(SoakToTheFinalYear, DISABLED_ToTheFinalYear) {
  if (!std::getenv("TORVANE_LONG_SOAK")) GTEST_SKIP() << "set TORVANE_LONG_SOAK=1 to play to the final year";
  const uint16_t lastYear = Game.lastYear;
  Play(AllSeasons);
  EXPECT_TRUE(gameEnded);
  ASSERT_TRUE(IsLivingHouse(Game.playerHouse)) << "house " << int(Game.playerHouse) << " fell by " << Date();
  EXPECT_EQ(Game.year, lastYear - 1);
  EXPECT_EQ(Game.season, 3);
  ASSERT_FALSE(endings.empty());
  EXPECT_EQ(endings.back(), EndingVariant::FinalYear);
  for (std::size_t i = 0; i + 1 < endings.size(); ++i)
    EXPECT_EQ(endings[i], EndingVariant::Kampaku) << "only the Kampaku ending, which goes on, comes before";
}

INSTANTIATE_TEST_SUITE_P(GeneratedScenarios, SoakToTheFinalYear, ::testing::ValuesIn(Runs), RunName);

}  // namespace
