// The drawing primitives: line end points and shape, frames, boxes, cell patterns and tiles.

#include "gfx/gx_bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>

#include "gfx/tile_patterns.h"
#include "model/game_state.h"
#include "pictures.h"

namespace {

// Fill byte that no expected drawn value in these tests equals, so any pixel that differs from it
// was written by the primitive under test.
constexpr uint8_t Untouched = 0x33;

// Each test starts from a surface pre-filled with Untouched, which lets it count and locate
// exactly the pixels a primitive wrote.
GxBitMap Surface(int width, int height) {
  GxBitMap surface(width, height);
  FillBytes(surface, Untouched);
  return surface;
}

// Collects the coordinates of every pixel holding value; a set makes the comparison independent of
// the order in which the primitive drew them.
std::set<std::pair<int, int>> PixelsOf(const TDib& dib, uint8_t value) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < dib.AbsHeight(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      if (Pixel(dib, x, y) == value) pixels.insert({x, y});
  return pixels;
}

// A one-point line writes exactly one pixel, so it reads back the stored byte for a colour
// argument: types 0 to 7 become 240 + type, e.g. 6 gives 246, while 8 and above are stored as
// given.
TEST(GxBitMap, ColourArgumentsAreTypesBelow8AndRawValuesAbove) {
  const std::pair<int, uint8_t> cases[] = {{0, 240}, {1, 241}, {6, 246}, {7, 247}, {8, 8}, {100, 100}, {255, 255}};
  for (const auto& [type, value] : cases) {
    GxBitMap surface = Surface(4, 4);
    surface.DrawLine(1, 2, 1, 2, type);
    EXPECT_EQ(Pixel(surface, 1, 2), value) << type;
  }
}

// Every line: both end points, one pixel per step along the longer axis, each the pixel nearest the
// true line.
TEST(GxBitMap, DrawLineIncludesBothEndsAndFollowsTheLine) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Single point, horizontal, vertical, both diagonals and shallow and steep slopes, each case
  // paired with its reverse so both drawing directions are checked.
  const Case cases[] = {{5, 5, 5, 5},   {2, 3, 12, 3}, {12, 3, 2, 3}, {4, 1, 4, 14}, {4, 14, 4, 1},  {0, 0, 15, 15},
                        {15, 0, 0, 15}, {1, 2, 20, 7}, {20, 7, 1, 2}, {3, 15, 6, 0}, {0, 8, 23, 13}, {22, 1, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")");
    GxBitMap surface = Surface(24, 16);
    surface.DrawLine(c.x1, c.y1, c.x2, c.y2, 2);
    const auto pixels = PixelsOf(surface, 242);
    EXPECT_TRUE(pixels.count({c.x1, c.y1}));
    EXPECT_TRUE(pixels.count({c.x2, c.y2}));
    // Equal spans count as x-major; e.g. (1, 2)-(20, 7) has dx 19 and dy 5, so it steps along x
    // and must hold 20 pixels.
    const int dx = c.x2 - c.x1, dy = c.y2 - c.y1;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    ASSERT_EQ(static_cast<int>(pixels.size()), std::max(std::abs(dx), std::abs(dy)) + 1);
    std::set<int> steps;
    for (const auto& [x, y] : pixels) {
      steps.insert(xMajor ? x : y);
      // A single point has no slope, so the distance check would divide by zero.
      if (dx == 0 && dy == 0) continue;
      // The true line's minor coordinate at this step; for (1, 2)-(20, 7) at x 10 it is 2 + 5 * 9
      // / 19 ≈ 4.37, so only y 4 lies within 0.5.
      const double ideal = xMajor ? c.y1 + double(dy) * (x - c.x1) / dx : c.x1 + double(dx) * (y - c.y1) / dy;
      EXPECT_LE(std::abs((xMajor ? y : x) - ideal), 0.5) << "(" << x << ", " << y << ")";
    }
    // Distinct major coordinates equal to the pixel count means no step holds two pixels.
    EXPECT_EQ(steps.size(), pixels.size()) << "one pixel per step";
  }
}

// Where the true line passes exactly halfway, the pixel nearer the end point is chosen; (0, 0)-(4,
// 2) at x 1 has ideal y 0.5 and takes y 1, while the reverse line takes y 0 there.
TEST(GxBitMap, DrawLineBreaksTiesTowardsTheEndPoint) {
  struct Case {
    int x1, y1, x2, y2;
    std::set<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {1, 5, 3, 1, {{1, 5}, {2, 4}, {2, 3}, {3, 2}, {3, 1}}},
  };
  for (const Case& c : cases) {
    GxBitMap surface = Surface(8, 8);
    surface.DrawLine(c.x1, c.y1, c.x2, c.y2, 7);
    EXPECT_EQ(PixelsOf(surface, 247), c.pixels) << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2;
  }
}

