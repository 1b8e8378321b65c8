// The national map pictures the data builder draws: the base picture and the 272 province pieces,
// their checks, the lie of the land, and previews of the composed map for a person to look at.

#include "tools/mkdata/national_map.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/palette.h"
#include "support/game_folder.h"
#include "tools/mkdata/land_shape.h"
#include "tools/mkdata/province_shapes_table.h"

namespace fs = std::filesystem;

namespace {

// mkdtemp fills in the X's of the pattern in place and creates the folder. The function throws
// when that fails, so callers always get an existing empty folder.
std::string MakeTempFolder() {
  char pattern[] = "/tmp/torvane-map-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

// One folder with the map written into it, shared by the tests of this file.
class NationalMapTest : public ::testing::Test {
 protected:
  // The map is written once for every test of the suite, and the tests only read it. Spoiling
  // tests work on copies.
  static void SetUpTestSuite() {
    folder_ = new std::string(MakeTempFolder());
    WriteNationalMap(*folder_);
  }
  // Removal errors are swallowed so that teardown cannot throw, and the pointer is reset after the
  // string is freed.
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*folder_, ignored);
    delete folder_;
    folder_ = nullptr;
  }
  static const std::string& Folder() { return *folder_; }
  static std::string PiecePath(int province, int variant) {
    return Folder() + "/" + ProvincePieceFile(province, variant);
  }

 private:
  static std::string* folder_;
};

std::string* NationalMapTest::folder_ = nullptr;

// The 640 x 288 surface as the game builds it: the base picture at (8, 8), then each province's piece
// in the colouring chosen for it, keyed on 255 at its drawing position. The frame around the base
// picture stays 0.
struct Surface {
  // The province layer starts at -1, which marks a pixel that no piece covers, so only the base
  // picture or the frame shows there.
  std::vector<uint8_t> pixels = std::vector<uint8_t>(NationalMapWidth * NationalMapHeight, 0);
  std::vector<int> province = std::vector<int>(NationalMapWidth * NationalMapHeight, -1);
  // This is a 1 x 1 placeholder; Compose replaces it with the base picture, whose palette colours
  // the whole surface.
  TDib colours{1, 1};
};

// Copies the base picture in at (BaseMapLeft, BaseMapTop), then lays the pieces over it in
// province order. Where pieces overlap, the higher province number wins. variantOf picks the
// colouring file of each province.
Surface Compose(const std::string& folder, const std::function<int(int)>& variantOf) {
  Surface surface;
  const TDib base = TDib::FromFile(folder + "/MAP000.BMP");
  // Only the base palette is kept: piece pixels are indexes into it, which holds because the
  // pieces carry the same map colours (checked in
  // ThePicturesCarryTheMapColoursAndTheFixedColours).
  surface.colours = base;
  for (int y = 0; y < base.AbsHeight(); ++y)
    for (int x = 0; x < base.Width(); ++x)
      surface.pixels[(y + BaseMapTop) * NationalMapWidth + x + BaseMapLeft] = base.Row(y)[x];
  for (int p = 0; p < NationalProvinceCount; ++p) {
    const TDib piece = TDib::FromFile(folder + "/" + ProvincePieceFile(p, variantOf(p)));
    const MapProvinceBox& box = MapProvinceBoxes[p];
    for (int y = 0; y < piece.AbsHeight(); ++y)
      for (int x = 0; x < piece.Width(); ++x) {
        const int mx = box.PieceLeft() + x, my = box.PieceTop() + y;
        const uint8_t value = piece.Row(y)[x];
        // Transparent pixels leave the base showing, and pixels that would fall off the 640 x 288
        // surface are dropped rather than written out of range.
        if (value == PieceTransparent || mx < 0 || my < 0 || mx >= NationalMapWidth || my >= NationalMapHeight)
          continue;
        surface.pixels[my * NationalMapWidth + mx] = value;
        surface.province[my * NationalMapWidth + mx] = p;
      }
  }
  return surface;
}

// Each surface pixel becomes a scale x scale block through integer division. With scale 2, image
// pixel (5, 3) reads surface pixel (2, 1).
QImage ToImage(const Surface& surface, int scale) {
  QImage image(NationalMapWidth * scale, NationalMapHeight * scale, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const RgbQuad& c = surface.colours.Color(surface.pixels[(y / scale) * NationalMapWidth + x / scale]);
      image.setPixel(x, y, qRgb(c.red, c.green, c.blue));
    }
  return image;
}

