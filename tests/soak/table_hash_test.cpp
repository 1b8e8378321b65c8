// By hand, around a change that must not change what the game does: each generated scenario played
// for a hundred seasons, then a hash of every world table and of the saved game state printed.
// Run it before and after the change and compare the lines:
//   TORVANE_TABLE_HASH=1 ./tests/test_soak --gtest_also_run_disabled_tests --gtest_filter=*TableHash*

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/game_app.h"
#include "support/generated_save.h"

namespace {

constexpr int SeasonsHashed = 100;

uint64_t Fnv1a(const uint8_t* bytes, std::size_t size) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

struct HashRun {
  const char* scenario;
  uint8_t difficulty;
};

class TableHash : public GameAppTest, public ::testing::WithParamInterface<HashRun> {};

TEST_P(TableHash, DISABLED_AfterAHundredSeasons) {
  if (!std::getenv("TORVANE_TABLE_HASH")) GTEST_SKIP() << "set TORVANE_TABLE_HASH=1 to print the hashes";
  const uint8_t difficulty = GetParam().difficulty;
  ASSERT_TRUE(WriteGeneratedSave(folder, GetParam().scenario, [difficulty] {
    Game.difficulty = difficulty;
    return LargestHouse();
  }));
  OpenSlotOneAndAnswerOk(modals);
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }, 600'000));
  const SeasonPlayer::Outcome outcome = Seasons().Play(SeasonsHashed);
  ASSERT_TRUE(outcome.problem.empty()) << outcome.problem;
  std::printf("%s: %d seasons%s\n", GetParam().scenario, outcome.seasons, outcome.gameEnded ? ", ended" : "");
  for (const TableFile& table : WorldTableFiles)
    std::printf("  %-12s %016llx\n", table.fileName,
                static_cast<unsigned long long>(Fnv1a(static_cast<const uint8_t*>(table.data), table.bytes)));
  std::vector<uint8_t> sysdat(SysDatSize);
  WriteSysDat(sysdat.data());
  std::printf("  %-12s %016llx\n", "SYSDAT.BIN", static_cast<unsigned long long>(Fnv1a(sysdat.data(), sysdat.size())));
}

INSTANTIATE_TEST_SUITE_P(GeneratedScenarios, TableHash,
                         ::testing::Values(HashRun{"DA", 0}, HashRun{"DB", 2}, HashRun{"DC", 1}),
                         [](const ::testing::TestParamInfo<HashRun>& info) {
                           return std::string(info.param.scenario);
                         });

}  // namespace
