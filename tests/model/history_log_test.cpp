// The history log: snapshots of the player's provinces, battle records, and reading them back.

#include "model/history_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/game_app.h"
#include "support/tiny_world.h"

namespace {

// Each province takes two bits, province 0 in the top pair of byte 0. In the cases, a whole
// province and five of six castles both give 2, and one castle of six gives 1. For example, 0x20
// is 00 10 0000, which is province 1 at 2.
TEST(SeasonSnapshot, TwoBitsPerProvinceFirstInTheHighPair) {
  struct Case {
    std::vector<uint16_t> castlesHeld;  // by house 1, in provinces 0-3 (castles 0-23)
    uint8_t firstByte;
  };
  std::vector<uint16_t> all;
  for (uint16_t c = 0; c < 24; ++c) all.push_back(c);
  const Case cases[] = {
      {all, 0xAA},                 // all of provinces 0-3
      {{0, 1, 2, 3, 4, 5}, 0x80},  // province 0 only, whole
      {{0}, 0x40},                 // a sixth of province 0
      {{6, 7, 8, 9, 10}, 0x20},    // 5 of 6 castles (83 %) of province 1
      {{}, 0x00},
  };
  for (const Case& c : cases) {
    // Rebuilding the world for each case clears the owners the previous case set.
    BuildEmptyWorld();
    for (uint16_t castle : c.castlesHeld) Castles[castle].ownerHouse = 1;
    uint8_t snapshot[SeasonSnapshotSize];
    BuildSeasonSnapshot(1, snapshot);
    EXPECT_EQ(snapshot[0], c.firstByte);
    EXPECT_EQ(snapshot[16], 0);
  }
}

// Season 3 is the last of the year, so the next season wraps to 0 of the following year. Any other
// season steps by one within the year.
TEST(FirstSeasonAfter, WinterGoesToTheNextYear) {
  EXPECT_EQ(FirstSeasonAfter(1560, 3).year, 1561);
  EXPECT_EQ(FirstSeasonAfter(1560, 3).season, 0);
  EXPECT_EQ(FirstSeasonAfter(1560, 1).year, 1560);
  EXPECT_EQ(FirstSeasonAfter(1560, 1).season, 2);
}

class HistoryLog : public GameAppTest {
 protected:
  void SetUp() override {
    // The tiny game is written before Build so the app starts from it. The player's house is set
    // afterwards.
    WriteTinyGame(folder);
    Build();
    Game.playerHouse = 1;
  }
  // Reads the whole log file as bytes. A missing file gives an empty vector.
  std::vector<uint8_t> Log() const {
    std::ifstream in(folder.Path() + "/KANIME.BIN", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(HistoryLog, SeasonsAndNotableBattlesAreAppendedAndReadBack) {
  for (int season = 0; season < 3; ++season) Client().AppendSeasonSnapshot();
  // A 3-byte header plus 17 bytes per season entry: 3 + 3 × 17 = 54.
  EXPECT_EQ(Log().size(), 3u + 3 * 17) << "three seasons with no notable battle";

  HistoryRecord battle{};
  // A tag of spaces is not HistoryTag, so the record is not notable and is not written.
  std::memcpy(battle.tag, "       ", 8);
  Client().AppendBattleRecord(battle);
  EXPECT_EQ(Log().size(), 54u) << "a battle that is not notable is not written";
  std::memcpy(battle.tag, HistoryTag, sizeof HistoryTag);
  battle.size = sizeof battle;
  battle.year = 1561;
  battle.castle = 3;
  Client().AppendBattleRecord(battle);
  Client().AppendSeasonSnapshot();

  const std::vector<uint8_t> log = Log();
  HistoryReader reader(log.data(), log.size());
  ASSERT_TRUE(reader.HasHeader());
  EXPECT_EQ(reader.Header().year, 1560);
  EXPECT_EQ(reader.Header().season, 1);
  std::vector<bool> kinds;
  bool isBattle = false;
  uint8_t snapshot[SeasonSnapshotSize];
  HistoryRecord record{};
  // Next fills either the snapshot or the record, as isBattle says, and returns false at the end
  // of the log.
  while (reader.Next(&isBattle, snapshot, &record)) {
    kinds.push_back(isBattle);
    if (isBattle)
      EXPECT_EQ(record.year, 1561);
    else
      EXPECT_EQ(snapshot[0], 0x40) << "house 1 holds a third of province 0";
  }
  // Entries come back in append order, so the battle sits between the third and fourth seasons.
  EXPECT_EQ(kinds, (std::vector<bool>{false, false, false, true, false}));
}

TEST_F(HistoryLog, AnEntryCutShortEndsTheLog) {
  Client().AppendSeasonSnapshot();
  std::vector<uint8_t> log = Log();
  // Dropping the last byte leaves the only entry incomplete, and the reader returns nothing for
  // it.
  log.resize(log.size() - 1);
  HistoryReader reader(log.data(), log.size());
  bool isBattle = false;
  uint8_t snapshot[SeasonSnapshotSize];
  HistoryRecord record{};
  EXPECT_FALSE(reader.Next(&isBattle, snapshot, &record));
}

TEST_F(HistoryLog, ALogThatIsNotThereIsSkippedSilently) {
  folder.Remove("KANIME.BIN");
  Client().AppendSeasonSnapshot();
  EXPECT_TRUE(modals.Captions().empty());
}

}  // namespace