// Thin dotted outlines of the hit boxes, each from the piece's drawing position.
void OutlineBoxes(QImage& image, int scale) {
  // The outline runs from the piece's drawing corner to the hit box's far edges. HitRight and
  // HitBottom are treated as one past the last column and row, hence the -1. Every second pixel is
  // inked to leave a dotted line, and put skips points off the image.
  for (int p = 0; p < NationalProvinceCount; ++p) {
    const MapProvinceBox& box = MapProvinceBoxes[p];
    const int left = box.PieceLeft() * scale, top = box.PieceTop() * scale;
    const int right = box.HitRight() * scale - 1, bottom = box.HitBottom() * scale - 1;
    const QRgb ink = qRgb(255, 230, 40);
    auto put = [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, ink);
    };
    for (int x = left; x <= right; x += 2) {
      put(x, top);
      put(x, bottom);
    }
    for (int y = top; y <= bottom; y += 2) {
      put(left, y);
      put(right, y);
    }
  }
}

// overwrite_existing lets a copy land on files that already exist instead of failing on them.
void CopyFolder(const std::string& from, const std::string& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Applies a change to one picture of a folder.
void Edit(const std::string& path, const std::function<void(TDib&)>& change) {
  TDib dib = TDib::FromFile(path);
  change(dib);
  dib.WriteFile(path);
}

// The first opaque pixel of a piece, in piece coordinates.
std::pair<int, int> FirstLandPixel(const TDib& piece) {
  // The scan goes row by row from the top, so the result is the leftmost opaque pixel of the
  // topmost row that has one. For a piece that is all transparent it returns {-1, -1}.
  for (int y = 0; y < piece.AbsHeight(); ++y)
    for (int x = 0; x < piece.Width(); ++x)
      if (piece.Row(y)[x] != PieceTransparent) return {x, y};
  return {-1, -1};
}

// The provinces reached from a province's land, stepping 4-connected over the land of any province.
std::set<int> ProvincesJoinedByLand(const NationalLand& land, int start) {
  std::set<int> provinces;
  std::vector<bool> seen(NationalMapWidth * NationalMapHeight, false);
  std::deque<int> queue;
  for (int y = 0; y < NationalMapHeight; ++y)
    for (int x = 0; x < NationalMapWidth; ++x)
      if (land.OwnerAt(x, y) == start) {
        seen[y * NationalMapWidth + x] = true;
        queue.push_back(y * NationalMapWidth + x);
      }
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    const int x = at % NationalMapWidth, y = at / NationalMapWidth;
    provinces.insert(land.OwnerAt(x, y));
    const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& n : next) {
      if (land.OwnerAt(n[0], n[1]) < 0) continue;
      const int i = n[1] * NationalMapWidth + n[0];
      // A pixel is marked as seen when it is queued, not when it is popped, so each pixel enters
      // the queue at most once.
      if (seen[i]) continue;
      seen[i] = true;
      queue.push_back(i);
    }
  }
  return provinces;
}

// What a province's land touches across its edge: other provinces, the sea, a lake.
struct Touches {
  std::set<int> provinces;
  bool sea = false;
  bool lake = false;
};

// Looks at the four neighbours of every pixel of the province. Neighbours in other provinces are
// gathered by number, and sea and lake neighbours only set a flag.
Touches TouchesOf(const NationalLand& land, int province) {
  Touches touches;
  for (int y = 0; y < NationalMapHeight; ++y)
    for (int x = 0; x < NationalMapWidth; ++x) {
      if (land.OwnerAt(x, y) != province) continue;
      const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& n : next) {
        const int o = land.OwnerAt(n[0], n[1]);
        if (o >= 0 && o != province) touches.provinces.insert(o);
        if (o == SeaPixel) touches.sea = true;
        if (o == LakePixel) touches.lake = true;
      }
    }
  return touches;
}

// Built once on first use and shared by every test that calls Land().
const NationalLand& Land() {
  static const NationalLand land;
  return land;
}

