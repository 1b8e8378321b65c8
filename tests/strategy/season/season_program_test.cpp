// The season update as the program runs it: a game of the generated first scenario, saved at the
// start of a season, played season after season on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/main_step_table.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/generated_save.h"

namespace {

class SeasonsOfTheFirstScenario : public GameAppTest {
 protected:
  // Slot 1 holds the first scenario as the player's first living house saved it, standing at the
  // start of a season as a fresh scenario does.
  void SetUp() override {
    ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [this] {
      BeforeSaving();
      return FirstLivingHouse();
    }));
    startYear = Game.year;
    startSeason = Game.season;
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([&](ModalRun& run) {
      // The battle window runs on its own; new retainers offered to the player are taken on; every
      // other box is a report.
      if (run.caption == "合戦") {
        ++battles;
        return;
      }
      if (run.caption == "確認")
        ++offers;
      else
        reports.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
  }
  // Changes the world just before it is saved.
  virtual void BeforeSaving() {}
  // Plays until the military head has run `seasons` times, calling atHead each time it starts; the
  // player's turns end with 終了.
  void PlaySeasons(std::size_t seasons, const std::function<void()>& atHead) {
    ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
    std::size_t heads = 0;
    uint32_t last = NoStep;
    const bool played = Seasons().RunUntil(
        [&] {
          const uint32_t step = CurrentStep();
          if (step == 0x08030000 && last != step && withoutOrders)
            for (CorpsRecord& corps : Corps) {
              corps.flags &= static_cast<uint8_t>(~CorpsFlag::Acted);
              corps.targetCastle = NoCastle;
            }
          if (step == 0x05000000 && last != step) {
            ++heads;
            atHead();
          }
          last = step;
          return heads >= seasons;
        },
        500'000 * static_cast<uint64_t>(seasons));
    ASSERT_TRUE(played) << Seasons().problem();
    ASSERT_EQ(heads, seasons);
  }
  uint16_t startYear = 0;
  uint8_t startSeason = 0;
  std::vector<std::string> reports;
  int offers = 0;
  int battles = 0;
  // The computer houses' orders are taken back before every battle phase, for a test of what the
  // seasons do without battles.
  bool withoutOrders = false;
};

TEST_F(SeasonsOfTheFirstScenario, EachSeasonAdvancesTheDateAndKeepsTheWorldSound) {
  std::vector<std::pair<int, int>> dates;  // (year, season) as each military head ran
  std::vector<uintmax_t> logSizes;
  PlaySeasons(8, [&] {
    dates.emplace_back(Game.year, Game.season);
    logSizes.push_back(std::filesystem::file_size(folder.Path() + "/KANIME.BIN"));
    EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{}) << Game.year << " " << int(Game.season);
    EXPECT_EQ(Game.phase, 2) << "the military phase follows the season update";
  });
  ASSERT_EQ(dates.size(), 8u);
  int year = startYear;
  int season = startSeason;
  for (const auto& date : dates) {
    season = (season + 1) % 4;
    if (season == 0) ++year;
    EXPECT_EQ(date, std::make_pair(year, season));
  }
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
  EXPECT_GT(battles, 0) << "the battle phase fights the computer houses' orders";
  EXPECT_EQ(logSizes.back() - logSizes.front(), 7 * SeasonSnapshotSize) << "one snapshot a season";
  EXPECT_EQ(Game.soldierCap, Game.year <= 1540 ? 100 : std::min(5 * Game.year - 7600, 500));
}

// The saved season left every corps tired, bound for a castle, having acted and ready to march,
// and every house mobilised.
class MarksOfTheLastSeason : public SeasonsOfTheFirstScenario {
 protected:
  void BeforeSaving() override {
    for (CorpsRecord& corps : Corps) {
      if (corps.members[0] == NoGeneral) continue;
      corps.fatigue = 40;
      corps.targetCastle = corps.castle;
      corps.flags |= CorpsFlag::Acted | CorpsFlag::ReadyToMarch;
    }
    for (HouseRecord& house : Houses) house.mobilised = 1;
  }
};

TEST_F(MarksOfTheLastSeason, AreClearedByTheSeasonUpdateButForTheMarchOrders) {
  PlaySeasons(1, [] {});
  int corpsSeen = 0;
  for (std::size_t c = 0; c < CorpsCount; ++c) {
    const CorpsRecord& corps = Corps[c];
    if (corps.members[0] == NoGeneral) continue;
    ++corpsSeen;
    EXPECT_EQ(corps.fatigue, 0) << c;
    EXPECT_EQ(corps.targetCastle, NoCastle) << c;
    EXPECT_EQ(corps.flags & CorpsFlag::Acted, 0) << c;
  }
  EXPECT_GT(corpsSeen, 0);
  EXPECT_GT(std::count_if(std::begin(Corps), std::end(Corps),
                          [](const CorpsRecord& corps) { return corps.flags & CorpsFlag::ReadyToMarch; }),
            0)
      << "the other marks stay";
  for (std::size_t h = 0; h < HouseCount; ++h) EXPECT_EQ(Houses[h].mobilised, 0) << h;
}

// One general as the military head finds him.
struct Man {
  std::string name;
  uint8_t age, lifespan, status, appearYear;
  bool serves;
};

std::string StoredName(const char* name) { return std::string(name, 12); }

// The same man as before, perhaps under the new name of his scripted rename; a son has a life of
// his own.
bool SameMan(const NamePool& scripted, std::size_t id, const Man& before, const Man& after) {
  if (before.lifespan != after.lifespan) return false;
  if (before.name == after.name) return true;
  return std::any_of(std::begin(scripted.generals), std::end(scripted.generals), [&](const GeneralRename& entry) {
    return entry.general == id && StoredName(entry.oldName) == before.name && StoredName(entry.newName) == after.name;
  });
}

template <typename Entry, std::size_t N, typename Spent>
long CountSpent(const Entry (&entries)[N], Spent spent) {
  return std::count_if(std::begin(entries), std::end(entries), spent);
}

std::vector<Man> Census() {
  std::vector<Man> men;
  for (const GeneralRecord& g : Generals)
    men.push_back({StoredName(g.name), g.age, g.lifespan, g.status, g.appearYear, g.corps != NoCorps});
  return men;
}

TEST_F(SeasonsOfTheFirstScenario, TenYearsOfLivesAgeTheMenTakeSomeAwayAndBringNewOnesIn) {
  withoutOrders = true;
  const NamePool scripted = Renames;  // as the saved game holds them
  std::vector<std::vector<Man>> censuses;
  std::vector<uint8_t> seasons;
  PlaySeasons(41, [&] {
    censuses.push_back(Census());
    seasons.push_back(Game.season);
    EXPECT_EQ(WorldInvariantProblems(), std::vector<std::string>{}) << Game.year << " " << int(Game.season);
  });
  ASSERT_EQ(censuses.size(), 41u);
  int aged = 0, sons = 0, gone = 0, retainers = 0, heirs = 0;
  std::vector<std::string> wrongAges;  // the first few
  for (std::size_t s = 1; s < censuses.size(); ++s) {
    const bool spring = seasons[s] == 0;
    for (std::size_t id = 0; id < GeneralCount; ++id) {
      const Man& before = censuses[s - 1][id];
      const Man& after = censuses[s][id];
      if (before.serves && after.serves && SameMan(scripted, id, before, after)) {
        // The temples' and the risings' leaders stay the age they are.
        const bool ages = spring && before.status != 2 && before.status != 9;
        if (after.age != before.age + (ages ? 1 : 0) && wrongAges.size() < 5)
          wrongAges.push_back("general " + std::to_string(id) + " aged " + std::to_string(before.age) + " to " +
                              std::to_string(after.age) + " in season " + std::to_string(s));
        aged += ages;
      } else if (before.serves && after.serves) {
        ++sons;
      } else if (before.serves) {
        ++gone;
      } else if (after.serves) {
        ++(after.status == 0 ? retainers : heirs);
      } else if (before.appearYear != 0xFF && after.appearYear == 0xFF && spring && before.age >= 99) {
        ++gone;  // out of service at 100
      }
    }
  }
  EXPECT_EQ(wrongAges, std::vector<std::string>{}) << "men in service grow a year older each spring, and only then";
  EXPECT_GT(aged, 0);
  EXPECT_GT(sons, 0) << "sons take their dead fathers' places";
  EXPECT_GT(gone, 0) << "some die without a son or leave";
  EXPECT_GT(retainers, 0) << "new retainers enter play";
  EXPECT_GT(offers, 0) << "the player is offered some";
  EXPECT_GT(heirs, 0) << "heirs enter play";
  const auto renamed = [](const GeneralRename& entry) { return entry.general == NoGeneral; };
  const auto rebuilt = [](const CastleRename& entry) { return entry.castle == NoCastle; };
  EXPECT_GT(CountSpent(Renames.generals, renamed), CountSpent(scripted.generals, renamed)) << "men take new names";
  EXPECT_GT(CountSpent(Renames.castles, rebuilt), CountSpent(scripted.castles, rebuilt)) << "castles are rebuilt";
  EXPECT_EQ(reports, std::vector<std::string>{}) << "the data check stays quiet";
}

}  // namespace
