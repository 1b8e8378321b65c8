// The event pictures the data builder draws: the frame and the 26 scenes, their checks, and a
// contact sheet of the scenes in their frame for a person to look at.

#include "tools/mkdata/event_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/game_folder.h"

namespace fs = std::filesystem;

namespace {

// The pictures are written once for the whole suite into a folder kept behind a static pointer.
// The pointer is set in SetUpTestSuite and freed in TearDownTestSuite, so it is only valid while
// the suite's tests run.
class EventPicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/torvane-events-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
    folder_ = new std::string(pattern);
    WriteEventPictures(*folder_);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete folder_;
  }
  static const std::string& Folder() { return *folder_; }

 private:
  static std::string* folder_;
};

std::string* EventPicturesTest::folder_ = nullptr;

TEST_F(EventPicturesTest, TheWrittenPicturesPassTheirCheck) { EXPECT_EQ(CheckEventPictures(Folder()), ""); }

// Compares whole pictures and palettes: every scene's bytes must differ from every other's, and no
// scene may give a colour to palette entries outside the band.
TEST_F(EventPicturesTest, EveryScenePaintsItsOwnPictureInTheBandColours) {
  std::set<std::vector<uint8_t>> seen;
  for (int i = 0; i < EventPictureCount; ++i) {
    const TDib scene = TDib::FromFile(Folder() + "/" + EventPictureFile(i));
    // insert returns false in .second when an earlier picture had the same bytes.
    EXPECT_TRUE(seen.insert(scene.ToBytes()).second) << "picture " << i << " repeats another";
    // The colours beyond the band stay black, so no reader shows stray colours.
    for (int c = 64; c < 256; ++c) {
      const RgbQuad& colour = scene.Color(c);
      // The OR of the three channels is 0 only when red, green and blue are all 0.
      EXPECT_EQ(colour.red | colour.green | colour.blue, 0) << "picture " << i << " entry " << c;
    }
  }
  // Picture indexes do not follow the numbers in the file names: index 25 is E14 and index 17 is
  // E20_1.
  EXPECT_EQ(EventPictureFile(25), "EVENT/E14.BMP");
  EXPECT_EQ(EventPictureFile(17), "EVENT/E20_1.BMP");
}

// Each case spoils a copy of the shared folder, never the folder itself, because the other tests
// of the suite still read it.
TEST_F(EventPicturesTest, TheCheckFindsSpoiledPictures) {
  const auto edit = [](const std::string& path, const std::function<void(TDib&)>& change) {
    TDib dib = TDib::FromFile(path);
    change(dib);
    dib.WriteFile(path);
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
    const char* expected;
  };
  // Pixel positions in the messages are (x, y), from Row(y)[x]. Colour 64 is the first entry past
  // the band the scene loop checks, and 392 x 155 is a size the check rejects against 384 x 147.
  const Case cases[] = {
      {"a scene outside the band",
       [&](const std::string& f) { edit(f + "/EVENT/E7.BMP", [](TDib& d) { d.Row(3)[4] = 64; }); },
       "E7.BMP: pixel (4, 3) uses colour 64"},
      {"the frame in the band",
       [&](const std::string& f) { edit(f + "/EVENT/EWAKU.BMP", [](TDib& d) { d.Row(0)[9] = 130; }); },
       "EWAKU.BMP: pixel (9, 0) uses colour 130, not a raw picture colour"},
      {"a scene of the wrong size", [](const std::string& f) { TDib(392, 155).WriteFile(f + "/EVENT/E20_1.BMP"); },
       "E20_1.BMP: not 384 x 147 pixels"},
      {"a missing scene", [](const std::string& f) { fs::remove(f + "/EVENT/E14.BMP"); }, "E14.BMP: cannot open"},
  };
  for (const Case& c : cases) {
    // The copy sits beside the shared folder and is removed after each case, so every case starts
    // from unspoilt pictures.
    const std::string copy = Folder() + "-copy";
    fs::copy(Folder(), copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    c.spoil(copy);
    const std::string problems = CheckEventPictures(copy);
    EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
    fs::remove_all(copy);
  }
}

// Lays the scenes out three to a row, each drawn inside its frame, and writes the result as a PNG
// artifact.
TEST_F(EventPicturesTest, ContactSheetOfTheScenesInTheirFrame) {
  constexpr int Columns = 3;
  // Rounds the row count up. For 26 scenes that is (26 + 2) / 3 = 9 rows, with the last row
  // holding two scenes.
  const int rows = (EventPictureCount + Columns - 1) / Columns;
  QImage sheet(Columns * EventFrameWidth, rows * EventFrameHeight, QImage::Format_RGB32);
  sheet.fill(0);
  const TDib frame = TDib::FromFile(Folder() + "/EVENT/EWAKU.BMP");
  const auto rgb = [](const RgbQuad& c) { return qRgb(c.red, c.green, c.blue); };
  for (int i = 0; i < EventPictureCount; ++i) {
    const TDib scene = TDib::FromFile(Folder() + "/" + EventPictureFile(i));
    // Scene i goes to column i % 3 and row i / 3. For example, i = 4 lands at left =
    // EventFrameWidth and top = EventFrameHeight.
    const int left = i % Columns * EventFrameWidth, top = i / Columns * EventFrameHeight;
    for (int y = 0; y < EventFrameHeight; ++y)
      for (int x = 0; x < EventFrameWidth; ++x) {
        // The scene occupies the frame from offset 8 in both directions. Every other pixel of the
        // cell comes from the frame picture.
        const bool inside = x >= 8 && y >= 8 && x < 8 + EventPictureWidth && y < 8 + EventPictureHeight;
        // Each pixel is resolved through its own picture's palette, so the sheet shows true
        // colours even where the scene and frame palettes differ.
        const RgbQuad& c = inside ? scene.Color(scene.Row(y - 8)[x - 8]) : frame.Color(frame.Row(y)[x]);
        sheet.setPixel(left + x, top + y, rgb(c));
      }
  }
  // A failed save fails the test, so a missing artifact does not go unnoticed.
  ASSERT_TRUE(sheet.save(QString::fromStdString(ArtifactPath("event_pictures.png"))));
}

}  // namespace
