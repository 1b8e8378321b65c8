// The season update as the program runs it: a game of the generated first scenario, saved at the
// start of a season, played season after season on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/main_step_table.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "resources/resource_ids.h"
#include "strategy/living_houses.h"
#include "support/game_app.h"
#include "support/tiny_world.h"

namespace {

bool ReadGenerated(const std::string& file, void* data, std::size_t bytes) {
  std::ifstream in(GeneratedGamePath() + "/DA/" + file, std::ios::binary);
  return static_cast<bool>(in.read(static_cast<char*>(data), static_cast<std::streamsize>(bytes)));
}

class SeasonsOfTheFirstScenario : public GameAppTest {
 protected:
  // Slot 1 holds the first scenario as the player's first living house saved it, standing at the
  // start of a season as a fresh scenario does.
  void SetUp() override {
    WriteTinyGame(folder);
    for (const TableFile& table : WorldTableFiles) ASSERT_TRUE(ReadGenerated(table.fileName, table.data, table.bytes));
    uint8_t sysdat[SysDatSize];
    ASSERT_TRUE(ReadGenerated("SYSDAT.BIN", sysdat, sizeof sysdat));
    ReadSysDat(sysdat);
    uint8_t house = 0;
    while (house < HouseCount && !IsLivingHouse(house)) ++house;
    ASSERT_LT(house, HouseCount);
    Game.playerHouse = house;
    Game.phase = 7;
    WriteSavedFolder(folder, "D0");
    // The scenario's own profiles: a new retainer offered to the player is shown with his.
    for (const char* profile : {"SINFO.BIN", "BINFO.BIN"})
      std::filesystem::copy_file(GeneratedGamePath() + "/DA/" + profile, folder.Path() + "/D0/" + profile,
                                 std::filesystem::copy_options::overwrite_existing);
    startYear = Game.year;
    startSeason = Game.season;
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      // New retainers offered to the player are taken on; every other box is a report.
      if (run.caption != "確認") reports.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
  }
  uint16_t startYear = 0;
  uint8_t startSeason = 0;
  std::vector<std::string> reports;
};

TEST_F(SeasonsOfTheFirstScenario, EachSeasonAdvancesTheDateAndKeepsTheWorldSound) {
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  std::vector<std::pair<int, int>> dates;  // (year, season) as each military head ran
  std::vector<uintmax_t> logSizes;
  uint32_t last = NoStep;
  for (int tick = 0; tick < 20000 && dates.size() < 8; ++tick) {
    Ticks(1);
    const uint32_t step = CurrentStep();
    if (step == 0x05000000 && last != step) {
      dates.emplace_back(Game.year, Game.season);
      logSizes.push_back(std::filesystem::file_size(folder.Path() + "/KANIME.BIN"));
      EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{}) << Game.year << " " << int(Game.season);
      EXPECT_EQ(Game.phase, 2) << "the military phase follows the season update";
    }
    last = step;
  }
  ASSERT_EQ(dates.size(), 8u);
  int year = startYear;
  int season = startSeason;
  for (const auto& date : dates) {
    season = (season + 1) % 4;
    if (season == 0) ++year;
    EXPECT_EQ(date, std::make_pair(year, season));
  }
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
  EXPECT_EQ(logSizes.back() - logSizes.front(), 7 * SeasonSnapshotSize) << "one snapshot a season";
  EXPECT_EQ(Game.soldierCap, Game.year <= 1540 ? 100 : std::min(5 * Game.year - 7600, 500));
}

}  // namespace
