// The battlefield surface: which sprite a unit byte draws, erasing by the saved background, and
// which unit a click finds.

#include "gfx/field_dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pictures.h"

namespace {

class Battlefield : public ::testing::Test {
 protected:
  Battlefield() : field(640, 520) {
    // A background with no 255 anywhere, different at every pixel of a unit's size.
    Paint(field, [](int x, int y) { return static_cast<uint8_t>(1 + (x * 7 + y * 13) % 250); });
  }
  // The visible field, rows 0-399; the save area below changes as units are drawn.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 400; ++y) bytes.insert(bytes.end(), field.Row(y), field.Row(y) + 640);
    return bytes;
  }
  FieldDib field;
};

TEST_F(Battlefield, TheUnitByteChoosesSideAndWidth) {
  struct Case {
    uint8_t unit;
    int kind;
  };
  for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{0x80, 2}, Case{0x83, 2}, Case{0x85, 3}})
    for (int row = 0; row < FieldRows; ++row) EXPECT_EQ(FieldDib::SpriteIndex(row, c.unit), row * 4 + c.kind);
}

TEST_F(Battlefield, AUnitIsDrawnKeyedAtItsPlace) {
  const std::vector<uint8_t> before = Bytes();
  const TRect drawn = field.DrawUnit(2, 3, 0x85);
  const TDib& sprite = field.Sprite(3 * 4 + 3);
  EXPECT_EQ(drawn.left, 224);
  EXPECT_EQ(drawn.top, 163);
  EXPECT_EQ(drawn.right - drawn.left, sprite.Width());
  EXPECT_EQ(drawn.bottom - drawn.top, sprite.AbsHeight());
  int clear = 0;
  for (int y = 0; y < sprite.AbsHeight(); ++y)
    for (int x = 0; x < sprite.Width(); ++x) {
      const uint8_t s = Pixel(sprite, x, y);
      const uint8_t background = before[(163 + y) * 640 + 224 + x];
      ASSERT_EQ(Pixel(field, 224 + x, 163 + y), s == 255 ? background : s) << x << ", " << y;
      clear += s == 255;
    }
  EXPECT_GT(clear, 0) << "the sprite has a transparent surround";
}

// Every cell of both sides, the outermost column included, whose wide sprites reach past the
// surface's right edge and past their save slot.
TEST_F(Battlefield, ErasingRestoresTheBackgroundExactly) {
  const std::vector<uint8_t> before = Bytes();
  for (uint8_t unit : {uint8_t{0}, uint8_t{5}, uint8_t{0x82}, uint8_t{0x85}})
    for (int row = 0; row < FieldRows; ++row)
      for (int column = 0; column < FieldColumns; ++column) {
        const TRect drawn = field.DrawUnit(column, row, unit);
        EXPECT_EQ(field.EraseUnit(column, row, unit), drawn);
        ASSERT_EQ(Bytes(), before) << "unit " << int(unit) << " row " << row << " column " << column;
      }
}

TEST_F(Battlefield, BothSidesInOneColumnEraseInAnyOrder) {
  const std::vector<uint8_t> before = Bytes();
  field.DrawUnit(6, 7, 0);
  field.DrawUnit(6, 6, 0x80);
  field.EraseUnit(6, 6, 0x80);
  field.EraseUnit(6, 7, 0);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(Battlefield, BadCellsDrawNothing) {
  const std::vector<uint8_t> before = Bytes();
  EXPECT_TRUE(field.DrawUnit(7, 0, 0).IsEmpty());
  EXPECT_TRUE(field.EraseUnit(0, 8, 0).IsEmpty());
  EXPECT_TRUE(field.DrawUnit(-1, 0, 0).IsEmpty());
  EXPECT_EQ(Bytes(), before);
}

TEST(UnitHitBoxes, FollowTheDrawingPlacesButOneAndGrowByRow) {
  EXPECT_EQ(UnitHitBoxes[0][0].left, 160);
  EXPECT_EQ(UnitHitBoxes[0][0].right, 199);
  EXPECT_EQ(UnitHitBoxes[6][5].left, 472);
  EXPECT_EQ(UnitHitBoxes[6][5].right, 559);
  EXPECT_EQ(UnitHitBoxes[7][6].right, 639);
  EXPECT_EQ(UnitHitBoxes[7][3].bottom, 335);
  EXPECT_EQ(UnitHitBoxes[4][0].right - UnitHitBoxes[4][0].left, 55);
}

TEST(UnitAt, NearRowsWinAndBoxesAreInclusive) {
  FieldGrid grid;
  std::memset(grid, NoUnit, sizeof grid);
  grid[0][6] = 1;     // lane 0, row 6: x 24-87, y 242-293
  grid[0][7] = 0x82;  // lane 0, row 7: x 0-63, y 280-335
  grid[5][6] = 4;     // lane 5, row 6: x 472-559
  struct Case {
    int x, y;
    uint8_t unit;
  };
  for (const Case& c :
       {Case{30, 285, 0x82}, Case{30, 279, 1}, Case{87, 293, 1}, Case{88, 250, NoUnit}, Case{0, 335, 0x82},
        Case{64, 300, NoUnit}, Case{471, 260, NoUnit}, Case{472, 260, 4}, Case{559, 293, 4}, Case{300, 100, NoUnit}})
    EXPECT_EQ(FieldDib::UnitAt(c.x, c.y, grid), c.unit) << c.x << ", " << c.y;
  std::memset(grid, NoUnit, sizeof grid);
  EXPECT_EQ(FieldDib::UnitAt(30, 285, grid), NoUnit);
}

}  // namespace
