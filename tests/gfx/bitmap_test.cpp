// The surface base: sizes and strides, the offset and transparent copies, pictures read from files
// and colour tables copied from pictures and palettes.

#include "gfx/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/palette.h"
#include "pictures.h"
#include "support/game_folder.h"

namespace {

// The stride is the width rounded up to a multiple of four (97 gives 100, 641 gives 644), whether
// the surface is made blank or read from a picture file; both kinds start with transparentIndex
// -1.
TEST(BitMap, StrideRoundsRowsUpToFourBytes) {
  struct Case {
    int width, stride;
  };
  const Case cases[] = {{1, 4}, {3, 4}, {4, 4}, {5, 8}, {97, 100}, {100, 100}, {352, 352}, {640, 640}, {641, 644}};
  GameFolder folder;
  for (const Case& c : cases) {
    const BitMap blank(c.width, 3);
    EXPECT_EQ(blank.stride, c.stride) << c.width;
    EXPECT_EQ(blank.width, c.width);
    EXPECT_EQ(blank.height, 3);
    EXPECT_EQ(blank.transparentIndex, -1);

    folder.Write("PIC.BMP", TDib(c.width, 5).ToBytes());
    const BitMap read(TDib::FromFile(".\\PIC.BMP"));
    EXPECT_EQ(read.stride, c.stride) << c.width;
    EXPECT_EQ(read.width, c.width);
    EXPECT_EQ(read.height, 5);
    EXPECT_EQ(read.transparentIndex, -1);
  }
}

TEST(BitMap, BlitFromAddsTheOffsetModulo256BeforeTheTransparentTest) {
  struct Case {
    uint8_t source;
    int offset;
    int transparent;
    int result;  // -1: the destination keeps its byte
  };
  // Worked cases: 200 + 128 = 328 wraps to 72, and 255 + 1 wraps to 0. With transparent 191,
  // source 63 plus offset 128 gives 191 and is skipped. With transparent 63, only the stored byte
  // matches, so the sum 191 is written.
  const Case cases[] = {
      {63, 128, -1, 191}, {200, 128, -1, 72}, {0, 128, -1, 128},  {127, 128, -1, 255}, {255, 0, -1, 255},
      {255, 1, -1, 0},    {63, 128, 191, -1}, {63, 128, 63, 191}, {127, 128, 255, -1}, {5, 0, 5, -1},
  };
  for (const Case& c : cases) {
    TDib src(1, 1);
    src.Row(0)[0] = c.source;
    BitMap dest(2, 2);
    FillBytes(dest, 9);
    dest.SetTransparent(c.transparent);
    dest.BlitFrom(1, 1, src, 0, 0, 0, 0, c.offset);
    EXPECT_EQ(Pixel(dest, 1, 1), c.result < 0 ? 9 : c.result)
        << int(c.source) << " + " << c.offset << ", transparent " << c.transparent;
    // Only the one destination pixel is written; its neighbour at (0, 0) keeps the fill.
    EXPECT_EQ(Pixel(dest, 0, 0), 9);
  }
}

// On both pictures, rows count from the top even though the source is stored bottom-up; the offset
// 100 raises every byte of the second copy.
TEST(BitMap, BlitFromTakesBlocksFromTheTopOfBothPictures) {
  TDib src(5, 4);  // bottom-up, like every picture file
  Paint(src, [](int x, int y) { return static_cast<uint8_t>(10 * y + x); });
  BitMap dest(8, 6);
  FillBytes(dest, 0xEE);

  // Source columns 1 to 3 of rows 2 and 3, counted from the top, land at columns 5 to 7 of rows 4
  // and 5 in the destination.
  dest.BlitFrom(5, 4, src, 1, 2, 3, 2, 0);    // the block (1, 2)-(3, 3) of the source
  dest.BlitFrom(0, 0, src, 0, 0, 0, 0, 100);  // w and h 0: the whole source

  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      int expected = 0xEE;
      if (x < 5 && y < 4) expected = 100 + 10 * y + x;
      // For example, destination (6, 5) reads source (2, 3), which was painted 32.
      if (x >= 5 && y >= 4) expected = 10 * (y - 4 + 2) + (x - 5 + 1);
      ASSERT_EQ(Pixel(dest, x, y), expected) << x << ", " << y;
    }
}

