/*
 * Checks that WriteSysDat and ReadSysDat map each saved Game field to its fixed offset in the save
 * image, and that ResetUiState gives the start values. FIELD turns a member expression into a
 * table entry holding its name, offset, width and two capture-less lambdas that set and read the
 * member. The read and write tests loop over that one table. The phase byte at offset 7 is the
 * exception: it is saved one lower than Game.phase and loaded as stored.
 */
#include "model/game_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class SysDat : public testing::Test {
 protected:
  void SetUp() override {
    Game = GameState{};
    Game.phase = 1;  // stored as 0, so a zeroed state writes an all-zero image
  }
  uint8_t buf[SysDatSize];
};

// A saved field: where it lives in the file and how to reach it in Game.
struct FieldCase {
  const char* name;
  std::size_t offset;
  int width;
  void (*set)(uint32_t);
  uint32_t (*get)();
};

// Assigning the uint32_t to a narrower member keeps only its low bytes, which is all a 1- or
// 2-byte field needs.
#define FIELD(expr, off, w)                                                                  \
  FieldCase {                                                                                \
#expr, off, w, [](uint32_t v) { Game.expr = v; }, []() -> uint32_t { return Game.expr; } \
  }

// The first and last array entries pin the ends of each block. houseOrder takes bytes 9-69, and
// indepCorps[255] at 70 + 255 x 2 = 580 shows two bytes per entry.
const FieldCase Fields[] = {
    FIELD(year, 0, 2),           FIELD(lastYear, 2, 2),
    FIELD(season, 4, 1),         FIELD(era, 5, 1),
    FIELD(eraYear, 6, 1),        FIELD(playerHouse, 8, 1),
    FIELD(houseOrder[0], 9, 1),  FIELD(houseOrder[60], 69, 1),
    FIELD(indepCorps[0], 70, 2), FIELD(indepCorps[255], 580, 2),
    FIELD(soldierCap, 582, 2),   FIELD(weatherFlags, 584, 1),
    FIELD(eraStage, 585, 1),     FIELD(musicOn, 586, 1),
    FIELD(randomSeed, 587, 2),   FIELD(kampakuDone, 589, 1),
    FIELD(difficulty, 590, 1),   FIELD(battleAnim, 591, 1),
    FIELD(eventIds[0], 592, 2),  FIELD(eventIds[4], 600, 2),
    FIELD(eventHouse, 602, 1),
};

#undef FIELD

// Distinct low and high bytes, both with the top bit set, so a swapped or cut value shows.
uint32_t Sample(int width) { return width == 2 ? 0xA5C3 : 0xC3; }

TEST_F(SysDat, WriteStoresEachFieldLittleEndianAtItsOffsetAndNothingElse) {
  for (const FieldCase& f : Fields) {
    SCOPED_TRACE(f.name);
    SetUp();
    f.set(Sample(f.width));
    // A zeroed Game should write all zeros, so the 0x5A fill shows any byte WriteSysDat leaves
    // unwritten.
    std::memset(buf, 0x5A, sizeof buf);
    WriteSysDat(buf);
    for (std::size_t i = 0; i < SysDatSize; ++i) {
      uint8_t want = 0;
      if (i == f.offset) want = 0xC3;
      if (f.width == 2 && i == f.offset + 1) want = 0xA5;
      // ASSERT ends the test at the first wrong byte instead of reporting hundreds.
      ASSERT_EQ(buf[i], want) << "byte " << i;
    }
  }
}

TEST_F(SysDat, ReadTakesEachFieldFromItsOffset) {
  for (const FieldCase& f : Fields) {
    SCOPED_TRACE(f.name);
    SetUp();
    std::memset(buf, 0, sizeof buf);
    buf[f.offset] = 0xC3;
    if (f.width == 2) buf[f.offset + 1] = 0xA5;
    ReadSysDat(buf);
    EXPECT_EQ(f.get(), Sample(f.width));
  }
}