// Summed over all boxes, maskBytes * 4 * maskCells must come to 18660.
TEST(MapProvinceBoxes, TheHitMasksTakeTheirKnownSize) {
  int bytes = 0;
  for (const MapProvinceBox& box : MapProvinceBoxes) bytes += box.maskBytes * 4 * box.maskCells;
  EXPECT_EQ(bytes, 18660);
  // Province 0 is drawn from column 541 but its mask starts at column 536; its last row is 127.
  EXPECT_EQ(MapProvinceBoxes[0].HitLeft(), 536);
  EXPECT_EQ(MapProvinceBoxes[0].MaxPieceWidth(), 91);
  EXPECT_EQ(MapProvinceBoxes[0].MaxPieceHeight(), 120);
  // (541, 127) is the piece's drawing column on the mask's last row, so it counts as inside.
  EXPECT_TRUE(MapProvinceBoxes[0].Holds(541, 127));
  // Column 540 lies inside the mask, which starts at 536, but left of the drawing column, and
  // Holds rejects it.
  EXPECT_FALSE(MapProvinceBoxes[0].Holds(540, 8));
  // 541 + 91 = 632, the first column past the widest piece.
  EXPECT_FALSE(MapProvinceBoxes[0].Holds(632, 8));
  // Row 128 is one below the last row.
  EXPECT_FALSE(MapProvinceBoxes[0].Holds(541, 128));
}

TEST_F(NationalMapTest, TheWrittenMapPassesItsCheck) { EXPECT_EQ(CheckNationalMap(Folder()), ""); }

TEST_F(NationalMapTest, EveryPieceFileExistsWithItsGameName) {
  // The variant follows MAP and the province number is padded to two digits: province 7, variant 2
  // gives MAP2_07.
  EXPECT_EQ(ProvincePieceFile(7, 2), "KMAP/MAP2_07.BMP");
  EXPECT_EQ(ProvincePieceFile(67, 3), "KMAP/MAP3_67.BMP");
  for (int v = 0; v < MapVariantCount; ++v)
    for (int p = 0; p < NationalProvinceCount; ++p) EXPECT_TRUE(fs::is_regular_file(PiecePath(p, v))) << p << " " << v;
}

TEST_F(NationalMapTest, ThePicturesCarryTheMapColoursAndTheFixedColours) {
  const TDib base = TDib::FromFile(Folder() + "/MAP000.BMP");
  // Piece 33 in colouring 2 stands in for all the pieces here.
  const TDib piece = TDib::FromFile(PiecePath(33, 2));
  for (int i = 0; i < FixedColourCount; ++i) {
    const PaletteEntry& fixed = FixedColours[i];
    // PaletteEntry's red, green and blue go into RgbQuad in blue, green, red order, with the last
    // byte 0.
    const RgbQuad expected{fixed.peBlue, fixed.peGreen, fixed.peRed, 0};
    EXPECT_EQ(NationalMapColour(FixedColourStart + i), expected) << i;
    EXPECT_EQ(base.Color(FixedColourStart + i), expected) << i;
    EXPECT_EQ(piece.Color(FixedColourStart + i), expected) << i;
  }
  for (int i = MapColourFirst; i <= MapColourLast; ++i) {
    EXPECT_EQ(base.Color(i), NationalMapColour(i)) << i;
    EXPECT_EQ(piece.Color(i), NationalMapColour(i)) << i;
  }
}

// Compares the raw pixel bytes of the four colourings of a sample of provinces. Equal bytes
// collapse in the set, so a size of 4 means no two colourings are alike.
TEST_F(NationalMapTest, TheFourColouringsOfAProvinceDiffer) {
  for (int p : {0, 33, 54, 67}) {
    std::set<std::vector<uint8_t>> looks;
    for (int v = 0; v < MapVariantCount; ++v) {
      const TDib piece = TDib::FromFile(PiecePath(p, v));
      // Stride times height covers the padding at the end of each row as well as the pixels.
      looks.insert(std::vector<uint8_t>(piece.Bits(), piece.Bits() + piece.Stride() * piece.AbsHeight()));
    }
    EXPECT_EQ(looks.size(), 4u) << p;
  }
}

TEST_F(NationalMapTest, PiecesUseOnlyMapColoursAndTransparency) {
  for (int v = 0; v < MapVariantCount; ++v)
    for (int p = 0; p < NationalProvinceCount; ++p) {
      const TDib piece = TDib::FromFile(PiecePath(p, v));
      for (int y = 0; y < piece.AbsHeight(); ++y)
        for (int x = 0; x < piece.Width(); ++x) {
          const int value = piece.Row(y)[x];
          // ASSERT ends the test at the first bad pixel instead of reporting thousands of them.
          ASSERT_TRUE(value == PieceTransparent || (value >= MapColourFirst && value <= MapColourLast))
              << p << " " << v << " (" << x << ", " << y << ") " << value;
        }
    }
}