// A block hanging over an edge of either picture copies only the part inside both; the rest of the
// destination, the row padding included, keeps its bytes.
TEST(BitMap, BlitFromCopiesOnlyWhatLiesInsideBothPictures) {
  struct Case {
    const char* what;
    int dstX, dstY, srcX, srcY, w, h;
  };
  const Case cases[] = {
      {"over the right and bottom edges", 4, 3, 0, 0, 0, 0},
      {"over the left and top edges", -2, -1, 0, 0, 4, 3},
      {"past the source's right and bottom", 0, 0, 2, 1, 5, 5},
      {"from before the source's start", 1, 1, -2, -1, 4, 3},
      {"a source of 400 x 400 into a smaller surface", 0, 0, 0, 0, 400, 400},
      {"exactly at the right edge", 6, 0, 0, 0, 4, 3},
      {"ending exactly at the left edge", -4, 0, 0, 0, 4, 3},
      {"below the bottom", 0, 9, 0, 0, 4, 3},
  };
  constexpr uint8_t Kept = 0xEE;
  TDib src(4, 3);
  Paint(src, [](int x, int y) { return static_cast<uint8_t>(10 * y + x + 1); });
  TDib big(400, 400);
  Paint(big, [](int x, int y) { return static_cast<uint8_t>((x + y) % 200 + 1); });
  for (const Case& c : cases) {
    const TDib& from = c.w == 400 ? big : src;
    // A width or height of 0 stands for the source's full size, as in the first case.
    const int w = c.w ? c.w : from.Width(), h = c.h ? c.h : from.AbsHeight();
    // The block's pixel (i, j) lands at (dstX + i, dstY + j) when both it and its source exist.
    auto expected = [&](int x, int y) -> int {
      const int i = x - c.dstX, j = y - c.dstY;
      const int sx = c.srcX + i, sy = c.srcY + j;
      const bool copied =
          i >= 0 && i < w && j >= 0 && j < h && sx >= 0 && sx < from.Width() && sy >= 0 && sy < from.AbsHeight();
      return copied ? Pixel(from, sx, sy) : Kept;
    };
    BitMap dest(6, 5);
    FillBytes(dest, Kept);
    dest.BlitFrom(c.dstX, c.dstY, from, c.srcX, c.srcY, c.w, c.h, 0);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < dest.Stride(); ++x)
        ASSERT_EQ(dest.Row(y)[x], x < 6 ? expected(x, y) : Kept) << c.what << ": " << x << ", " << y;
  }
}

// CopyRect moves a block within one surface and clips it on both the reading and the writing side.
TEST(BitMap, CopyRectCopiesOnlyWhatLiesInsideThePicture) {
  struct Case {
    const char* what;
    int dstX, dstY, srcX, srcY;
  };
  // 4 x 3 blocks that never overlap themselves.
  const Case cases[] = {
      {"to over the left and top edges", -2, -1, 4, 3}, {"to over the right and bottom edges", 6, 4, 0, 0},
      {"from before the start", 0, 0, -2, -1},          {"from past the right and bottom", 0, 3, 6, 4},
      {"to exactly the right edge", 8, 0, 0, 0},
  };
  BitMap original(8, 6);
  Paint(original, [](int x, int y) { return static_cast<uint8_t>(10 * y + x + 1); });
  for (const Case& c : cases) {
    BitMap picture = original;
    picture.CopyRect(c.dstX, c.dstY, c.srcX, c.srcY, 4, 3);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const int i = x - c.dstX, j = y - c.dstY;
        const int sx = c.srcX + i, sy = c.srcY + j;
        // A byte changes only where both it and its source pixel lie inside the 8 x 6 picture; the
        // case at the right edge starts at column 8 and so changes nothing.
        const bool copied = i >= 0 && i < 4 && j >= 0 && j < 3 && sx >= 0 && sx < 8 && sy >= 0 && sy < 6;
        ASSERT_EQ(Pixel(picture, x, y), copied ? Pixel(original, sx, sy) : Pixel(original, x, y))
            << c.what << ": " << x << ", " << y;
      }
  }
}

TEST(BitMap, CopyRectSkipsOnlyTheTransparentValue) {
  struct Case {
    int transparent;
    const char* after;  // row 0 after copying columns 0-3 of row 1 to (2, 0)
  };
  // Row 1 holds 255 0 7 200; row 0 starts as 1s.
  const Case cases[] = {
      {-1, "1 1 255 0 7 200"}, {255, "1 1 1 0 7 200"}, {0, "1 1 255 1 7 200"}, {200, "1 1 255 0 7 1"}};
  for (const Case& c : cases) {
    BitMap bitmap(6, 2);
    FillBytes(bitmap, 1);
    const uint8_t source[] = {255, 0, 7, 200};
    std::memcpy(bitmap.Row(1), source, 4);
    bitmap.SetTransparent(c.transparent);
    // Copies the 4 x 1 block at (0, 1) to (2, 0), so the transparent test falls on source bytes:
    // with transparent 0, column 3 keeps its 1.
    bitmap.CopyRect(2, 0, 0, 1, 4, 1);
    std::string row;
    for (int x = 0; x < 6; ++x) row += (x ? " " : "") + std::to_string(Pixel(bitmap, x, 0));
    EXPECT_EQ(row, c.after) << "transparent " << c.transparent;
  }
}

