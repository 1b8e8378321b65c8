// The province map surface: which icon each castle gets, how marks change it, and where a point
// finds a castle.

#include "gfx/map_dib.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/gx_command.h"
#include "gfx/palette.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "pictures.h"
#include "platform/bitmap_resources.h"
#include "platform/dialog.h"
#include "support/game_folder.h"
#include "support/modal_script.h"

namespace {

// Castle value of a marker that names no castle: such a marker draws nothing, yet CastleAt below
// still lets it claim its box.
constexpr uint16_t Empty = 0xFFFF;
// Byte every test fills the surface with before drawing, so any pixel the drawing leaves alone
// reads back as this value.
constexpr uint8_t Ground = 0x21;

class ProvinceMapSurface : public ::testing::Test {
 protected:
  ProvinceMapSurface() : palette(BuildSharedPalette(LoadBitmapResource(5))), sheet(LoadBitmapResource(6)) {
    Game.palette = &palette;
    // Zeroing alone would leave every marker naming castle 0, so each marker is then set to Empty;
    // likewise garrison and attacker slots get NoCorps rather than corps 0.
    std::memset(&ProvinceMap, 0, sizeof ProvinceMap);
    for (CastleMarker& m : ProvinceMap.markers) m = {Empty, 0, 0};
    std::memset(Castles, 0, sizeof Castles);
    for (CastleRecord& c : Castles) {
      std::fill(std::begin(c.garrison), std::end(c.garrison), NoCorps);
      std::fill(std::begin(c.attackers), std::end(c.attackers), NoCorps);
    }
    // Marker coordinates are in 8-pixel units: a marker at (5, 9) puts its 24 x 24 icon at pixel
    // (40, 72).
    map = std::make_unique<MapDib>(352, 352);
    FillBytes(*map, Ground);
  }
  // Game.palette points at the member palette, so it is cleared before that member is destroyed.
  ~ProvinceMapSurface() override { Game.palette = nullptr; }

  // The 24 x 24 block of the surface at (x, y) equals the sheet's block at (sx, sy).
  ::testing::AssertionResult ShowsSheetBlock(int x, int y, int sx, int sy, int w = 24, int h = 24) const {
    // Stops at the first differing pixel and names it relative to the icon's corner; w and h
    // narrow the compared block to a single row or column.
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (Pixel(*map, x + i, y + j) != Pixel(sheet, sx + i, sy + j))
          return ::testing::AssertionFailure()
                 << "pixel (" << i << ", " << j << ") of the icon differs from sheet (" << sx << ", " << sy << ")";
    return ::testing::AssertionSuccess();
  }