// Each primitive runs partly off a 16 x 8 surface; e.g. the cells -1 to 2 cover x -8 to 15 and y
// -4 to 11, leaving 8 x 4 = 32 visible pixels.
TEST(GxBitMap, EveryPrimitiveClipsToTheSurface) {
  struct Case {
    const char* name;
    std::function<void(GxBitMap&)> draw;
    uint8_t value;
    size_t pixels;  // all of them in the visible part, nothing else touched
  };
  // The tiles case has value 0 because tile pixels hold several colours, so only the count is
  // checked.
  const Case cases[] = {
      {"line", [](GxBitMap& s) { s.DrawLine(-5, -5, 30, 30, 1); }, 241, 8},
      {"frame", [](GxBitMap& s) { s.FrameRect(-2, -2, 20, 3, 2); }, 242, 16},
      {"box", [](GxBitMap& s) { s.FillBox(-3, 6, 40, 20, 3); }, 243, 32},
      {"cells", [](GxBitMap& s) { s.FillCells(-1, -1, 2, 2, 4); }, 244, 32},
      {"tiles", [](GxBitMap& s) { s.TileCells(1, 1, 5, 5, 3); }, 0, 32},
  };
  for (const Case& c : cases) {
    GxBitMap surface = Surface(16, 8);
    c.draw(surface);
    size_t changed = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x)
        if (Pixel(surface, x, y) != Untouched) {
          ++changed;
          if (c.value) {
            EXPECT_EQ(Pixel(surface, x, y), c.value) << c.name;
          }
        }
    EXPECT_EQ(changed, c.pixels) << c.name;
  }
}

// All four corner orders must give the same inclusive rectangle, x 2-9 and y 1-6, with the frame
// in type 5 (245) and the box in raw 150.
TEST(GxBitMap, FrameRectAndFillBoxTakeCornersInAnyOrder) {
  const int corners[][4] = {{2, 1, 9, 6}, {9, 6, 2, 1}, {9, 1, 2, 6}, {2, 6, 9, 1}};
  for (const auto& c : corners) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2] << " " << c[3]);
    GxBitMap frame = Surface(12, 8), box = Surface(12, 8);
    frame.FrameRect(c[0], c[1], c[2], c[3], 5);
    box.FillBox(c[0], c[1], c[2], c[3], 150);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x) {
        const bool inside = x >= 2 && x <= 9 && y >= 1 && y <= 6;
        const bool edge = inside && (x == 2 || x == 9 || y == 1 || y == 6);
        ASSERT_EQ(Pixel(frame, x, y), edge ? 245 : Untouched) << x << ", " << y;
        ASSERT_EQ(Pixel(box, x, y), inside ? 150 : Untouched) << x << ", " << y;
      }
  }
}

TEST(GxBitMap, FillCellsSolidOrCheckeredOnStorageRows) {
  struct Case {
    int mode;
    uint8_t colour;
    bool checkered;
  };
  const Case cases[] = {{0, 240, false}, {8, 241, true},  {10, 242, true},
                        {5, 245, false}, {15, 247, true}, {9, 241, true}};
  for (int height : {16, 15}) {  // the checkerboard follows the stored rows, not the rows from the top
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", height " << height);
      GxBitMap surface = Surface(32, height);
      surface.FillCells(1, 1, 2, 2, c.mode);  // x 8-23, y 4-11
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < 32; ++x) {
          uint8_t expected = Untouched;
          if (x >= 8 && x < 24 && y >= 4 && y < 12) {
            // AA on even storage rows, 55 on odd ones; the other pixels become 0, not colour type 0.
            const bool evenStorageRow = (height - 1 - y) % 2 == 0;
            // A pixel takes the colour when x's parity matches the storage row's, giving
            // alternating bytes on alternating stored rows.
            const bool on = !c.checkered || (x % 2 == 0) == evenStorageRow;
            expected = on ? c.colour : 0;
          }
          ASSERT_EQ(Pixel(surface, x, y), expected) << x << ", " << y;
        }
    }
  }
}

