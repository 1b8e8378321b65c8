// The national map surface: pieces drawn by colour code, and which province lies under a point.

#include "gfx/main_dib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gfx/blit.h"
#include "model/game_state.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "support/game_folder.h"

namespace {

// Writes the 272 pieces: each province's piece fills its box from the piece's own left edge, with
// a transparent hole in the middle, in the colour 10 + variant.
void WriteBoxPieces(const GameFolder& folder) {
  for (int v = 0; v < MainDib::Variants; ++v)
    for (int p = 0; p < ProvinceShapeCount; ++p) {
      const ProvinceShape& s = ProvinceShapes[p];
      TDib piece(s.maskBytes * 8 - (s.x % 8), s.maskCells * 4 - (s.y % 4));
      for (int y = 0; y < piece.AbsHeight(); ++y)
        for (int x = 0; x < piece.Width(); ++x) piece.Row(y)[x] = static_cast<uint8_t>(10 + v);
      piece.Row(piece.AbsHeight() / 2)[piece.Width() / 2] = 255;
      piece.Row(piece.AbsHeight() / 2 + 1)[piece.Width() / 2] = 255;
      char name[32];
      std::snprintf(name, sizeof name, "KMAP/MAP%d_%02d.BMP", v, p);
      folder.Write(name, piece.ToBytes());
    }
}

class NationalMap : public ::testing::Test {
 protected:
  NationalMap() {
    WriteBoxPieces(folder);
    map = std::make_unique<MainDib>(nullptr, 640, 288);
  }
  GameFolder folder;
  std::unique_ptr<MainDib> map;
};

TEST_F(NationalMap, EvenPixelsShareTheirAnswerWithTheirOddNeighbours) {
  for (int y = 0; y < 288; y += 2)
    for (int x = 0; x < 640; x += 2) {
      const int p = map->ProvinceAt(x, y);
      ASSERT_EQ(map->ProvinceAt(x + 1, y), p) << x << "," << y;
      ASSERT_EQ(map->ProvinceAt(x, y + 1), p);
      ASSERT_EQ(map->ProvinceAt(x + 1, y + 1), p);
    }
}

TEST_F(NationalMap, APointOnAHoleGoesToTheNextProvinceOrNone) {
  // Province 0 (541, 88): its box starts at map (536, 4); its piece's hole is in the middle.
  const ProvinceShape& s = ProvinceShapes[0];
  const int holeX = s.x + (s.maskBytes * 8 - s.x % 8) / 2;
  const int holeY = s.y - 80 + (s.maskCells * 4 - s.y % 4) / 2;
  EXPECT_EQ(map->ProvinceAt(holeX & ~1, holeY & ~1), -1) << "no other box covers the hole";
  EXPECT_EQ(map->ProvinceAt(s.x + 2, s.y - 80 + 2), 0);
  EXPECT_EQ(map->ProvinceAt(600, 2), -1) << "the sea";
}

// Every land point answers the lowest province whose piece covers it, whatever the boxes overlap.
TEST_F(NationalMap, WhereBoxesOverlapTheLowerIdWins) {
  int overlaps = 0;
  for (int y = 0; y < 288; y += 2)
    for (int x = 0; x < 640; x += 2) {
      int lowest = -1;
      int covering = 0;
      for (int p = 0; p < ProvinceShapeCount; ++p) {
        const ProvinceShape& s = ProvinceShapes[p];
        const int px = x - s.x, py = y - (s.y - 80);
        const int w = s.maskBytes * 8 - s.x % 8, h = s.maskCells * 4 - s.y % 4;
        const bool hole = px == w / 2 && (py == h / 2 || py == h / 2 + 1);
        if (px < 0 || py < 0 || px >= w || py >= h || hole) continue;
        ++covering;
        if (lowest < 0) lowest = p;
      }
      overlaps += covering > 1;
      ASSERT_EQ(map->ProvinceAt(x, y), lowest) << x << "," << y;
    }
  EXPECT_GT(overlaps, 100) << "the boxes do overlap";
}

TEST_F(NationalMap, ColourCodesPickTheirVariant) {
  struct Case {
    int code;
    uint8_t value;
  };
  for (const Case& c : {Case{0, 10}, Case{1, 10}, Case{2, 12}, Case{3, 11}, Case{4, 10}, Case{5, 10}, Case{6, 13},
                        Case{7, 10}, Case{200, 10}}) {
    map->DrawProvince(7, c.code);
    const ProvinceShape& s = ProvinceShapes[7];
    EXPECT_EQ(map->Row(s.y - 80)[s.x], c.value) << "code " << c.code;
  }
}

// A province keeps the piece it was drawn in only while nothing else draws over its land: another
// province whose piece overlaps it, or any other write to the surface.
TEST_F(NationalMap, ADrawnProvinceIsDrawnAgainAfterAnythingElseDrewOverIt) {
  // A corner of province 0's box piece that another province's box piece also covers.
  const auto covers = [](int p, int x, int y) {
    const ProvinceShape& s = ProvinceShapes[p];
    const int w = s.maskBytes * 8 - s.x % 8, h = s.maskCells * 4 - s.y % 4;
    return x >= s.x && x < s.x + w && y >= s.y - 80 && y < s.y - 80 + h;
  };
  const ProvinceShape& s = ProvinceShapes[0];
  const int w = s.maskBytes * 8 - s.x % 8, h = s.maskCells * 4 - s.y % 4;
  int x = -1, y = -1, over = -1;
  for (const TPoint corner : {TPoint(s.x, s.y - 80), TPoint(s.x + w - 1, s.y - 80), TPoint(s.x, s.y - 81 + h),
                              TPoint(s.x + w - 1, s.y - 81 + h)})
    for (int p = 1; p < ProvinceShapeCount && over < 0; ++p)
      if (covers(p, corner.x, corner.y)) {
        over = p;
        x = corner.x;
        y = corner.y;
      }
  ASSERT_GE(over, 0);
  struct Case {
    const char* name;
    std::function<void(MainDib&)> drawOver;
  };
  const TDib blank = *map;
  const Case cases[] = {
      {"an overlapping province", [over](MainDib& m) { m.DrawProvince(over, 6); }},
      {"a pixel written", [x, y](MainDib& m) { m.Row(y)[x] = 99; }},
      {"a box filled", [x, y](MainDib& m) { m.FillBox(x, y, x + 3, y + 3, 1); }},
      {"an earlier copy put back", [&blank](MainDib& m) { static_cast<TDib&>(m) = blank; }},
  };
  const TDib& shown = *map;  // read without a new stamp, which would make the map forget its pieces
  for (const Case& c : cases) {
    map->DrawProvince(0, 2);
    ASSERT_EQ(shown.Row(y)[x], 12) << c.name;
    c.drawOver(*map);
    ASSERT_NE(shown.Row(y)[x], 12) << c.name;
    map->DrawProvince(0, 2);
    EXPECT_EQ(shown.Row(y)[x], 12) << c.name;
  }
}

TEST_F(NationalMap, AMissingPieceFailsTheConstruction) {
  folder.Remove("KMAP/MAP3_67.BMP");
  EXPECT_THROW(MainDib(nullptr, 640, 288), DibError);
}

}  // namespace

