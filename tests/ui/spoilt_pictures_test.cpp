// Picture files that are not what the game draws, met where a player meets them in a running game:
// each shows the game's read error box naming the file, and the game then goes the way of a file
// that cannot be read, without writing outside any surface.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/dib.h"
#include "resources/resource_ids.h"
#include "support/delayed_click.h"
#include "support/game_app.h"
#include "support/recording_audio.h"
#include "support/tiny_world.h"
#include "ui/event_picture.h"

namespace {

constexpr const char* Warning = "警告！！";
constexpr const char* GameError = "ゲーム中に問題が発生しました。終了します";

std::vector<uint8_t> PictureBytes(int w, int h, int colours) {
  TDib picture(w, h);
  picture.SetNumColors(colours);
  return picture.ToBytes();
}

std::string ReadFailure(const char* file) { return std::string(file) + "の読込みに失敗しました(5)"; }

// A game of house 1 loaded from slot 1, run to the data check just before the end checks.
class SpoiltPictures : public GameAppTest {
 protected:
  void SetUp() override { PlayTinySaveToTheEndChecks(1); }
  RecordingAudio audio;
};

// Where the player meets the picture.
enum class Meeting { EventPicture, DestroyedHouse, Unification };

struct SpoiltCase {
  const char* name;
  const char* file;  // in the game folder
  std::vector<uint8_t> bytes;
  Meeting meeting;
};

class SpoiltPictureInAStep : public SpoiltPictures, public ::testing::WithParamInterface<SpoiltCase> {};

// A step that reads a spoilt picture fails as one reading a missing file does: the game stops
// with its error box and the program ends.
TEST_P(SpoiltPictureInAStep, ShowsTheReadBoxAndEndsTheGame) {
  const SpoiltCase& c = GetParam();
  folder.Write(c.file, c.bytes);
  modals.Answer(Warning, IDOK).Answer("エラー", IDOK);
  switch (c.meeting) {
    case Meeting::EventPicture: Client().Events().Post(new PicEvent1(0, 13)); break;
    case Meeting::DestroyedHouse: Houses[1].corpsList[0] = NoCorps; break;
    case Meeting::Unification:
      for (CastleRecord& castle : Castles) castle.ownerHouse = 1;
      break;
  }
  RunUntil([] { return false; });
  std::string named = std::string(".\\") + c.file;
  for (char& ch : named)
    if (ch == '/') ch = '\\';
  const std::vector<std::string>& texts = modals.Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], ReadFailure(named.c_str()));
  EXPECT_EQ(texts.back(), GameError);
  EXPECT_EQ(EventPictureWindow, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoiltPictureInAStep,
                         ::testing::Values(SpoiltCase{"AnEventPictureOnePixelTooWide", "EVENT/E1.BMP",
                                                      PictureBytes(393, 147, 64), Meeting::EventPicture},
                                           SpoiltCase{"AnEventPictureOf16Colours", "EVENT/E1.BMP",
                                                      PictureBytes(384, 147, 16), Meeting::EventPicture},
                                           SpoiltCase{"AFrameSmallerThanItsWindow", "EVENT/EWAKU.BMP",
                                                      PictureBytes(400, 162, 256), Meeting::EventPicture},
                                           SpoiltCase{"AFallenCastleWiderThanTheScreen", "ENDING/RAKUJYO.BMP",
                                                      PictureBytes(700, 300, 256), Meeting::DestroyedHouse},
                                           SpoiltCase{"DoorsNarrowerThanThePicture", "ENDING/FUSUMA.BMP",
                                                      PictureBytes(200, 267, 256), Meeting::Unification}),
                         [](const ::testing::TestParamInfo<SpoiltCase>& info) { return std::string(info.param.name); });

// A click on the focused province opens its map: a map picture larger than the map fails there as
// a missing one does, out of the window system's handling of the click.
TEST_F(SpoiltPictures, AProvinceMapLargerThanTheMapFailsTheClickThatOpensIt) {
  Client().BeginCommandInput();  // the player's turn: the map takes clicks
  char file[32];
  std::snprintf(file, sizeof file, "SMAP/SMAP%02d.BMP", Game.curProvince);
  folder.Write(file, PictureBytes(400, 400, 64));
  TGxWindow& map = *Client().MapWindow();
  TPoint at{-1, -1};
  for (int y = 0; y < TGxWindow::MapHeight && at.x < 0; y += 2)
    for (int x = 0; x < TGxWindow::MapWidth && at.x < 0; x += 2)
      if (map.ProvinceAt({x, y}) == Game.curProvince) at = {x, y};
  ASSERT_GE(at.x, 0);
  modals.Answer(Warning, IDOK);
  DelayedClick click(map, 10, at);
  EXPECT_THROW(RunUntil([] { return false; }, 1'000), FileError);
  char named[32];
  std::snprintf(named, sizeof named, ".\\SMAP\\SMAP%02d.BMP", Game.curProvince);
  ASSERT_FALSE(modals.Texts().empty());
  EXPECT_EQ(modals.Texts().back(), ReadFailure(named));
}

// A wallpaper chosen from the menu that is not an 8-bit picture fails the command; the wallpaper
// chosen before stays.
TEST_F(SpoiltPictures, AWallpaperThatIsNoPictureFailsItsMenuCommandAndTheShownOneStays) {
  std::vector<uint8_t> fourBit = PictureBytes(64, 64, 16);
  fourBit[28] = 4;
  folder.Write("WALL02.BMP", fourBit);
  modals.Answer(Warning, IDOK);
  EXPECT_THROW(Frame().DispatchCommand(CmWallpaper2), FileError);
  EXPECT_EQ(modals.Texts().back(), ReadFailure(".\\WALL02.BMP"));
  EXPECT_EQ(Game.wallpaper, 0);
}

}  // namespace