// Spot pixels of the tiles as drawn on a 640 x 400 surface: colour types of the art, which also
// pins every bit plane and the bottom-up row order.
TEST(GxBitMap, TileCellsRepeatsTheRankTileFromTheBoxEdge) {
  struct Case {
    int pattern;
    int x, y;
    int type;
  };
  // type is the colour type the art holds at (x, y), read back as 240 + type.
  const Case cases[] = {
      {0, 0, 0, 4}, {0, 9, 0, 6},  {0, 1, 9, 6}, {1, 0, 0, 1}, {1, 4, 0, 5}, {2, 0, 0, 0}, {2, 1, 1, 3},
      {2, 1, 2, 2}, {2, 8, 12, 0}, {3, 0, 0, 0}, {3, 7, 0, 6}, {3, 7, 7, 4}, {4, 0, 0, 1}, {4, 6, 0, 7},
      {4, 6, 4, 5}, {5, 0, 0, 6},  {5, 5, 5, 2}, {5, 7, 7, 7}, {5, 8, 8, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " at " << c.x << ", " << c.y);
    GxBitMap surface = Surface(640, 400);
    surface.TileCells(0, 0, 80, 100, c.pattern);
    // Moving by 13 and 8 tiles of 16 pixels must land on the same art, e.g. (0, 9) repeats at
    // (208, 137) and (416, 265), so the tile repeats every 16 pixels both ways.
    for (int repeat = 0; repeat < 3; ++repeat)
      EXPECT_EQ(Pixel(surface, c.x + 16 * repeat * 13, c.y + 16 * repeat * 8), 240 + c.type) << repeat;
  }
  // A box starting on an odd cell starts with the tile's left half.
  GxBitMap whole = Surface(64, 32), odd = Surface(64, 32);
  // The odd box covers x 8-55 and y 8-27; its columns must match the origin tiling shifted left by
  // the box's 8-pixel start, while rows compare unshifted.
  whole.TileCells(0, 0, 8, 8, 2);
  odd.TileCells(1, 2, 6, 5, 2);
  for (int y = 8; y < 28; ++y)
    for (int x = 8; x < 56; ++x) ASSERT_EQ(Pixel(odd, x, y), Pixel(whole, x - 8, y)) << x << ", " << y;
  // The pixels just outside each side stay untouched, so the box ends exactly on its cell edges.
  EXPECT_EQ(Pixel(odd, 7, 8), Untouched);
  EXPECT_EQ(Pixel(odd, 56, 8), Untouched);
  EXPECT_EQ(Pixel(odd, 8, 7), Untouched);
  EXPECT_EQ(Pixel(odd, 8, 28), Untouched);
}

TEST(GxBitMap, TileRankPatternCoversTheWholeSurfaceWithTheFrameRank) {
  // Game.frameRank is shared game state; it is saved here and written back so later tests see the
  // original rank.
  const uint8_t saved = Game.frameRank;
  for (uint8_t rank : {0, 5}) {
    Game.frameRank = rank;
    GxBitMap surface = Surface(640, 400), expected = Surface(640, 400);
    surface.TileRankPattern();
    // The expected surface tiles all 80 x 100 cells with the rank as the pattern, so the two must
    // match byte for byte on every row.
    expected.TileCells(0, 0, 80, 100, rank);
    for (int y = 0; y < 400; ++y) ASSERT_EQ(std::memcmp(surface.Row(y), expected.Row(y), 640), 0) << "row " << y;
  }
  Game.frameRank = saved;
}

TEST(GxBitMap, DrawInsetPanelFramesWhiteOverBlack) {
  GxBitMap surface = Surface(48, 24);
  surface.DrawInsetPanel(1, 1, 4, 4, 6);  // x 8-39, y 4-19
  struct Case {
    int x, y;
    uint8_t value;
  };
  const Case cases[] = {
      {8, 4, 247},       {38, 4, 247},        {8, 18, 247},      {38, 18, 247},  // the white frame (8, 4)-(38, 18)
      {39, 19, 240},     {39, 5, 240},        {9, 19, 240},      {9, 5, 240},    // the black one (9, 5)-(39, 19)
      {9, 18, 247},      {38, 5, 247},                                           // white where the frames cross
      {39, 4, 246},      {8, 19, 246},        {10, 6, 246},      {37, 17, 246},  // the fill shows elsewhere
      {7, 4, Untouched}, {40, 19, Untouched}, {8, 3, Untouched}, {39, 20, Untouched},
  };
  // Where both frames pass, as at (9, 18) or (38, 5), white wins, and the type 6 fill shows only
  // at points neither frame covers.
  for (const Case& c : cases) EXPECT_EQ(Pixel(surface, c.x, c.y), c.value) << c.x << ", " << c.y;
}

}  // namespace
