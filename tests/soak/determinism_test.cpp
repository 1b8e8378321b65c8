// A saved game plays the same every time it is loaded: the same save, loaded in a fresh program
// twice and played for twenty seasons with the same answers, leaves the world tables and the saved
// game state byte for byte the same.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/game_app.h"
#include "support/generated_save.h"

namespace {

constexpr int SeasonsPlayed = 20;

// The seven world tables and the saved fields of the game state, as a save would write them.
struct SavedBytes {
  SavedBytes() {
    for (const TableFile& table : WorldTableFiles) {
      const auto* bytes = static_cast<const uint8_t*>(table.data);
      files.push_back({table.fileName, std::vector<uint8_t>(bytes, bytes + table.bytes)});
    }
    std::vector<uint8_t> sysdat(SysDatSize);
    WriteSysDat(sysdat.data());
    files.push_back({"SYSDAT.BIN", sysdat});
  }
  struct File {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  std::vector<File> files;
};

// "BUSYO.BIN byte 4242: 17 then 18" for the first few bytes that differ.
std::vector<std::string> Differences(const SavedBytes& first, const SavedBytes& second) {
  std::vector<std::string> out;
  for (std::size_t f = 0; f < first.files.size(); ++f) {
    const auto& a = first.files[f].bytes;
    const auto& b = second.files[f].bytes;
    for (std::size_t i = 0; i < a.size() && out.size() < 20; ++i)
      if (a[i] != b[i])
        out.push_back(first.files[f].name + " byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " then " +
                      std::to_string(b[i]));
  }
  return out;
}

class SameSaveTwice : public GameAppTest {
 protected:
  // A fresh program loads slot 1, holding the first scenario as its largest house saved it,
  // and plays.
  SavedBytes Play() {
    seasonPlayer.reset();
    app.reset();
    Game = GameState{};
    ResetUiState();
    LeavePlayersBattlesToTheComputer();
    EXPECT_TRUE(WriteGeneratedSave(folder, "DA", LargestHouse));
    EXPECT_TRUE(RunUntil([] { return Game.flowGame == 1; }, 600'000));
    const SeasonPlayer::Outcome outcome = Seasons().Play(SeasonsPlayed);
    EXPECT_EQ(outcome.seasons, SeasonsPlayed) << outcome.problem;
    return SavedBytes();
  }
};

TEST_F(SameSaveTwice, PlaysTheSameSeasons) {
  // Each program opens the saved game of slot 1; every other box is answered OK.
  OpenSlotOneAndAnswerOk(modals);
  const SavedBytes first = Play();
  const SavedBytes second = Play();
  EXPECT_EQ(Differences(first, second), std::vector<std::string>{});
}

}  // namespace
