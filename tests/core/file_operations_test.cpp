// The sequencer's file operations: exact reads, their messages, which failures throw, and the pause
// and input block around every access.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/gx_command.h"
#include "gfx/picture_needs.h"
#include "model/game_state.h"
#include "platform/dib.h"
#include "platform/files.h"
#include "platform/window.h"
#include "support/game_folder.h"
#include "support/modal_script.h"
#include "war/battle/battle_step_table.h"

namespace {

// Caption of the box for a failed read, a refused picture or a write that cannot open its file.
constexpr const char* Warning = "警告！！";
// Caption of the box shown when a file is not there.
constexpr const char* MissingPrompt = "ファイルを開く";

// Builds no app: only fresh UI state, one sequencer stepped once, a scripted modal runner and a
// game folder holding TEN.BIN.
class FileOperations : public ::testing::Test {
 protected:
  FileOperations() {
    ResetUiState();
    sequencer.Next();
    // Ten bytes of value 7, so a 7 in the zeroed buffer marks a byte that was read and a 0 one
    // that was not.
    folder.Write("TEN.BIN", std::vector<uint8_t>(10, 7));
  }
  GameFolder folder;
  ModalScript modals;
  MainCommand sequencer;
  uint8_t buffer[64] = {};
};

// ReadFile of 8 fills buffer[0..7] and leaves buffer[8] at 0; ReadWholeFile returns the count it
// read, 10 into 64 bytes but only 4 when the buffer holds 4; none of these shows a box.
TEST_F(FileOperations, ReadsAreExactAndBytesBeyondAreNotRead) {
  sequencer.ReadFile(".\\TEN.BIN", buffer, 8);
  EXPECT_EQ(buffer[7], 7);
  EXPECT_EQ(buffer[8], 0);
  EXPECT_EQ(sequencer.ReadWholeFile(".\\TEN.BIN", buffer, sizeof buffer), 10u);
  EXPECT_EQ(sequencer.ReadWholeFile(".\\TEN.BIN", buffer, 4), 4u) << "never more than the buffer holds";
  EXPECT_TRUE(modals.Captions().empty());
}

// Each failure shows one box and then throws FileError; a read of 11 bytes from the ten-byte file
// gives code 2, a read of 4 bytes at offset 8 gives code 4.
TEST_F(FileOperations, FailedReadsShowTheirMessageAndThrow) {
  struct Case {
    std::function<void()> read;
    const char* caption;
    std::string text;
  };
  const std::vector<Case> cases = {
      {[&] { sequencer.ReadFile(".\\TEN.BIN", buffer, 11); }, Warning, ".\\TEN.BINの読込みに失敗しました(2)"},
      {[&] { sequencer.ReadFileAt(".\\TEN.BIN", buffer, 4, 8); }, Warning, ".\\TEN.BINの読込みに失敗しました(4)"},
      {[&] { sequencer.ReadFile(".\\NONE.BIN", buffer, 1); }, MissingPrompt, ".\\NONE.BIN\nファイルが見つかりません。"},
      {[&] { sequencer.ReadFileAt(".\\NONE.BIN", buffer, 1, 0); }, MissingPrompt,
       ".\\NONE.BIN\nファイルが見つかりません。"},
      {[&] { sequencer.CheckFile(".\\NONE.BIN"); }, MissingPrompt, ".\\NONE.BIN\nファイルが見つかりません。"},
  };
  for (const Case& c : cases) {
    ModalScript script;
    // The script answers a box with this caption by 1 and records its text, so Texts holds exactly
    // the messages shown.
    script.Answer(c.caption, 1);
    EXPECT_THROW(c.read(), FileError) << c.text;
    EXPECT_EQ(script.Texts(), std::vector<std::string>{c.text});
  }
}

// A picture with w x h pixels and the given colour-table entries, as a BMP file's bytes.
std::vector<uint8_t> PictureBytes(int w, int h, int colours) {
  TDib picture(w, h);
  // Sets the number of colour-table entries, which the needs below compare against the colours
  // they ask for.
  picture.SetNumColors(colours);
  return picture.ToBytes();
}

// Covering asks for the exact size and fails with fewer colours (63 for 64, 191 for 256);
// FittingIn allows no extra column or row; AtLeast fails when narrower; AnyPicture still refuses a
// format it cannot read.
TEST_F(FileOperations, APictureIsReadOnlyWhenItMeetsItsSurfacesNeeds) {
  std::vector<uint8_t> fourBit = PictureBytes(8, 8, 16);
  // Offset 28 is 14 bytes into the BMP info header, after the 14-byte file header.
  fourBit[28] = 4;  // bits per pixel
  std::vector<uint8_t> truncated = PictureBytes(8, 8, 64);
  // One byte short of the size the header states.
  truncated.resize(truncated.size() - 1);
  std::vector<uint8_t> notABitmap = PictureBytes(8, 8, 64);
  // Byte 1 is the second letter of the BMP signature.
  notABitmap[1] = 'X';
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    PictureNeeds needs;
    bool read;
  };
  const Case cases[] = {
      {"the size covered, 64 colours", PictureBytes(352, 352, 64), Covering(352, 352, 64), true},
      {"too large to cover", PictureBytes(400, 400, 64), Covering(352, 352, 64), false},
      {"too small to cover", PictureBytes(352, 351, 256), Covering(352, 352, 64), false},
      {"63 colours for a band picture", PictureBytes(352, 352, 63), Covering(352, 352, 64), false},
      {"fitting exactly", PictureBytes(392, 155, 64), FittingIn(392, 155, 64), true},
      {"one pixel too wide to fit", PictureBytes(393, 147, 64), FittingIn(392, 155, 64), false},
      {"one pixel too high to fit", PictureBytes(384, 156, 64), FittingIn(392, 155, 64), false},
      {"a frame with a short colour table", PictureBytes(400, 163, 191), Covering(400, 163, 256), false},
      {"larger than the area shown", PictureBytes(500, 300, 2), AtLeast(384, 267), true},
      {"narrower than the area shown", PictureBytes(383, 267, 256), AtLeast(384, 267), false},
      {"any picture, two colours", PictureBytes(5, 3, 2), AnyPicture, true},
      {"4 bits a pixel", fourBit, AnyPicture, false},
      {"cut short", truncated, AnyPicture, false},
      {"not a bitmap", notABitmap, AnyPicture, false},
      {"an empty file", {}, AnyPicture, false},
  };
  // Each case overwrites PIC.BMP, so only its own bytes are read.
  for (const Case& c : cases) {
    folder.Write("PIC.BMP", c.bytes);
    ModalScript script;
    script.Answer(Warning, 1);
    if (c.read) {
      EXPECT_NO_THROW(sequencer.ReadPicture(".\\PIC.BMP", c.needs)) << c.what;
      EXPECT_TRUE(script.Texts().empty()) << c.what;
    } else {
      EXPECT_THROW(sequencer.ReadPicture(".\\PIC.BMP", c.needs), FileError) << c.what;
      // Every refusal, whatever its reason, shows the same code 5.
      EXPECT_EQ(script.Texts(), std::vector<std::string>{".\\PIC.BMPの読込みに失敗しました(5)"}) << c.what;
    }
  }
  // A picture that is not there gets the missing-file prompt, as every read does.
  ModalScript script;
  // A missing picture gets the not-found prompt, not the Warning box.
  script.Answer(MissingPrompt, 1);
  EXPECT_THROW(sequencer.ReadPicture(".\\NONE.BMP", AnyPicture), FileError);
  EXPECT_EQ(script.Texts(), std::vector<std::string>{".\\NONE.BMP\nファイルが見つかりません。"});
}