// Each case spoils one picture of a copy of the map; the check must name what is wrong.
TEST_F(NationalMapTest, TheCheckFindsSpoiledPictures) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
    const char* expected;
  };
  // Builds the path of one province's colouring inside a given folder, so each case can name the
  // file it spoils.
  const auto piece = [](const std::string& folder, int p, int v) { return folder + "/" + ProvincePieceFile(p, v); };
  const Case cases[] = {
      {"base picture of the wrong size", [](const std::string& f) { TDib(100, 100).WriteFile(f + "/MAP000.BMP"); },
       "MAP000.BMP: 100 x 100 pixels"},
      {"transparent key in the base picture",
       [](const std::string& f) { Edit(f + "/MAP000.BMP", [](TDib& d) { d.Row(5)[7] = 255; }); },
       "MAP000.BMP: pixel (7, 5) uses colour 255"},
      {"band colour in a piece",
       [&](const std::string& f) {
         // The first opaque pixel is set to 150, a value outside the map colours a piece may use.
         Edit(piece(f, 12, 1), [](TDib& d) {
           const auto at = FirstLandPixel(d);
           d.Row(at.second)[at.first] = 150;
         });
       },
       "MAP1_12.BMP: pixel"},
      {"piece wider than its hit box",
       [&](const std::string& f) {
         const MapProvinceBox& box = MapProvinceBoxes[40];
         // The extra column sits one past MaxPieceWidth, and its single opaque pixel is the only
         // land. The same file goes to every colouring, so the sizes still agree and only the hit
         // box fault remains.
         TDib wide(box.MaxPieceWidth() + 1, 4);
         for (int y = 0; y < 4; ++y)
           for (int x = 0; x < wide.Width(); ++x) wide.Row(y)[x] = PieceTransparent;
         wide.Row(2)[box.MaxPieceWidth()] = MapColourFirst;
         for (int v = 0; v < MapVariantCount; ++v) wide.WriteFile(piece(f, 40, v));
       },
       "outside the province's hit box"},
      {"colourings of different sizes", [&](const std::string& f) { TDib(3, 3).WriteFile(piece(f, 20, 3)); },
       "MAP3_20.BMP: 3 x 3 pixels, but KMAP/MAP0_20.BMP is"},
      {"colourings of different shapes",
       [&](const std::string& f) {
         // The size stays the same, but one pixel of colouring 2 turns transparent, so only its
         // transparency pattern departs from colouring 0.
         Edit(piece(f, 5, 2), [](TDib& d) {
           const auto at = FirstLandPixel(d);
           d.Row(at.second)[at.first] = PieceTransparent;
         });
       },
       "MAP2_05.BMP: its transparent pixels differ from KMAP/MAP0_05.BMP's"},
      {"province without land",
       [&](const std::string& f) {
         for (int v = 0; v < MapVariantCount; ++v) {
           TDib empty(2, 2);
           // Every pixel is transparent in all four colourings, so the province has no land left
           // anywhere.
           for (int y = 0; y < 2; ++y) empty.Row(y)[0] = empty.Row(y)[1] = PieceTransparent;
           empty.WriteFile(piece(f, 19, v));
         }
       },
       "MAP0_19.BMP: the province has no land"},
      {"province no click can find",
       [&](const std::string& f) {
         // Province 19 is drawn from an odd column, so its first pixel is never read by the hit test.
         ASSERT_EQ(MapProvinceBoxes[19].PieceLeft() % 2, 1);
         for (int v = 0; v < MapVariantCount; ++v) {
           // The one opaque pixel sits on the piece's first column, which is odd on the map. The
           // same dot goes to all colourings, so only the parity fault is left.
           TDib dot(1, 1);
           dot.Row(0)[0] = MapColourFirst;
           dot.WriteFile(piece(f, 19, v));
         }
       },
       "MAP0_19.BMP: no land pixel at an even column and row"},
      {"land cut by the base picture's bottom edge",
       [](const std::string& f) {
         // The message expects row 271, which is the base picture's last row.
         Edit(f + "/MAP000.BMP", [](TDib& d) { d.Row(d.AbsHeight() - 1)[300] = MapColourFirst + 5; });
       },
       "MAP000.BMP: land at pixel (300, 271) lies in the sea margin of 4 pixels"},
      {"a piece reaching into the sea along the map's edge",
       [&](const std::string& f) {
         // Province 7's hit box reaches the last row of the map; its piece must stop short of it.
         const MapProvinceBox& box = MapProvinceBoxes[7];
         // This is the piece row that falls on the first map row of the sea margin. The message
         // gives row 12 at map row 276, so 8 + 272 - 4 - 264 = 12 with PieceTop 264.
         const int row = BaseMapTop + BaseMapHeight - SeaMargin - box.PieceTop();
         // Keeps that row inside the hit box, so the check reports the sea margin rather than the
         // box.
         ASSERT_LT(box.PieceTop() + row, box.HitBottom());
         TDib tip(4, row + 1);
         for (int y = 0; y <= row; ++y)
           for (int x = 0; x < 4; ++x) tip.Row(y)[x] = PieceTransparent;
         tip.Row(row)[2] = MapColourFirst;
         // Every colouring gets the same file, so the sizes and shapes of the colourings still
         // match.
         for (int v = 0; v < MapVariantCount; ++v) tip.WriteFile(piece(f, 7, v));
       },
       "MAP0_07.BMP: pixel (2, 12) lies at map point (430, 276), in the sea margin"},
      {"missing piece", [&](const std::string& f) { fs::remove(piece(f, 66, 1)); }, "MAP1_66.BMP: cannot open"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh temporary folder, which is removed after its check.
    const std::string copy = MakeTempFolder();
    CopyFolder(Folder(), copy);
    c.spoil(copy);
    const std::string problems = CheckNationalMap(copy);
    EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
    fs::remove_all(copy);
  }
}

