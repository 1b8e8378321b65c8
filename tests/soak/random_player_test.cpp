// A seeded random player plays a new game through the program's own windows (soak/random_player.h):
// the game is begun through the real dialogs, with the scenario, the house (a province clicked on
// the map) and the difficulty drawn from the seed, and then every click, button, close and answer
// is the player's, the battles fought through the battle window. After every action and every season
// there must be no sanitizer report (the sanitizer build ends the process on one, printing the
// player's report), no stall, no "Data Check" box, and the world's links must hold at the start of
// each season. A failure prints the seed and the last actions, so it plays again the same way:
// everything runs on the virtual clock and every draw comes from the seed.
//
// The test suite plays a few seeds. More run by hand, from the build folder:
//   TORVANE_RANDOM_SEEDS=1-400 tests/test_soak --gtest_filter='RandomPlayer*'
// (a list such as 4,9,30-40 works too); TORVANE_RANDOM_SEASONS=12 plays each for 12 seasons, not 3.

#include "soak/random_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/runtime_random.h"
#include "platform/sjis_text.h"
#include "resources/resource_ids.h"
#include "soak/season_date.h"
#include "support/game_app.h"
#include "support/province_click.h"
#include "support/turn_rows.h"

namespace {

constexpr int DefaultSeasons = 3;
constexpr uint64_t MaxMsPerSeason = 2 * 3600 * 1000;
constexpr int StartQuit = 2;            // the start dialog's 終了
constexpr int FirstChoiceButton = 101;  // of the scenario and the difficulty dialogs
// Seeds the test suite plays in each build: a game of each scenario, one with many battles.
const std::vector<uint32_t> SuiteSeeds = {4, 19, 34};

// The seasons TORVANE_RANDOM_SEASONS asks for each seed, else the suite's.
int SeasonsPerSeed() {
  const char* asked = std::getenv("TORVANE_RANDOM_SEASONS");
  const int seasons = asked ? std::atoi(asked) : 0;
  return seasons > 0 ? seasons : DefaultSeasons;
}

// The seeds TORVANE_RANDOM_SEEDS names ("1-200", "4,9,30-40"), else the suite's.
std::vector<uint32_t> SeedsToPlay() {
  const char* asked = std::getenv("TORVANE_RANDOM_SEEDS");
  if (!asked || !*asked) return SuiteSeeds;
  std::vector<uint32_t> seeds;
  const std::string list = asked;
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t end = std::min(list.find(',', at), list.size());
    const std::string item = list.substr(at, end - at);
    const std::size_t dash = item.find('-');
    const unsigned long first = std::strtoul(item.c_str(), nullptr, 10);
    const unsigned long last = dash == std::string::npos ? first : std::strtoul(item.c_str() + dash + 1, nullptr, 10);
    for (unsigned long s = first; s <= last; ++s) seeds.push_back(static_cast<uint32_t>(s));
    at = end + 1;
  }
  return seeds;
}

// Once the map waits for the player's house, clicks a province where a house holds a castle.
class HousePick : public TWindow {
 public:
  HousePick(TGxMDIClient& client, RandomPlayer& player) : TWindow(nullptr), client_(client), player_(player) {
    SetTimer(1, 100);
  }
  void EvTimer(unsigned) override {
    std::vector<uint8_t> held;
    for (uint8_t p = 0; p < ProvinceCount; ++p)
      for (uint32_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle && c < CastleCount; ++c)
        if (Castles[c].ownerHouse < HouseCount) {
          held.push_back(p);
          break;
        }
    if (Ui.inputEnabled != 0 || held.empty() || !client_.MapWindow()) return;
    KillTimer(1);
    const uint8_t province = held[player_.Below(held.size())];
    player_.Note("the house is picked in province " + std::to_string(province));
    click_ = std::make_unique<ProvinceClick>(*client_.MapWindow(), province, 1);
  }

 private:
  TGxMDIClient& client_;
  RandomPlayer& player_;
  std::unique_ptr<ProvinceClick> click_;
};