// A kept picture is read once for the whole program: a second sequencer (each battle window has
// its own) finds it kept, and either reads the file again once it has changed.
TEST_F(FileOperations, AKeptPictureIsSharedBySequencersUntilItsFileChanges) {
  folder.Write("KEPT.BMP", PictureBytes(8, 8, 16));
  const TDib& first = sequencer.ReadKeptPicture(".\\KEPT.BMP", AnyPicture);
  BattleCommand battle;
  // Comparing addresses shows that a battle sequencer receives the very object the main sequencer
  // kept.
  EXPECT_EQ(&battle.ReadKeptPicture(".\\KEPT.BMP", AnyPicture), &first) << "kept, not read again";
  EXPECT_EQ(first.Width(), 8);
  folder.Write("KEPT.BMP", PictureBytes(12, 8, 16));
  // After the file is rewritten 12 pixels wide, both sequencers return the new width.
  EXPECT_EQ(battle.ReadKeptPicture(".\\KEPT.BMP", AnyPicture).Width(), 12) << "the changed file is read";
  EXPECT_EQ(sequencer.ReadKeptPicture(".\\KEPT.BMP", AnyPicture).Width(), 12);
}

// Unlike the reads, a missing file here throws with no box at all.
TEST_F(FileOperations, SizeOfAMissingFileThrowsWithoutAMessage) {
  EXPECT_THROW(sequencer.FileSize(".\\NONE.BIN"), FileError);
  EXPECT_EQ(sequencer.FileSize(".\\TEN.BIN"), 10u);
  EXPECT_TRUE(modals.Captions().empty());
}

