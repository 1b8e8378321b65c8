// The ending pictures and their check: the doors shown through either ending palette, the greys and
// the white the ending writes in.

#include "tools/mkdata/ending_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// Each test gets its own temporary folder holding freshly written ending pictures, and the folder
// is removed after the test, so a test that spoils files cannot affect another.
class EndingPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ending-pictures-XXXXXX";
    // mkdtemp replaces the X's of the pattern in place, so the folder name is read back from the
    // same buffer.
    folder = mkdtemp(pattern);
    WriteEndingPictures(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string folder;
};

TEST_F(EndingPictures, TheWrittenPicturesPassTheirCheck) { EXPECT_EQ(CheckEndingPictures(folder), ""); }

// The three spoilt files go into one folder, and a single run of the check must report every one
// of them.
TEST_F(EndingPictures, TheCheckFindsAMissingDoorColourAGreyAndAWrongSize) {
  TDib unified = DrawUnificationPicture();
  const TDib doors = DrawSlidingDoors();
  // The colour at pixel (100, 100) of the doors picture is looked up in the unification picture's
  // palette, and that entry is replaced with {1, 2, 3}. That door colour is then gone from
  // ZENTOITU.BMP, which the check reports under FUSUMA.BMP.
  unified.SetColor(unified.FindColor(doors.Color(doors.Row(100)[100])), RgbQuad{1, 2, 3, 0});
  unified.WriteFile(folder + "/ENDING/ZENTOITU.BMP");
  TDib fallen = DrawFallenCastlePicture();
  // One channel of the A0A0A0 grey moves by one, so the palette no longer holds that exact grey.
  fallen.SetColor(fallen.FindColor(RgbQuad{0xA0, 0xA0, 0xA0, 0}), RgbQuad{0xA1, 0xA0, 0xA0, 0});
  fallen.WriteFile(folder + "/ENDING/RAKUJYO.BMP");
  // 266 rows, one short of the 384 x 267 the check demands.
  TDib(384, 266).WriteFile(folder + "/ENDING/SGNINMEI.BMP");
  const std::string problems = CheckEndingPictures(folder);
  EXPECT_NE(problems.find("FUSUMA.BMP: colour"), std::string::npos) << problems;
  EXPECT_NE(problems.find("is not in ZENTOITU.BMP"), std::string::npos) << problems;
  EXPECT_NE(problems.find("RAKUJYO.BMP: its palette lacks A0A0A0"), std::string::npos) << problems;
  EXPECT_NE(problems.find("SGNINMEI.BMP: not 384 x 267"), std::string::npos) << problems;
}

}  // namespace