class RandomPlay : public GameAppTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
    Ui.computerFightsPlayerBattles = 0;  // the player fights his battles through the window
    player = std::make_unique<RandomPlayer>(GetParam(), Client());
    // The run-time generator goes on from wherever the tests before left it, and a new game draws
    // from it before it seeds it: it starts from the player's seed too.
    RuntimeSrand(player->Below(0x10000));
  }
  void TearDown() override { player.reset(); }

  // Logs every modal window the player can see (the computer's battles run unseen, one a tick),
  // and every message box. A data check or the game's error box fails the play; once it has
  // failed, every window is closed as it opens, so the program winds down and closes. The start
  // dialog after a game has ended closes the program.
  void Watch(ModalRun& run) {
    if (run.window.IsWindowVisible() || !run.text.empty())
      player->Note("opens '" + SjisToUtf8(run.caption) + "'" + (run.text.empty() ? "" : ": " + SjisToUtf8(run.text)));
    if (run.resourceId == DialogStart && begun) {
      gameEnded = player->Failure().empty();
      player->Stop();
      return static_cast<TDialog&>(run.window).PressButton(StartQuit);
    }
    if (!player->Failure().empty()) return run.window.CloseWindow(IDCANCEL);
    if (run.resourceId == DialogDifficulty) {
      // The new game has taken its seed from the clock, which tells how long the process has run;
      // the player's seed stands in, so a seed plays the same way alone or after others.
      Game.randomSeed = static_cast<uint16_t>(player->Below(0x10000));
      return static_cast<TDialog&>(run.window).PressButton(FirstChoiceButton + difficulty);
    }
    if (run.caption == "Data Check") player->Fail("a data check box at " + Date() + ": " + SjisToUtf8(run.text));
    if (run.caption == "エラー") player->Fail("the game's error box at " + Date() + ": " + SjisToUtf8(run.text));
  }

  // The new game through the start, scenario, house and difficulty dialogs.
  void BeginNewGame() {
    scenario = static_cast<int>(player->Below(3));
    difficulty = static_cast<int>(player->Below(3));
    modals.Press(DialogStart, 101)
        .Press(DialogScenario, FirstChoiceButton + scenario)
        .Press(DialogHouseChoice, 101)
        .Press(DialogConfirm, IDOK);
    modals.Always([this](ModalRun& run) { Watch(run); });
    HousePick pick(Client(), *player);
    ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }, 600'000)) << "the new game did not begin";
    begun = true;
  }

  // Plays until `seasons` seasons have ended, the game has or a check failed; checks the world at
  // the start of each season.
  void PlaySeasons(int seasons) {
    uint32_t last = NoStep;
    bool inEndChecks = false;
    const auto done = [&] {
      if (gameEnded || played >= seasons) return true;
      const uint32_t step = CurrentStep();
      if (step == last) return false;
      last = step;
      if (step == MilitaryHead) {
        player->Note("the season " + Date() + " begins");
        const std::vector<std::string> problems = WorldInvariantProblems();
        if (!problems.empty())
          player->Fail("the world is broken at the start of " + Date() + ": " + problems.front() + " (" +
                       std::to_string(problems.size()) + " problems)");
      }
      const bool endChecks = (step >> 24) == EndChecksPhase;
      if (inEndChecks && !endChecks) ++played;
      inEndChecks = endChecks;
      return played >= seasons;
    };
    player->Start();
    if (!RunUntil(done, MaxMsPerSeason * static_cast<uint64_t>(seasons)))
      player->Fail((app->MainWindowClosed() ? "the program closed after " : "time ran out after ") +
                   std::to_string(played) + " seasons");
    player->Stop();
  }

  std::unique_ptr<RandomPlayer> player;
  int scenario = 0;
  int difficulty = 0;
  bool begun = false;
  bool gameEnded = false;
  int played = 0;
};

TEST_P(RandomPlay, PlaysSeasonsThroughTheProgramsWindows) {
  const auto wallAtStart = std::chrono::steady_clock::now();
  const uint64_t clockAtStart = NowMs();
  try {
    BeginNewGame();
    if (!HasFatalFailure()) PlaySeasons(SeasonsPerSeed());
  } catch (const RandomPlayFailure&) {
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what() << "\n" << player->Log().Report();
  }
  if (!player->Failure().empty()) ADD_FAILURE() << player->Failure();
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallAtStart).count();
  std::cout << "seed " << GetParam() << ": scenario " << scenario << ", house " << int(Game.playerHouse)
            << ", difficulty " << difficulty << "; " << played << " seasons to " << Date()
            << (gameEnded ? ", the game ended" : "") << "; " << player->Actions() << " actions, "
            << player->BattleActions() << " in battles; still at most " << player->LongestStillness() / 1000
            << " s (from " << player->LongestStillnessFrom() << "); " << (NowMs() - clockAtStart) / 1000
            << " s of clock, " << wallMs / 1000 << " s of wall time\n";
}

INSTANTIATE_TEST_SUITE_P(RandomPlayer, RandomPlay, ::testing::ValuesIn(SeedsToPlay()),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                           return "seed" + std::to_string(info.param);
                         });

}  // namespace