TEST_F(NationalMapTest, TheCheckFindsPiecesThatOverlap) {
  // Province 31's plain piece grows by one pixel into land of a neighbour inside its own hit box.
  const std::string copy = MakeTempFolder();
  CopyFolder(Folder(), copy);
  const MapProvinceBox& box = MapProvinceBoxes[31];
  const std::string path = copy + "/" + ProvincePieceFile(31, 0);
  TDib piece = TDib::FromFile(path);
  bool grown = false;
  // Walks the piece's rectangle until it meets a pixel whose land belongs to another province, and
  // makes that one pixel opaque. ASSERT_TRUE(grown) then confirms the rectangle reaches such land.
  for (int y = 0; y < piece.AbsHeight() && !grown; ++y)
    for (int x = 0; x < piece.Width() && !grown; ++x) {
      const int owner = Land().OwnerAt(box.PieceLeft() + x, box.PieceTop() + y);
      if (owner >= 0 && owner != 31) {
        piece.Row(y)[x] = MapColourFirst;
        grown = true;
      }
    }
  ASSERT_TRUE(grown);
  // The grown piece replaces all four colourings, so they still agree and the overlap is the only
  // fault left.
  for (int v = 0; v < MapVariantCount; ++v) piece.WriteFile(copy + "/" + ProvincePieceFile(31, v));
  EXPECT_NE(CheckNationalMap(copy).find("is also land of province"), std::string::npos);
  fs::remove_all(copy);
}

TEST(NationalLand, InlandProvincesTouchNoSeaAndCoastalOnesDo) {
  // A province's sea flag must be false exactly when it is in this list. For example, 8 touches no
  // sea, while 0 must touch it.
  const std::set<int> inland = {8, 9, 17, 20, 21, 22, 23, 30, 31, 32, 33, 34, 36, 38, 47};
  for (int p = 0; p < NationalProvinceCount; ++p)
    EXPECT_EQ(TouchesOf(Land(), p).sea, inland.count(p) == 0) << "province " << p;
  // Only one of the two provinces has to reach the lake.
  EXPECT_TRUE(TouchesOf(Land(), 30).lake || TouchesOf(Land(), 31).lake) << "Omi lies on the lake";
}