  // Shared palette built from bitmap resource 5; Game.palette names it while the fixture lives.
  TPalette palette;
  // Bitmap resource 6, the icon sheet that drawn pixels are compared with.
  TDib sheet;
  std::unique_ptr<MapDib> map;
};

// The sheet is read as 72-pixel blocks by relation (0 at y 0, 1 at 72, 2 at 144, 3 at 216),
// 24-pixel rows inside a block by size (level 15 and up large, 10 to 14 medium, 9 and below small)
// and 24-pixel columns by garrison count. For "other medium, two corps": relation 1 gives y 72,
// level 12 adds 24, two corps give x 48.
TEST_F(ProvinceMapSurface, TheIconFollowsRelationSizeAndGarrison) {
  struct Case {
    const char* what;
    uint8_t relation, level;
    int garrison;         // corps in slots 0 .. garrison - 1
    bool onlySecondSlot;  // one corps, in slot 1 only
    bool besieged;
    int sheetX, sheetY;
  };
  const Case cases[] = {
      {"own large, empty", 0, 20, 0, false, false, 0, 0},
      {"other medium, two corps", 1, 12, 2, false, false, 48, 72 + 24},
      {"ally small, three corps", 2, 5, 3, false, false, 72, 144 + 48},
      {"overlord at level 15 is large", 3, 15, 1, false, false, 24, 216},
      {"level 14 is medium", 3, 14, 0, false, false, 0, 216 + 24},
      {"level 9 is small", 0, 9, 0, false, false, 0, 48},
      {"level 10 is medium", 0, 10, 0, false, false, 0, 24},
      {"an empty first slot counts as no garrison", 1, 3, 0, true, false, 0, 72 + 48},
      {"besieged: the own block, column 0", 2, 12, 3, false, true, 0, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillBytes(*map, Ground);
    CastleRecord& castle = Castles[40];
    castle.relation = c.relation;
    castle.level = c.level;
    castle.mapMark = 0;
    std::fill(std::begin(castle.garrison), std::end(castle.garrison), NoCorps);
    for (int k = 0; k < c.garrison; ++k) castle.garrison[k] = static_cast<uint16_t>(100 + k);
    // Slot 1 filled with slot 0 empty still shows column 0, so only a filled first slot starts the
    // count.
    if (c.onlySecondSlot) castle.garrison[1] = 100;
    // A corps in attackers[0] makes the castle besieged; the icon then comes from relation 0's
    // block in column 0, whatever the relation and garrison.
    castle.attackers[0] = c.besieged ? 200 : NoCorps;
    // Marker 3 with markers 0 to 2 empty shows that drawing goes on past empty markers.
    ProvinceMap.markers[3] = {40, 5, 9};
    map->DrawCastles();
    if (!c.besieged) {
      EXPECT_TRUE(ShowsSheetBlock(40, 72, c.sheetX, c.sheetY));
      continue;
    }
    // The overlay covers the icon one pixel right and down: only its top row and left column show.
    EXPECT_TRUE(ShowsSheetBlock(40, 72, c.sheetX, c.sheetY, 24, 1));
    EXPECT_TRUE(ShowsSheetBlock(40, 72, c.sheetX, c.sheetY, 1, 24));
    // The overlay is the sheet block at (0, 288), drawn at the icon's corner plus (1, 1).
    EXPECT_TRUE(ShowsSheetBlock(41, 73, 0, 288));
  }
}

// Marker 0 carries coordinates but names no castle, and every other marker is Empty from the
// fixture, so not one pixel may change.
TEST_F(ProvinceMapSurface, EmptyMarkersDrawNothing) {
  ProvinceMap.markers[0] = {Empty, 2, 2};
  map->DrawCastles();
  for (int y = 0; y < 352; ++y)
    for (int x = 0; x < 352; ++x) ASSERT_EQ(Pixel(*map, x, y), Ground);
}

// Mark 1 draws each icon pixel white when its colour's channels sum to at least 384, black
// otherwise: a grey of 128 per channel sums to 384 and turns white, 127 per channel (381) turns
// black.
TEST_F(ProvinceMapSurface, MarkOneDrawsTheIconInBlackAndWhite) {
  Castles[7].mapMark = 1;
  // Level 20 with relation 0 and no garrison picks the sheet block at (0, 0); marker (1, 1) puts
  // it at pixel (8, 8).
  Castles[7].level = 20;
  ProvinceMap.markers[0] = {7, 1, 1};
  map->DrawCastles();
  const int white = map->FindColor(Rgb(255, 255, 255)), black = map->FindColor(Rgb(0, 0, 0));
  int whites = 0;
  for (int j = 0; j < 24; ++j)
    for (int i = 0; i < 24; ++i) {
      // The sheet's pixel byte is looked up in the surface's own colour table, the one the drawn
      // icon is judged against.
      const RgbQuad& c = map->Color(Pixel(sheet, i, j));
      const int expected = (c.red + c.green + c.blue) * 2 >= 768 ? white : black;
      ASSERT_EQ(Pixel(*map, 8 + i, 8 + j), expected) << i << ", " << j;
      whites += expected == white;
    }
  EXPECT_GT(whites, 20) << "the keep's plaster shows white";
}

// Mark 2 keeps the icon but draws a one-pixel white square outline from (2, 2) to (21, 21) inside
// it; the level stays 0, so the icon is the small one at sheet y 48.
TEST_F(ProvinceMapSurface, OtherMarksFrameTheIconInWhite) {
  Castles[7].mapMark = 2;
  Castles[7].attackers[0] = 3;  // besieged: the own block's small icon, but no overlay with a mark
  ProvinceMap.markers[0] = {7, 1, 1};
  map->DrawCastles();
  const int white = map->FindColor(Rgb(255, 255, 255));
  for (int j = 0; j < 24; ++j)
    for (int i = 0; i < 24; ++i) {
      const bool frame = (i == 2 || i == 21 || j == 2 || j == 21) && i >= 2 && i <= 21 && j >= 2 && j <= 21;
      ASSERT_EQ(Pixel(*map, 8 + i, 8 + j), frame ? white : Pixel(sheet, i, 48 + j)) << i << ", " << j;
    }
}

// Marker (41, 41) puts the icon at pixel 328 and the overlay at 329, so the overlay's last column
// and row would land at 352; surface pixel (351, 351) shows overlay pixel (22, 22).
TEST_F(ProvinceMapSurface, AnIconAtTheEdgeIsClippedToTheSurface) {
  Castles[9].attackers[0] = 1;
  ProvinceMap.markers[0] = {9, 41, 41};  // the overlay would reach column and row 352
  map->DrawCastles();
  EXPECT_EQ(Pixel(*map, 351, 351), Pixel(sheet, 22, 288 + 22));
}

// A marker's box runs from 8 x to 8 x + 23 each way, ends included: (55, 55) is in marker 0's box,
// (56, 40) is not. The empty marker 1 still claims its box, so (90, 90) finds no castle although
// marker 2's box holds it too; -1 means no castle.
TEST_F(ProvinceMapSurface, CastleAtTakesTheFirstMarkerWhoseBoxHoldsThePoint) {
  ProvinceMap.markers[0] = {12, 4, 4};       // box (32, 32)-(55, 55)
  ProvinceMap.markers[1] = {Empty, 10, 10};  // box (80, 80)-(103, 103)
  ProvinceMap.markers[2] = {13, 11, 11};     // box (88, 88)-(111, 111), partly under the empty one
  struct Case {
    int x, y, castle;
  };
  for (const Case& c : {Case{32, 32, 12}, Case{55, 55, 12}, Case{56, 40, -1}, Case{40, 31, -1}, Case{90, 90, -1},
                        Case{104, 104, 13}, Case{111, 88, 13}, Case{112, 100, -1}, Case{0, 0, -1}})
    EXPECT_EQ(map->CastleAt(c.x, c.y), c.castle) << c.x << ", " << c.y;
}

// Returns 0 and writes the pixel corner of the first marker naming the castle, (7, 8) times 8 =
// (56, 64); the later marker at (20, 21) is ignored. A castle with no marker gives -1.
TEST_F(ProvinceMapSurface, CastlePositionIsTheFirstMarkerOfTheCastle) {
  ProvinceMap.markers[2] = {30, 7, 8};
  ProvinceMap.markers[5] = {30, 20, 21};
  int x = -5, y = -5;
  EXPECT_EQ(map->CastlePosition(30, x, y), 0);
  EXPECT_EQ(x, 56);
  EXPECT_EQ(y, 64);
  x = y = -5;
  EXPECT_EQ(map->CastlePosition(31, x, y), -1);
  EXPECT_EQ(x, -5) << "nothing written when no marker names the castle";
}

// For province 7 the surface reads .\SMAP\SMAP07.BMP, stores each picture byte plus 128, and puts
// the picture's 64 colours into entries 128 to 191 of both its own colour table and the shared
// palette, flagged PC_NOCOLLAPSE.
TEST_F(ProvinceMapSurface, TheProvinceMapTakesThePictureBand) {
  GameFolder folder;
  MainCommand files;
  Game.curProvince = 7;
  map->LoadProvinceMap(files);
  const TDib picture = TDib::FromFile(".\\SMAP\\SMAP07.BMP");
  for (int y = 0; y < 352; y += 5)
    for (int x = 0; x < 352; x += 3) ASSERT_EQ(Pixel(*map, x, y), Pixel(picture, x, y) + 128) << x << ", " << y;
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(map->Color(128 + i), picture.Color(i)) << i;
    PaletteEntry entry;
    ASSERT_TRUE(palette.GetPaletteEntry(128 + i, entry));
    EXPECT_EQ(Rgb(entry.peRed, entry.peGreen, entry.peBlue), picture.Color(i)) << i;
    EXPECT_EQ(entry.peFlags, PC_NOCOLLAPSE);
  }
  // A missing picture opens a box with its path and the not-found text; answering it with OK lets
  // LoadProvinceMap go on to throw FileError.
  ModalScript modals;
  modals.Answer("ファイルを開く", IDOK);
  Game.curProvince = 99;
  EXPECT_THROW(map->LoadProvinceMap(files), FileError);
  EXPECT_EQ(modals.Texts(), std::vector<std::string>{".\\SMAP\\SMAP99.BMP\nファイルが見つかりません。"});
}

}  // namespace