namespace {

// The map as the data builder drew it: every land pixel of a piece finds its province, and a point
// no piece covers finds none.
TEST(GeneratedNationalMap, EveryProvincesLandFindsItAndTheSeaNone) {
  GameFolder folder;
  const MainDib map(nullptr, 640, 288);
  std::vector<int> cover(640 * 288, -1);
  for (int p = 0; p < ProvinceShapeCount; ++p) {
    char name[32];
    std::snprintf(name, sizeof name, ".\\KMAP\\MAP0_%02d.BMP", p);
    const TDib piece = TDib::FromFile(name);
    const int left = ProvinceShapes[p].x, top = ProvinceShapes[p].y - 80;
    for (int y = 0; y < piece.AbsHeight(); ++y)
      for (int x = 0; x < piece.Width(); ++x)
        if (piece.Row(y)[x] != 255) cover[(top + y) * 640 + left + x] = p;
  }
  std::vector<int> found(ProvinceShapeCount, 0);
  int sea = 0;
  for (int y = 0; y < 288; y += 2)
    for (int x = 0; x < 640; x += 2) {
      const int p = cover[y * 640 + x];
      if (p >= 0) {
        ASSERT_EQ(map.ProvinceAt(x, y), p) << "land of province " << p << " at " << x << ", " << y;
        ++found[p];
      } else if (cover[y * 640 + x + 1] < 0 && cover[(y + 1) * 640 + x] < 0 && cover[(y + 1) * 640 + x + 1] < 0) {
        ASSERT_EQ(map.ProvinceAt(x + 1, y + 1), -1) << "sea at " << x << ", " << y;
        ++sea;
      }
    }
  for (int p = 0; p < ProvinceShapeCount; ++p) EXPECT_GT(found[p], 0) << "province " << p << " has clickable land";
  EXPECT_GT(sea, 20000);
}

}  // namespace

