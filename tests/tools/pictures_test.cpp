// The pictures the data builder draws beyond the national map: the bitmap resources compiled into
// the program, the province maps with their castle sites, and the checks that guard their rules.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/province_map.h"
#include "support/game_folder.h"
#include "tools/mkdata/brushes.h"
#include "tools/mkdata/castle_pictures.h"
#include "tools/mkdata/geography.h"
#include "tools/mkdata/master_palette.h"
#include "tools/mkdata/province_pictures.h"
#include "tools/mkdata/unit_sprites.h"
#include "tools/mkdata/wallpapers.h"
#include "tools/source_data.h"

namespace fs = std::filesystem;

namespace {

// Scratch makes a fresh folder under /tmp through mkdtemp, which fills in the six X's of the
// pattern in place, and deletes the folder with everything in it when it goes out of scope, so
// each case spoils its own copy of the pictures.
class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/torvane-pictures-XXXXXX";
    // mkdtemp returns null when it cannot make the folder, and throwing here keeps a test from
    // going on with an empty path.
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~Scratch() {
    // The error_code form of remove_all reports through the code instead of throwing, so the
    // destructor never throws, even while a failed assertion unwinds.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Rewrites one picture of a folder through a change to its pixels or its whole self.
void Spoil(const std::string& path, const std::function<void(TDib&)>& change) {
  // The picture is read, changed and written back under the same name. A change may replace the
  // whole TDib, as the size cases do, and whatever dib holds afterwards is what lands in the file.
  TDib dib = TDib::FromFile(path);
  change(dib);
  dib.WriteFile(path);
}

TEST(BitmapResources, TheWrittenResourcesPassTheirCheck) {
  Scratch folder;
  WriteBitmapResources(folder.Path());
  // The check reports problems as text, so an empty string means every written picture passed.
  EXPECT_EQ(CheckBitmapResources(folder.Path()), "");
  for (const char* file : {"BITMAP2.BMP", "BITMAP6.BMP", "BITMAP7.BMP", "BITMAP41.BMP", "ICON1001.BMP", "bitmaps.qrc"})
    EXPECT_TRUE(fs::is_regular_file(folder.Path() + "/" + file)) << file;
}

// Each case starts from a freshly written folder, so one spoiled picture cannot show up in another
// case's report. The report is searched for a substring, so it may name other things too.
TEST(BitmapResources, TheCheckNamesSpoiledPictures) {
  struct Case {
    const char* file;
    std::function<void(TDib&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"BITMAP6.BMP", [](TDib& d) { d.Row(5)[5] = 130; }, "BITMAP6.BMP: pixel (5, 5) uses colour 130"},
      {"BITMAP3.BMP", [](TDib& d) { d.Row(0)[0] = 255; }, "BITMAP3.BMP: pixel (0, 0) uses colour 255"},
      {"BITMAP25.BMP",
       [](TDib& d) {
         // The 40 x 40 picture gets its colour table through SetMasterColours, so the message
         // looked for is the one about its size.
         d = TDib(40, 40);
         SetMasterColours(d);
       },
       "BITMAP25.BMP: 40 x 40 pixels, not 36 x 32"},
      {"BITMAP7.BMP",
       [](TDib& d) {
         // Only colour-table entry 40 changes and the pixels stay as written, so the report must
         // speak of the palette entry.
         d.SetColor(40, RgbQuad{1, 2, 3, 0});
       },
       "entry 40 is not the shared palette's"},
  };
  for (const Case& c : cases) {
    Scratch folder;
    WriteBitmapResources(folder.Path());
    Spoil(folder.Path() + "/" + c.file, c.change);
    EXPECT_NE(CheckBitmapResources(folder.Path()).find(c.message), std::string::npos) << c.message;
  }
  // A removed file must be named as unopenable rather than passed over; this case needs no
  // spoiling, so it stands outside the loop.
  Scratch folder;
  WriteBitmapResources(folder.Path());
  fs::remove(folder.Path() + "/BITMAP33.BMP");
  EXPECT_NE(CheckBitmapResources(folder.Path()).find("BITMAP33.BMP: cannot open"), std::string::npos);
}

// The save slots of the battlefield are cut to these sizes: columns 1-5 hold 102 pixels, 55 rows.
TEST(UnitSprites, KeepTheirSizesAndShowSoldiersOnClearGround) {
  // Every drawn row and kind is compared with the size table, so the drawer and UnitSpriteSize
  // cannot drift apart.
  for (int row = 0; row < UnitSpriteRows; ++row)
    for (int kind = 0; kind < UnitSpriteKinds; ++kind) {
      const TDib sprite = DrawUnitSprite(row, kind);
      const SpriteSize size = UnitSpriteSize(row, kind);
      ASSERT_EQ(sprite.Width(), size.width);
      ASSERT_EQ(sprite.AbsHeight(), size.height);
      EXPECT_LE(size.width, 102);
      EXPECT_LE(size.height, 55);
      int clear = 0, side = 0;
      // Kinds 0 and 1 are expected in BlueArmour, the rest in RedArmour.
      const uint8_t armour = kind < 2 ? BlueArmour : RedArmour;
      for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
          clear += sprite.Row(y)[x] == 255;
          side += sprite.Row(y)[x] == armour;
        }
      // For a 102 x 55 sprite of 5610 pixels, more than 1122 must be index 255 and more than 467
      // the side's armour colour.
      EXPECT_GT(clear, size.width * size.height / 5) << row << " " << kind;
      EXPECT_GT(side, size.width * size.height / 12) << "the side's colour shows, " << row << " " << kind;
    }
  // These spot checks pin single entries of the size table that the loop only bounds.
  EXPECT_EQ(UnitSpriteSize(4, 2).height, 37);
  EXPECT_EQ(UnitSpriteSize(7, 2).width, 102);
  EXPECT_EQ(UnitSpriteSize(7, 3).width, 61);
}

TEST(CastleSpriteSheet, RelationsShowTheirFieldAndGarrisonsTheirBanners) {
  const TDib sheet = DrawCastleSpriteSheet();
  const uint8_t fields[4] = {OwnField, OtherField, AllyField, OverlordField};
  for (int relation = 0; relation < 4; ++relation)
    for (int size = 0; size < 3; ++size)
      for (int garrison = 0; garrison < 4; ++garrison) {
        // The sheet is a grid of 24-pixel cells: one column per garrison, and a 72-pixel band per
        // relation split into three size rows. Relation 2, size 1, garrison 3 starts at left 72,
        // top 168.
        const int left = 24 * garrison, top = 72 * relation + 24 * size;
        int field = 0, banner = 0;
        for (int y = 0; y < 24; ++y)
          for (int x = 0; x < 24; ++x) {
            field += sheet.Row(top + y)[left + x] == fields[relation];
            banner += sheet.Row(top + y)[left + x] == Yellow;
          }
        // More than 150 of a cell's 576 pixels must be the relation's field colour.
        EXPECT_GT(field, 150) << relation << " " << size << " " << garrison;
        // Yellow banner pixels grow by exactly nine per garrison step: 0, 9, 18 and 27.
        EXPECT_EQ(banner, 9 * garrison) << relation << " " << size << " " << garrison;
      }
}

// The generated province maps: calm own ground under each castle, roads in every map, and a check
// that catches what would spoil them.
class ProvinceMaps : public ::testing::Test {
 protected:
  // Map joins the generated game folder with the picture file name of province p.
  static std::string Map(int p) { return GeneratedGamePath() + "/" + ProvinceMapPictureFile(p); }
};

TEST_F(ProvinceMaps, TheGeneratedMapsPassTheirCheckAndShowRoadsAndTheirLand) {
  // This reads the generated folder itself, not a copy, so nothing here may write to it.
  EXPECT_EQ(CheckProvinceMapPictures(GeneratedGamePath()), "");
  for (int p = 0; p < 68; ++p) {
    const TDib map = TDib::FromFile(Map(p));
    int road = 0, own = 0;
    for (int y = 0; y < ProvinceMapSize; ++y)
      for (int x = 0; x < ProvinceMapSize; ++x) {
        const uint8_t v = map.Row(y)[x];
        road += v == Road;
        // Own ground is every index from PlainLight to ForestDark inclusive, so this count relies
        // on those colours lying in one run.
        own += v >= PlainLight && v <= ForestDark;
      }
    EXPECT_GT(road, 100) << "province " << p;
    EXPECT_GT(own, ProvinceMapSize * ProvinceMapSize / 10) << "province " << p;
  }
}

// Every castle one road from a province's castles stands on its map, at the edge, with a road
// running into its icon, so that an order or a move across the border can pick it there.
TEST_F(ProvinceMaps, EveryCastleOneRoadAcrossTheBorderStandsAtTheEdgeWithItsRoad) {
  // The geography gives each province's castles and their road links. SENZYUTU.BIN is read as 68
  // raw ProvinceMapRecord blocks, one per province, holding the castle markers drawn on each map.
  const Geography geo = LoadGeography(SourceData().string());
  std::vector<ProvinceMapRecord> blocks(68);
  std::ifstream(GeneratedGamePath() + "/SENZYUTU.BIN", std::ios::binary)
      .read(reinterpret_cast<char*>(blocks.data()), static_cast<std::streamsize>(blocks.size() * sizeof blocks[0]));
  int across = 0;
  for (int p = 0; p < 68; ++p) {
    const TDib map = TDib::FromFile(Map(p));
    const ProvinceSource& province = geo.provinces[p];
    // A province's castles are the ids firstCastle to lastCastle, both ends included.
    for (int c = province.firstCastle; c <= province.lastCastle; ++c)
      for (const RoadLink& link : geo.links[c]) {
        // Links inside the province are skipped; only links to another province's castle are
        // counted and checked.
        if (geo.castles[link.castle].province == p) continue;
        ++across;
        const CastleMarker* far = nullptr;
        // If several markers name the castle, the last one found is the one checked.
        for (const CastleMarker& m : blocks[p].markers)
          if (m.castle == link.castle) far = &m;
        ASSERT_NE(far, nullptr) << "province " << p << " castle " << link.castle;
        // Marker positions are in units of 8 pixels, and the castle must sit in position 1 or 40
        // on at least one axis.
        EXPECT_TRUE(far->x8 == 1 || far->y8 == 1 || far->x8 == 40 || far->y8 == 40)
            << "province " << p << " castle " << link.castle << " at " << +far->x8 << ", " << +far->y8;
        // A road, or a sea route with its gaps, comes within a few pixels of the icon's square.
        bool reached = false;
        // The search square runs from 6 pixels before the marker to 29 past it. A marker at x8 =
        // 40 is searched from pixel 314 to 349 across, clipped to the map.
        for (int y = far->y8 * 8 - 6; y < far->y8 * 8 + 30; ++y)
          for (int x = far->x8 * 8 - 6; x < far->x8 * 8 + 30; ++x)
            if (x >= 0 && y >= 0 && x < ProvinceMapSize && y < ProvinceMapSize)
              reached = reached || map.Row(y)[x] == Road || map.Row(y)[x] == SeaRoute;
        EXPECT_TRUE(reached) << "province " << p << ": no road into castle " << link.castle;
      }
  }
  // Requiring more than 100 crossings keeps the loop from passing by finding no border links at
  // all.
  EXPECT_GT(across, 100) << "the country's borders are crossed by roads";
}

TEST_F(ProvinceMaps, TheCheckNamesSpoiledMaps) {
  std::vector<ProvinceMapRecord> blocks(68);
  {
    std::ifstream in(GeneratedGamePath() + "/SENZYUTU.BIN", std::ios::binary);
    in.read(reinterpret_cast<char*>(blocks.data()), static_cast<std::streamsize>(blocks.size() * sizeof blocks[0]));
  }
  // Province 5's first marker gives a real castle site, so the road case below can paint onto
  // ground the check guards.
  const CastleMarker site = blocks[5].markers[0];
  struct Case {
    int province;
    std::function<void(TDib&)> change;
    std::string message;
  };
  const Case cases[] = {
      {3, [](TDib& d) { d.Row(10)[20] = 64; }, "SMAP03.BMP: pixel (20, 10) uses colour 64"},
      {4,
       [](TDib& d) {
         d.SetColor(70, RgbQuad{9, 9, 9, 0});
       },
       "SMAP04.BMP: colour-table entries 64-255"},
      {5, [&](TDib& d) { d.Row(site.y8 * 8 + 23)[site.x8 * 8] = Road; },
       "SMAP05.BMP: the ground under castle " + std::to_string(site.castle)},
      {6, [](TDib& d) { d = TDib(352, 350); }, "SMAP06.BMP: 352 x 350 pixels"},
  };
  for (const Case& c : cases) {
    Scratch folder;
    // The check reads both the map pictures and the marker blocks, so the copy needs SMAP and
    // SENZYUTU.BIN.
    fs::copy(GeneratedGamePath() + "/SMAP", folder.Path() + "/SMAP");
    fs::copy(GeneratedGamePath() + "/SENZYUTU.BIN", folder.Path() + "/SENZYUTU.BIN");
    Spoil(folder.Path() + "/" + ProvinceMapPictureFile(c.province), c.change);
    const std::string problems = CheckProvinceMapPictures(folder.Path());
    EXPECT_NE(problems.find(c.message), std::string::npos) << c.message << "\n" << problems;
    // SMAP10 stands for the untouched maps; its name turning up would mean the check blames maps
    // it was not given cause to.
    EXPECT_EQ(problems.find("SMAP10"), std::string::npos) << "only the spoiled map is named";
  }
}

TEST(Wallpapers, DrawOnTheMasterPalette) {
  // Each of the three wallpapers must be a 128 x 128 picture with no problem on the master
  // palette.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RawPictureProblems("wall", DrawWallpaper(i), 128, 128, false), "") << i;
}

}  // namespace
