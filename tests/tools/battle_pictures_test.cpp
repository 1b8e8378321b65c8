// The pictures of the battle window the data builder draws: the FIELD folder (the centre panel's
// actions, the weather backdrops, the siege castle and camps) and the boards' tiles, their checks,
// and contact sheets for a person to look at.

#include "tools/mkdata/battle_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "support/game_folder.h"
#include "tools/mkdata/board_tiles.h"
#include "tools/mkdata/master_palette.h"
#include "tools/mkdata/siege_pictures.h"
#include "tools/mkdata/weather_backdrops.h"

namespace fs = std::filesystem;

namespace {

class BattlePicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/torvane-field-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    WriteBattlePictures(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string folder_;
};

TEST_F(BattlePicturesTest, TheWrittenPicturesPassTheirCheck) { EXPECT_EQ(CheckBattlePictures(folder_), ""); }

TEST_F(BattlePicturesTest, TheCheckNamesEachSpoiledPicture) {
  const auto edit = [this](const char* file, const std::function<void(TDib&)>& change) {
    TDib dib = TDib::FromFile(folder_ + "/FIELD/" + file);
    change(dib);
    dib.WriteFile(folder_ + "/FIELD/" + file);
  };
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* expected;
  };
  const Case cases[] = {
      {"a backdrop with the unit sprites' key", [&] { edit("YUKI.BMP", [](TDib& d) { d.Row(9)[3] = 255; }); },
       "YUKI.BMP: pixel (3, 9) uses colour 255, outside the 64 band colours"},
      {"a backdrop too tall for the label panels", [&] { TDib(640, 320).WriteFile(folder_ + "/FIELD/KIRI.BMP"); },
       "KIRI.BMP: not 640 x 310 pixels"},
      {"the castle in the picture band", [&] { edit("SIROCG.BMP", [](TDib& d) { d.Row(0)[1] = 140; }); },
       "SIROCG.BMP: pixel (1, 0) uses colour 140, not a raw picture colour"},
      {"a camp sheet too narrow for the player's camp",
       [&] {
         TDib d(320, 224);
         SetMasterColours(d);
         d.WriteFile(folder_ + "/FIELD/KOJO.BMP");
       },
       "KOJO.BMP: 320 x 224 pixels, not 323 x 224"},
      {"a missing action picture", [&] { fs::remove(folder_ + "/FIELD/BATTLE.BMP"); }, "BATTLE.BMP: cannot open"},
      {"a missing backdrop", [&] { fs::remove(folder_ + "/FIELD/HARE.BMP"); }, "HARE.BMP: cannot open"},
  };
  for (const Case& c : cases) {
    WriteBattlePictures(folder_);
    c.spoil();
    const std::string problems = CheckBattlePictures(folder_);
    EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
  }
}

// The horizon must lie above the far row of units (window y 120, picture row 74): the rows of the
// ground below it are no sky colour, and every weather is a picture of its own.
TEST(WeatherBackdrops, TheGroundStartsAboveTheFarUnitsAndEachWeatherDiffers) {
  std::vector<std::vector<uint8_t>> seen;
  for (int weather = 0; weather < WeatherKinds; ++weather) {
    const TDib dib = DrawWeatherBackdrop(weather);
    const uint8_t skyTop = dib.Row(0)[0];
    for (int y = 64; y < WeatherBackdropHeight; y += 8)
      EXPECT_NE(dib.Row(y)[320], skyTop) << "weather " << weather << " row " << y;
    for (const auto& other : seen) EXPECT_NE(other, dib.ToBytes()) << "weather " << weather;
    seen.push_back(dib.ToBytes());
  }
}

// The enemy's camp at x 0 is red, the player's at x 163 blue, with nothing of either in the other.
TEST(SiegeCamps, TheEnemysCampIsRedAndThePlayersBlue) {
  const TDib camps = DrawSiegeCamps();
  const auto count = [&](int left, uint8_t ink) {
    int n = 0;
    for (int y = 0; y < SiegeCampHeight; ++y)
      for (int x = left; x < left + SiegeCampWidth; ++x) n += camps.Row(y)[x] == ink;
    return n;
  };
  EXPECT_GT(count(0, RedArmour), 2000);
  EXPECT_EQ(count(0, BlueArmour), 0);
  EXPECT_GT(count(PlayerCampLeft, BlueArmour), 2000);
  EXPECT_EQ(count(PlayerCampLeft, RedArmour), 0);
}

// Every board tile but the unused one is drawn, and each differs from the others.
TEST(BoardTiles, EachKindHasATileOfItsOwn) {
  const TDib tiles = DrawBoardTiles();
  std::vector<std::string> cells;
  for (int kind = 0; kind < BoardTileCount; ++kind) {
    std::string cell;
    for (int y = 0; y < BoardTileSize; ++y)
      cell.append(reinterpret_cast<const char*>(tiles.Row(y) + kind * BoardTileSize), BoardTileSize);
    for (size_t other = 0; other < cells.size(); ++other) EXPECT_NE(cells[other], cell) << kind << " " << other;
    cells.push_back(cell);
  }
  const TDib formation = DrawFormationTiles();
  EXPECT_NE(formation.Row(8)[8], formation.Row(8)[16 + 8]) << "a position to fill stands out of an empty cell";
}

QRgb Rgb(const TDib& dib, int x, int y) {
  const RgbQuad& c = dib.Color(dib.Row(y)[x]);
  return qRgb(c.red, c.green, c.blue);
}

// Band pictures show through their own table's first 64 entries, as the game loads them.
void Put(QImage& sheet, const TDib& dib, int left, int top, int scale = 1) {
  for (int y = 0; y < dib.AbsHeight() * scale; ++y)
    for (int x = 0; x < dib.Width() * scale; ++x) sheet.setPixel(left + x, top + y, Rgb(dib, x / scale, y / scale));
}

TEST(BattlePictureSheets, ContactSheetsOfTheFieldAndTheBoards) {
  QImage weather(2 * WeatherBackdropWidth, 2 * WeatherBackdropHeight, QImage::Format_RGB32);
  for (int w = 0; w < WeatherKinds; ++w)
    Put(weather, DrawWeatherBackdrop(w), w % 2 * WeatherBackdropWidth, w / 2 * WeatherBackdropHeight);
  ASSERT_TRUE(weather.save(QString::fromStdString(ArtifactPath("field_weather.png"))));

  QImage siege(SiegeCastleWidth * 4 + 8 + BattlePanelWidth, SiegeCampHeight + 8 + BattlePanelHeight,
               QImage::Format_RGB32);
  siege.fill(0);
  Put(siege, DrawSiegeCastles(), 0, 0);
  Put(siege, DrawSiegeCamps(), 0, SiegeCastleHeight + 8);
  Put(siege, DrawBattlePanels(), SiegeCastleWidth * 4 + 8, 0);
  const TDib formation = DrawFormationTiles(), board = DrawBoardTiles();
  Put(siege, formation, 0, SiegeCastleHeight + SiegeCampHeight + 24 + BoardTileSize, 4);
  Put(siege, board, 0, SiegeCastleHeight + SiegeCampHeight + 16);
  ASSERT_TRUE(siege.save(QString::fromStdString(ArtifactPath("field_siege_and_tiles.png"))));
}

}  // namespace
