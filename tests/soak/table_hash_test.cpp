// Each generated scenario played for a hundred seasons from its generated save, as its largest house
// at its own difficulty: the seasons played and a digest of every world table and of the saved game
// state must be the ones recorded in Recorded. A change that must not change what the game does
// leaves them as they are; the failure names each table that changed.
//
// A change that means to change the play (a rule, the generated scenarios, the data builder)
// records the new digests: the failure prints each scenario's row as it now plays, to paste over
// its row. From the build folder, one scenario:
//   ./tests/test_soak --gtest_filter='*TableHash*/DA'

#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/fnv_digest.h"
#include "support/game_app.h"
#include "support/generated_save.h"

namespace {

constexpr int SeasonsHashed = 100;

// The seven world tables in the order of WorldTableFiles, then SYSDAT.BIN.
constexpr std::size_t DigestCount = std::size(WorldTableFiles) + 1;
using Digests = std::array<uint64_t, DigestCount>;

struct Play {
  const char* scenario;
  uint8_t difficulty;
  int seasons;     // the seasons played, fewer when the game ended
  bool gameEnded;  // the end checks ended the game
};

struct RecordedPlay {
  Play play;
  Digests digests;
};

void PrintTo(const RecordedPlay& recorded, std::ostream* out) { *out << recorded.play.scenario; }

const RecordedPlay Recorded[] = {
    {{"DA", 0, 100, false},
     {0xda59c8536af05ac1, 0xa311fef997ecdaf8, 0xbce1e3ddc0557bd0, 0xd8d2463a9202ad4d, 0x7b25b57d8f550cce,
      0x23a6d3d434f4e4fb, 0x6b1d4df9b0e38a24, 0x5bdc59e2da4205c2}},
    {{"DB", 2, 88, true},
     {0x78fe5a1eeb0174c2, 0x4356b54e427e2769, 0x5770d673674e695f, 0x73742751bf22ef03, 0x6013e95bf35557c7,
      0x6544c564cdd8158f, 0x7ff6fe4f9352834d, 0x7cdacc63ba28684a}},
    {{"DC", 1, 100, false},
     {0xe447caaa605c07fe, 0xa67f6820146ad058, 0xb95647fbb1d32d96, 0x69a1b4dc195a0adb, 0xceca9e1b9c70826f,
      0x457b96e11b62ea0e, 0x2bfe092810413306, 0x062e016bed439a24}},
};

const char* DigestName(std::size_t i) {
  return i < std::size(WorldTableFiles) ? WorldTableFiles[i].fileName : "SYSDAT.BIN";
}

// The digests of the world as it stands and of the game state as a save would write it.
Digests DigestsOfTheWorld() {
  Digests digests{};
  for (std::size_t i = 0; i < std::size(WorldTableFiles); ++i)
    digests[i] = Fnv1a(FnvStart, static_cast<const uint8_t*>(WorldTableFiles[i].data), WorldTableFiles[i].bytes);
  std::vector<uint8_t> sysdat(SysDatSize);
  WriteSysDat(sysdat.data());
  digests[DigestCount - 1] = Fnv1a(FnvStart, sysdat.data(), sysdat.size());
  return digests;
}

std::string Hex(uint64_t value) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
  return text;
}

// The row of Recorded for a play, as the source writes it.
std::string RecordedRow(const RecordedPlay& recorded) {
  const Play& play = recorded.play;
  std::string row = std::string("    {{\"") + play.scenario + "\", " + std::to_string(play.difficulty) + ", " +
                    std::to_string(play.seasons) + ", " + (play.gameEnded ? "true" : "false") + "},\n     {";
  for (std::size_t i = 0; i < DigestCount; ++i)
    row += Hex(recorded.digests[i]) + (i + 1 == DigestCount ? "}},\n" : i == 4 ? ",\n      " : ", ");
  return row;
}

std::string GameEnd(const Play& play) {
  return (play.gameEnded ? "ended after " : "went on after ") + std::to_string(play.seasons) + " seasons";
}

class TableHash : public GameAppTest, public ::testing::WithParamInterface<RecordedPlay> {};

TEST_P(TableHash, AfterAHundredSeasonsAsRecorded) {
  const RecordedPlay& recorded = GetParam();
  const char* scenario = recorded.play.scenario;
  const uint8_t difficulty = recorded.play.difficulty;
  ASSERT_TRUE(WriteGeneratedSave(folder, scenario, [difficulty] {
    Game.difficulty = difficulty;
    return LargestHouse();
  }));
  OpenSlotOneAndAnswerOk(modals);
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }, 600'000));
  const SeasonPlayer::Outcome outcome = Seasons().Play(SeasonsHashed);
  ASSERT_TRUE(outcome.problem.empty()) << outcome.problem;
  const RecordedPlay played{{scenario, difficulty, outcome.seasons, outcome.gameEnded}, DigestsOfTheWorld()};

  std::string changed;
  if (GameEnd(played.play) != GameEnd(recorded.play))
    changed += "  the game " + GameEnd(played.play) + ", recorded " + GameEnd(recorded.play) + "\n";
  for (std::size_t i = 0; i < DigestCount; ++i)
    if (played.digests[i] != recorded.digests[i])
      changed += std::string("  ") + DigestName(i) + " " + Hex(played.digests[i]) + ", recorded " +
                 Hex(recorded.digests[i]) + "\n";
  if (!changed.empty())
    ADD_FAILURE() << scenario << " no longer plays as recorded:\n"
                  << changed << "If the change means to change the play, record its row afresh:\n"
                  << RecordedRow(played);
}

INSTANTIATE_TEST_SUITE_P(GeneratedScenarios, TableHash, ::testing::ValuesIn(Recorded),
                         [](const ::testing::TestParamInfo<RecordedPlay>& info) {
                           return std::string(info.param.play.scenario);
                         });

}  // namespace