TEST(BitMap, CopyRectRunsForwardThroughAnOverlap) {
  BitMap bitmap(6, 1);
  for (int x = 0; x < 6; ++x) bitmap.Row(0)[x] = static_cast<uint8_t>(x + 1);
  bitmap.CopyRect(1, 0, 0, 0, 4, 1);  // each copied byte is read again by the next step
  // Copying left to right carries the 1 from column 0 into columns 1 to 4; column 5 lies outside
  // the block.
  for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(bitmap, x, 0), 1) << x;
  EXPECT_EQ(Pixel(bitmap, 5, 0), 6);
}

TEST(BitMap, LoadPictureDrawsStoredBytesClippedAndMayTakeTheColours) {
  GameFolder folder;
  TDib picture(5, 3);
  picture.SetNumColors(4);
  for (int i = 0; i < 4; ++i) picture.SetColor(i, Rgb(10 * i, 20 * i, 30 * i + 1));
  Paint(picture, [](int x, int y) { return static_cast<uint8_t>(x == 0 ? 255 : x == 1 ? 0 : 40 + 10 * y + x); });
  folder.Write("PIC.BMP", picture.ToBytes());

  for (bool takeColours : {false, true}) {
    BitMap surface(8, 4);
    FillBytes(surface, 0xEE);
    for (int i = 0; i < 256; ++i) surface.SetColor(i, Rgb(1, 2, 3));
    surface.SetTransparent(255);  // LoadPicture keys on nothing, not even this
    surface.LoadPicture(".\\PIC.BMP", -1, 2, takeColours);

    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        // With the offset (-1, 2), picture column 0 falls left of the surface, and only picture
        // rows 0 and 1 fit below row 2, so surface (x, y) shows picture (x + 1, y - 2) in a 4 x 2
        // block.
        const bool inside = x < 4 && y >= 2;
        ASSERT_EQ(Pixel(surface, x, y), inside ? Pixel(picture, x + 1, y - 2) : 0xEE) << x << ", " << y;
      }
    // The picture's four colour entries are taken only when takeColours is set; the other 252
    // entries keep the value set above.
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(surface.Color(i), takeColours && i < 4 ? picture.Color(i) : Rgb(1, 2, 3)) << i;
  }
}

// Both calls copy colour entries from a source into a destination table, and the range is clipped
// to what exists on both sides.
TEST(BitMap, CopyColoursAndCopyPaletteColoursSetARangeOfEntries) {
  TDib source(1, 1);
  source.SetNumColors(64);
  for (int i = 0; i < 64; ++i) source.SetColor(i, Rgb(i, 2 * i, 3 * i));
  const TPalette palette(source);  // entries from 64 on cannot be read
  const RgbQuad untouched = Rgb(9, 9, 9);

  struct Case {
    const char* name;
    bool fromPalette;
    int dstStart, srcStart, n;
    int firstSet, lastSet;  // entries of dst given source entry (i - dstStart + srcStart)
  };
  // A firstSet above lastSet, such as 1 and 0, means no entry changes, because a start of 256 lies
  // past the 256-entry table. From source entry 60 only entries 60 to 63 exist, so 8 requested
  // entries into 10 set only 10 to 13, and a start of 250 sets only 250 to 255.
  const Case cases[] = {
      {"picture, whole band", false, 128, 0, 64, 128, 191},
      {"picture, start 256", false, 256, 0, 4, 1, 0},
      {"palette, all entries", true, 0, 0, 64, 0, 63},
      {"palette, past its last entry", true, 10, 60, 8, 10, 13},
      {"palette, start 256", true, 256, 0, 8, 1, 0},
      {"picture, past its last entry", false, 128, 60, 64, 128, 131},
      {"picture, past the table's end", false, 250, 0, 64, 250, 255},
      {"palette, past the table's end", true, 250, 0, 64, 250, 255},
  };
  for (const Case& c : cases) {
    TDib dst(1, 1);
    for (int i = 0; i < 256; ++i) dst.SetColor(i, untouched);
    if (c.fromPalette)
      BitMap::CopyPaletteColours(dst, c.dstStart, palette, c.srcStart, c.n);
    else
      BitMap::CopyColours(dst, c.dstStart, source, c.srcStart, c.n);
    for (int i = 0; i < 256; ++i) {
      const bool set = i >= c.firstSet && i <= c.lastSet;
      // Each changed entry i must hold source entry i - dstStart + srcStart; in the palette case
      // from 60 into 10, entry 10 holds source entry 60.
      ASSERT_EQ(dst.Color(i), set ? source.Color(i - c.dstStart + c.srcStart) : untouched) << c.name << ": " << i;
    }
  }
}

}  // namespace