TEST_F(FileOperations, FailedWritesAreReportedButNeverThrow) {
  modals.Answer(Warning, 1);
  // A write into a folder that does not exist returns false after its Warning box, and does not
  // throw.
  EXPECT_FALSE(sequencer.WriteFile(".\\NOFOLDER\\A.BIN", buffer, 4));
  EXPECT_EQ(modals.Texts(), std::vector<std::string>{".\\NOFOLDER\\A.BINはオープン出来ません"});
  // An append to a file that does not open is skipped without a word.
  EXPECT_FALSE(sequencer.AppendFile(".\\NONE.BIN", buffer, 4));
  // Still one caption: the append to a missing file added no box.
  EXPECT_EQ(modals.Captions().size(), 1u);
}

// WriteFile replaces the ten bytes with two and AppendFile adds a third, so the whole file is then
// 3 bytes with the appended value last.
TEST_F(FileOperations, WriteTruncatesAndAppendAdds) {
  const uint8_t year[2] = {0x18, 0x06};
  const uint8_t season = 1;
  EXPECT_TRUE(sequencer.WriteFile(".\\TEN.BIN", year, 2));
  EXPECT_TRUE(sequencer.AppendFile(".\\TEN.BIN", &season, 1));
  EXPECT_EQ(sequencer.ReadWholeFile(".\\TEN.BIN", buffer, sizeof buffer), 3u);
  EXPECT_EQ(buffer[0], 0x18);
  EXPECT_EQ(buffer[2], 1);
}

// Each failed copy shows the message of the step that failed, once: a missing source the system's
// prompt, a short read its own message; both are fatal. A failed write is only reported.
TEST_F(FileOperations, EveryCopyFailureShowsItsOwnMessage) {
  // A good copy returns true, makes a ten-byte file and shows nothing.
  EXPECT_TRUE(sequencer.CopyFile(".\\TEN.BIN", ".\\COPY.BIN"));
  EXPECT_EQ(sequencer.FileSize(".\\COPY.BIN"), 10u);
  EXPECT_TRUE(modals.Captions().empty());
  {
    ModalScript script;
    script.Answer(MissingPrompt, 1);
    // A missing source throws after the not-found prompt.
    EXPECT_THROW(sequencer.CopyFile(".\\NONE.BIN", ".\\COPY.BIN"), FileError);
    EXPECT_EQ(script.Texts(), std::vector<std::string>{".\\NONE.BIN\nファイルが見つかりません。"});
  }
  {
    ModalScript script;
    script.Answer(Warning, 1);
    // A destination that cannot open returns false after its Warning box, without throwing.
    EXPECT_FALSE(sequencer.CopyFile(".\\TEN.BIN", ".\\NOFOLDER\\COPY.BIN"));
    EXPECT_EQ(script.Texts(), std::vector<std::string>{".\\NOFOLDER\\COPY.BINはオープン出来ません"});
  }
}

// A system file that claims more bytes than it yields: the read comes up short.
TEST_F(FileOperations, AShortReadWhileCopyingShowsOnlyTheReadsMessage) {
  const char* source = "/sys/devices/system/cpu/online";
  // The size check requires the stated size to be at least 64, so that the short read can happen;
  // elsewhere the test is skipped.
  if (!GameFileExists(source) || sequencer.FileSize(source) < 64)
    GTEST_SKIP() << source << " is not a file whose size overstates its contents here";
  ModalScript script;
  // Every box is closed with 1, so a second message for the write would show up in Texts.
  script.Always([](ModalRun& run) { run.window.CloseWindow(1); });
  EXPECT_THROW(sequencer.CopyFile(source, ".\\COPY.BIN"), FileError);
  EXPECT_EQ(script.Texts(), std::vector<std::string>{std::string(source) + "の読込みに失敗しました(2)"});
}

TEST_F(FileOperations, EveryAccessPausesTheSequencerAndBlocksInput) {
  // Both reads fail: 20 bytes from a ten-byte file, and TEN.BIN read as a picture when it is not a
  // bitmap.
  const std::vector<std::function<void()>> failingReads = {
      [&] { sequencer.ReadFile(".\\TEN.BIN", buffer, 20); },
      [&] { sequencer.ReadPicture(".\\TEN.BIN", AnyPicture); },
  };
  for (const auto& read : failingReads) {
    bool pausedDuring = false;
    // Starts at 1 so that a box that never ran fails the check for 0.
    uint8_t inputDuring = 1;
    ModalScript script;
    script.Then([&](ModalRun& run) {
      pausedDuring = !sequencer.IsState(2);
      inputDuring = Ui.inputEnabled;
      run.window.CloseWindow(1);
    });
    EXPECT_THROW(read(), FileError);
    EXPECT_TRUE(pausedDuring);
    EXPECT_EQ(inputDuring, 0);
    // The pause and the input block are undone even though the access threw.
    EXPECT_TRUE(sequencer.IsState(2)) << "running again afterwards";
    EXPECT_EQ(Ui.inputEnabled, 1);
  }
}

}  // namespace
