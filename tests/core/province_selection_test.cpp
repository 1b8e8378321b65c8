// Choosing the focused province by a click on the national map.

#include <gtest/gtest.h>

#include <cstring>

#include "app/gx_window.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "support/game_app.h"
#include "support/tiny_world.h"
#include "windows/province_map_palette.h"

namespace {

class ProvinceSelection : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildTinyWorld(1565, 1);
    Game.playerHouse = 1;
    Game.actingHouse = 1;
    Game.phase = 2;
    Game.curProvince = 0;
    // Each test starts from house 1's turn in phase 2, with province 0 focused, the frame shown
    // and left clicks on the map set to pick a province.
    for (ProvinceRecord& p : Provinces) p.mapColour = 4;
    Map().leftMode = MapClickMode::SelectProvince;
  }
  TGxWindow& Map() { return *Client().MapWindow(); }
  // A point on the province's land.
  TPoint PointOf(int province) {
    // Steps two pixels at a time in each direction and returns the first hit in row order; if
    // nothing is hit it records a failure and returns an empty point.
    for (int y = 0; y < TGxWindow::MapHeight; y += 2)
      for (int x = 0; x < TGxWindow::MapWidth; x += 2)
        if (Map().ProvinceAt({x, y}) == province) return {x, y};
    ADD_FAILURE() << "province " << province << " has no land";
    return {};
  }
  void Click(const TPoint& at) { Map().EvLButtonUp(0, at); }
};

TEST_F(ProvinceSelection, AProvinceShownOtherThanPlainTakesTheFocus) {
  Provinces[16].mapColour = 3;
  // Cleared first, so that the check after the click proves the province's block was read.
  ProvinceMap.markers[0].castle = 0;
  Click(PointOf(16));
  EXPECT_EQ(Game.pickProvince, 16);
  EXPECT_EQ(Game.curProvince, 16);
  EXPECT_EQ(Provinces[16].mapColour, 3) << "the focus is drawn, the state byte stays";
  // The province's block was read from the province map file: its markers name its castles.
  EXPECT_NE(ProvinceMap.markers[0].castle, 0);
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 1) << "the command buttons follow the province";
  EXPECT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 0);
}

TEST_F(ProvinceSelection, APlainProvinceOnlyRefreshesAnOpenProvinceMap) {
  Click(PointOf(16));
  EXPECT_EQ(Game.curProvince, 0);
  EXPECT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 0);
  EXPECT_EQ(Ui.openFlags[OpenFlag::Command], 0);

  Client().OpenProvinceMap();
  SenClient& map = Client().senPalette->Client();
  // One drawn pixel is changed, so only a fresh drawing of the open map can bring it back to its
  // old value.
  const uint8_t drawn = map.mapDib->Row(10)[10];
  map.mapDib->Row(10)[10] = static_cast<uint8_t>(drawn + 1);
  Click(PointOf(16));
  EXPECT_EQ(Game.curProvince, 0);
  EXPECT_EQ(map.mapDib->Row(10)[10], drawn) << "the open map was drawn afresh";
}

TEST_F(ProvinceSelection, TheFocusedProvinceOpensItsMap) {
  Click(PointOf(0));
  EXPECT_EQ(Ui.openFlags[OpenFlag::ProvinceMap], 1);
  EXPECT_EQ(Game.uiMode, 0);
}

TEST_F(ProvinceSelection, TheSeaAndOtherModesChangeNothing) {
  Click({2, 2});  // the frame around the map
  EXPECT_EQ(Game.pickProvince, 255);
  EXPECT_EQ(Game.curProvince, 0);
  // With the click mode set to None, even a province of colour 2 leaves the focus alone; the click
  // only sets leftPoint.
  Provinces[16].mapColour = 2;
  Map().leftMode = MapClickMode::None;
  Click(PointOf(16));
  EXPECT_EQ(Game.curProvince, 0);
  EXPECT_EQ(Map().leftPoint, PointOf(16)) << "the point is kept for whoever polls it";
}

}  // namespace