TEST(NationalLand, TheIslandsAreApartFromHonshu) {
  struct Island {
    const char* name;
    int first, last;
  };
  // Each island is a run of province numbers from first to last.
  const Island islands[] = {{"Kyushu", 59, 67}, {"Shikoku", 55, 58}, {"Awaji", 54, 54}};
  for (const Island& island : islands) {
    // The flood from an island's first province must stay within the island's range and also reach
    // every province of it.
    const std::set<int> joined = ProvincesJoinedByLand(Land(), island.first);
    for (int p : joined) EXPECT_TRUE(p >= island.first && p <= island.last) << island.name << " reaches " << p;
    for (int p = island.first; p <= island.last; ++p) EXPECT_EQ(joined.count(p), 1u) << island.name << " " << p;
  }
  // The flood from province 33 must reach all of provinces 0 to 53. Whether it reaches further is
  // not checked here.
  const std::set<int> honshu = ProvincesJoinedByLand(Land(), 33);
  for (int p = 0; p <= 53; ++p) EXPECT_EQ(honshu.count(p), 1u) << "Honshu lacks " << p;
}

TEST(NationalLand, NeighbouringProvincesShareABorder) {
  const std::pair<int, int> neighbours[] = {
      {0, 1},   {0, 3},   {1, 2},   {2, 3},   {2, 4},   {2, 8},   {3, 24},  {4, 5},   {5, 6},   {6, 7},
      {9, 10},  {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {16, 18}, {18, 19},
      {20, 13}, {21, 24}, {22, 20}, {23, 25}, {24, 25}, {25, 26}, {26, 27}, {27, 28}, {28, 29}, {29, 40},
      {30, 28}, {31, 33}, {32, 18}, {33, 35}, {33, 38}, {34, 40}, {35, 36}, {36, 37}, {37, 39}, {38, 39},
      {41, 42}, {42, 43}, {43, 44}, {44, 45}, {45, 53}, {46, 48}, {47, 42}, {48, 49}, {49, 50}, {50, 51},
      {51, 52}, {52, 53}, {55, 56}, {55, 58}, {56, 57}, {57, 58}, {59, 60}, {59, 61}, {61, 62}, {61, 63},
      {62, 64}, {62, 63}, {64, 65}, {64, 67}, {65, 66}, {66, 67}, {60, 65}, {60, 64}, {29, 30}, {30, 31},
      {31, 32}, {32, 38}, {33, 34}, {33, 36}, {34, 35}, {36, 38}, {35, 46}, {41, 46}, {46, 47},
  };
  // Only the first province's touches are searched for the second, so each pair is checked in one
  // direction.
  for (const auto& pair : neighbours)
    EXPECT_EQ(TouchesOf(Land(), pair.first).provinces.count(pair.second), 1u) << pair.first << " and " << pair.second;
}

// Writes two images: the map at full size, and the map at double size with every hit box outlined.
void SavePreviews(const Surface& surface, const std::string& name) {
  ASSERT_TRUE(ToImage(surface, 1).save(QString::fromStdString(ArtifactPath(name + ".png"))));
  QImage boxed = ToImage(surface, 2);
  OutlineBoxes(boxed, 2);
  ASSERT_TRUE(boxed.save(QString::fromStdString(ArtifactPath(name + "_boxes.png"))));
}

TEST_F(NationalMapTest, PreviewsOfTheComposedMap) {
  const char* names[MapVariantCount] = {"plain", "partly_held", "highlighted", "marked"};
  for (int v = 0; v < MapVariantCount; ++v) {
    // Every province gets the same colouring v, giving one preview per colouring.
    const Surface surface = Compose(Folder(), [v](int) { return v; });
    // Every piece pixel of the composed surface lies in its province's hit box.
    for (int y = 0; y < NationalMapHeight; ++y)
      for (int x = 0; x < NationalMapWidth; ++x) {
        const int p = surface.province[y * NationalMapWidth + x];
        if (p >= 0) {
          // Every pixel covered by a piece must lie within its own province's hit box, as Holds
          // judges it.
          ASSERT_TRUE(MapProvinceBoxes[p].Holds(x, y)) << p << " at " << x << ", " << y;
        }
      }
    SavePreviews(surface, std::string("national_map_") + names[v]);
  }
  // A map as a player sees it: a house holding the capital region, partly holding its neighbours,
  // garrisons marked in the east, the rest plain.
  SavePreviews(Compose(Folder(),
                       [](int p) {
                         // The ranges do not overlap, so the order of the tests does not matter.
                         // Province 35 takes colouring 2, 15 takes 1, 5 takes 3 and 50 takes 0.
                         if (p >= 30 && p <= 39) return 2;
                         if ((p >= 12 && p <= 19) || (p >= 40 && p <= 46)) return 1;
                         if (p >= 4 && p <= 11) return 3;
                         return 0;
                       }),
               "national_map_mixed");
}

}  // namespace