namespace {

// A window that keeps the rectangles it is asked to paint.
class PaintLog : public TWindow {
 public:
  PaintLog() : TWindow(nullptr) {}
  void Paint(TDC&, bool, const TRect& rect) override { painted.push_back(rect); }
  std::vector<TRect> painted;
};

// The generated map shown in a window of its size.
class ShownNationalMap : public ::testing::Test {
 protected:
  ShownNationalMap() {
    window.Attr().rect = TRect(0, 0, 640, 288);
    window.Create();
    window.Show(true);
    PumpWaitingMessages();
    map = std::make_unique<MainDib>(&window, 640, 288);
  }
  GameFolder folder;
  PaintLog window;
  std::unique_ptr<MainDib> map;
};

TEST_F(ShownNationalMap, RecolouringAProvinceRepaintsOnlyItsPiece) {
  for (int p : {0, 33, 67}) {
    window.painted.clear();
    map->DrawProvince(p, 2);
    PumpWaitingMessages();
    const TDib piece = TDib::FromFile(std::string(".\\KMAP\\MAP2_") + (p < 10 ? "0" : "") + std::to_string(p) + ".BMP");
    const int left = ProvinceShapes[p].x, top = ProvinceShapes[p].y - 80;
    const TRect expected =
        TRect(left, top, left + piece.Width(), top + piece.AbsHeight()).Intersection(TRect(0, 0, 640, 288));
    ASSERT_EQ(window.painted.size(), 1u) << "province " << p;
    EXPECT_EQ(window.painted[0], expected) << "province " << p;
    // The same colours again change no pixel, and nothing is repainted.
    window.painted.clear();
    map->DrawProvince(p, 2);
    PumpWaitingMessages();
    EXPECT_TRUE(window.painted.empty()) << "province " << p;
  }
}

// The map's draws against plain keyed copies of the same pieces on a surface of the real size: a
// long run of draws of every colour code, now and then over pixels written by other drawing, must
// leave the same pixels after each draw and repaint exactly when a plain copy changed a byte.
TEST_F(ShownNationalMap, DrawsShowWhatPlainCopiesShowAndRepaintWhereTheyChange) {
  const TDib& shown = *map;  // read without a new stamp, which would make the map forget its pieces
  TDib plain = shown;
  std::vector<TDib> pieces;
  for (int v = 0; v < MainDib::Variants; ++v)
    for (int p = 0; p < ProvinceShapeCount; ++p) {
      char name[32];
      std::snprintf(name, sizeof name, ".\\KMAP\\MAP%d_%02d.BMP", v, p);
      pieces.push_back(TDib::FromFile(name));
    }
  std::mt19937 random(7);
  const int codes[] = {0, 2, 3, 4, 6};
  int repaints = 0;
  for (int draw = 0; draw < 600; ++draw) {
    SCOPED_TRACE(testing::Message() << "draw " << draw);
    if (draw % 97 == 50) {
      // Other drawing over part of the map, on both surfaces.
      const int x = static_cast<int>(random() % 600), y = static_cast<int>(random() % 260);
      map->FillBox(x, y, x + 40, y + 20, 3);
      for (int row = 0; row < 288; ++row) std::memcpy(plain.Row(row), shown.Row(row), 640);
    }
    const int province = static_cast<int>(random() % 12);  // few provinces, so they are drawn again often
    const int code = codes[random() % 5];
    const TDib& piece = pieces[static_cast<size_t>(MainDib::VariantOf(code) * ProvinceShapeCount + province)];
    const bool changed = BlitDib(plain, true, ProvinceShapes[province].x, ProvinceShapes[province].y - 80, piece,
                                 piece.Width(), piece.AbsHeight(), 255);
    window.painted.clear();
    map->DrawProvince(province, code);
    PumpWaitingMessages();
    ASSERT_EQ(!window.painted.empty(), changed) << "province " << province << ", code " << code;
    repaints += changed;
    for (int row = 0; row < 288; ++row) ASSERT_EQ(std::memcmp(shown.Row(row), plain.Row(row), 640), 0) << "row " << row;
  }
  EXPECT_GT(repaints, 100);
  EXPECT_LT(repaints, 500) << "many draws find their piece already shown";
}

}  // namespace