TEST_F(SysDat, SaveStoresThePhaseOneBackAndLeavesThePhaseAlone) {
  Game.phase = 3;  // politics
  WriteSysDat(buf);
  EXPECT_EQ(buf[7], 2);
  EXPECT_EQ(Game.phase, 3);

  ReadSysDat(buf);
  EXPECT_EQ(Game.phase, 2) << "a load takes the byte as stored";
}

TEST_F(SysDat, EveryByteSurvivesALoadAndASaveExceptThePhaseByte) {
  uint8_t image[SysDatSize];
  // Bytes i x 7 + 1, cut to 8 bits, differ from their neighbours, so a shifted or swapped field
  // shows. Byte 7 holds 50 and is written back as 49.
  for (std::size_t i = 0; i < SysDatSize; ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
  ReadSysDat(image);
  WriteSysDat(buf);
  for (std::size_t i = 0; i < SysDatSize; ++i) {
    const uint8_t want = i == 7 ? static_cast<uint8_t>(image[i] - 1) : image[i];
    ASSERT_EQ(buf[i], want) << "byte " << i;
  }
}

TEST_F(SysDat, ReadLeavesTheUnsavedFieldsAlone) {
  Game.flowGame = 1;
  Game.actingHouse = 0x1234;
  std::strcpy(Game.msgText, "残金が、足りません");
  // A buffer of 0xEE makes any overwrite of these unsaved fields visible.
  std::memset(buf, 0xEE, sizeof buf);
  ReadSysDat(buf);
  EXPECT_EQ(Game.flowGame, 1);
  EXPECT_EQ(Game.actingHouse, 0x1234);
  EXPECT_STREQ(Game.msgText, "残金が、足りません");
}

// Each field is first moved off its start value, so any field ResetUiState skips fails its check.
TEST(UiStateStart, ResetGivesTheProgramStartValues) {
  Ui.openFlags[OpenFlag::Profile] = 1;
  Ui.inputEnabled = 0;
  Ui.appActive = 0;
  Ui.commandBusy = 1;
  Ui.running = 0;
  Ui.musicTrack = 3;
  Ui.eventAbove = 1;
  Ui.computerFightsPlayerBattles = 1;
  Ui.palettePos[PaletteSlot::Message] = {10, 20};
  Ui.palettePos[PaletteSlot::Profile] = {0, 0};

  ResetUiState();

  for (int i = 0; i < OpenFlag::Count; ++i) EXPECT_EQ(Ui.openFlags[i], 0) << "open flag " << i;
  EXPECT_EQ(Ui.inputEnabled, 1);
  EXPECT_EQ(Ui.appActive, 1);
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_EQ(Ui.running, 1);
  EXPECT_EQ(Ui.musicTrack, -1);
  EXPECT_EQ(Ui.eventAbove, 0);
  EXPECT_EQ(Ui.computerFightsPlayerBattles, 0) << "the player fights his own battles";
  for (int i = 0; i < PaletteSlot::Count; ++i) {
    EXPECT_EQ(static_cast<uint32_t>(Ui.palettePos[i].x), 0x80000000u) << "palette " << i;
    EXPECT_EQ(Ui.palettePos[i].y, -1) << "palette " << i;
  }
}

TEST(UiStateStart, SlotNumbersMatchTheirWindows) {
  EXPECT_EQ(OpenFlag::Count, 16);
  EXPECT_EQ(OpenFlag::Command, 5);
  EXPECT_EQ(OpenFlag::SubList, 9);
  EXPECT_EQ(OpenFlag::Profile, 15);
  EXPECT_EQ(PaletteSlot::Count, 15);
  EXPECT_EQ(PaletteSlot::HouseList, 8);
  EXPECT_EQ(PaletteSlot::Battle, 13);
  EXPECT_EQ(PaletteSlot::Profile, 14);
}

}  // namespace
