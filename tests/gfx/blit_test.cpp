// The clipped block copy against a pixel-by-pixel model, on both row orders of the destination.

#include "gfx/blit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gfx/bitmap.h"
#include "pictures.h"

namespace {

// Source bytes: mostly distinct values, with the key 255 and its neighbours 0 and 254 in places.
uint8_t SourceByte(int x, int y) {
  switch ((x + 2 * y) % 5) {
    case 0: return 255;
    case 1: return 0;
    case 2: return 254;
    default: return static_cast<uint8_t>(1 + (x + 13 * y) % 200);
  }
}

constexpr uint8_t Background = 0xEE;
constexpr int DestWidth = 21;  // stride 24: the padding must stay untouched
constexpr int DestHeight = 10;

struct BlitCase {
  const char* name;
  int srcWidth, srcHeight;
  int x, y, w, h;
  bool keyed;
};

const BlitCase BlitCases[] = {
    {"inside", 6, 4, 3, 2, 0, 0, false},
    {"inside keyed", 6, 4, 3, 2, 0, 0, true},
    {"touching the left edge", 6, 4, -6, 2, 0, 0, false},
    {"touching the right edge", 6, 4, DestWidth, 2, 0, 0, false},
    {"touching the top edge", 6, 4, 3, -4, 0, 0, false},
    {"touching the bottom edge", 6, 4, 3, DestHeight, 0, 0, false},
    {"far outside", 6, 4, -100, -100, 0, 0, false},
    {"over the left edge", 6, 4, -2, 2, 0, 0, false},
    {"over the right edge", 6, 4, 17, 2, 0, 0, true},
    {"over the top edge", 6, 4, 3, -1, 0, 0, false},
    {"over the bottom edge", 6, 4, 3, 8, 0, 0, true},
    {"over the top-left corner", 6, 4, -3, -2, 0, 0, true},
    {"over the bottom-right corner", 6, 4, 18, 8, 0, 0, false},
    {"larger than the destination", 30, 14, -5, -2, 0, 0, false},
    {"one pixel over each corner", 23, 12, -1, -1, 0, 0, true},
    {"a narrow block over the right edge", 3, 4, 19, 0, 0, 0, false},
    {"the source's bottom-left corner", 6, 4, 1, 1, 3, 2, false},
    {"a corner block over the bottom edge", 6, 4, -1, 9, 4, 3, true},
};

void ExpectBlit(const BlitCase& c, int destHeightSign) {
  TDib src(c.srcWidth, c.srcHeight);
  Paint(src, SourceByte);
  TDib dest(DestWidth, destHeightSign * DestHeight);
  FillBytes(dest, Background);

  BlitDib(dest, c.keyed, c.x, c.y, src, c.w, c.h, 255);

  const int w = c.w ? c.w : c.srcWidth;
  const int h = c.h ? c.h : c.srcHeight;
  for (int y = 0; y < DestHeight; ++y) {
    for (int x = 0; x < DestWidth; ++x) {
      uint8_t expected = Background;
      const int bx = x - c.x, by = y - c.y;
      if (bx >= 0 && bx < w && by >= 0 && by < h) {
        // The block is the source's lowest h rows, so its row by is source row srcHeight - h + by.
        const uint8_t s = Pixel(src, bx, c.srcHeight - h + by);
        if (!(c.keyed && s == 255)) expected = s;
      }
      ASSERT_EQ(Pixel(dest, x, y), expected) << "at (" << x << ", " << y << ")";
    }
    for (int pad = DestWidth; pad < dest.Stride(); ++pad) ASSERT_EQ(dest.Row(y)[pad], Background) << "padding";
  }
}

TEST(BlitDib, ClipsToEveryEdgeOfABottomUpDestination) {
  for (const BlitCase& c : BlitCases) {
    SCOPED_TRACE(c.name);
    ExpectBlit(c, 1);
  }
}

TEST(BlitDib, ClipsToEveryEdgeOfATopDownDestination) {
  for (const BlitCase& c : BlitCases) {
    SCOPED_TRACE(c.name);
    ExpectBlit(c, -1);
  }
}

TEST(BlitDib, KeyedOn255CopiesZeroAnd254) {
  TDib src(3, 1);
  src.Row(0)[0] = 255;
  src.Row(0)[1] = 0;
  src.Row(0)[2] = 254;
  for (bool keyed : {false, true}) {
    BitMap dest(4, 1);
    FillBytes(dest, 7);
    BlitDib(dest, keyed, 0, 0, src, 0, 0, 255);
    EXPECT_EQ(Pixel(dest, 0, 0), keyed ? 7 : 255) << keyed;
    EXPECT_EQ(Pixel(dest, 1, 0), 0) << keyed;
    EXPECT_EQ(Pixel(dest, 2, 0), 254) << keyed;
    EXPECT_EQ(Pixel(dest, 3, 0), 7) << keyed;
  }
}

// The row loops against the byte-by-byte rule for every width from 1 to 80 (whole blocks and pairs
// of them, the last laid over bytes already copied, short rows), on both row orders of the destination, with
// keys at the edges of the byte and sources holding the key's neighbours and bytes that differ from
// it in one bit only; unkeyed, every byte is copied.
TEST(BlitDib, CopiesExactlyTheNonKeyBytesAtEveryWidth) {
  constexpr int Rows = 8, Margin = 3;
  for (const uint8_t key : {uint8_t{0}, uint8_t{1}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xC8}, uint8_t{0xFF}})
    for (const bool keyed : {true, false})
      for (const int heightSign : {1, -1})
        for (int width = 1; width <= 80; ++width) {
          SCOPED_TRACE(testing::Message() << "key " << int(key) << (keyed ? ", keyed" : "") << ", width " << width
                                          << (heightSign < 0 ? ", top-down" : ""));
          TDib src(width, Rows);
          Paint(src, [key](int x, int y) {
            const int i = y * 88 + x;
            const uint8_t near[] = {key,
                                    static_cast<uint8_t>(key + 1),
                                    static_cast<uint8_t>(key - 1),
                                    static_cast<uint8_t>(key ^ 0x80),
                                    static_cast<uint8_t>(key ^ 0x01),
                                    static_cast<uint8_t>(i * 37)};
            return near[(i * 7 + i / 5) % 6];
          });
          TDib dest(width + 2 * Margin, heightSign * Rows);
          Paint(dest, [](int x, int y) { return static_cast<uint8_t>((y * 88 + x) * 11 + 3); });
          const TDib before = dest;
          BlitDib(dest, keyed, Margin, 0, src, 0, 0, key);
          for (int y = 0; y < Rows; ++y)
            for (int x = 0; x < dest.Width(); ++x) {
              const int bx = x - Margin;
              const bool copied = bx >= 0 && bx < width && !(keyed && Pixel(src, bx, y) == key);
              ASSERT_EQ(Pixel(dest, x, y), copied ? Pixel(src, bx, y) : Pixel(before, x, y)) << x << ", " << y;
            }
        }
}

}  // namespace

namespace {

// Whether a keyed copy changed the destination, at every width from 1 to 80 and every place of the
// one byte that differs: the blocks and pairs of them, the last laid over bytes already copied, and
// short rows.
TEST(BlitDib, AKeyedCopyTellsWhetherAnyByteChanged) {
  constexpr uint8_t Key = 255;
  for (int width = 1; width <= 80; ++width) {
    TDib piece(width, 3);
    Paint(piece, [](int x, int y) { return static_cast<uint8_t>((x + y) % 4 == 0 ? Key : 20 + x); });
    BitMap drawn(88, 5);
    FillBytes(drawn, 7);
    ASSERT_TRUE(BlitDib(drawn, true, 2, 1, piece, 0, 0, Key)) << "width " << width;
    ASSERT_FALSE(BlitDib(drawn, true, 2, 1, piece, 0, 0, Key)) << "width " << width << " drawn again";
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) {
        if (Pixel(piece, x, y) == Key) continue;
        BitMap dest = drawn;
        dest.Row(1 + y)[2 + x] = 1;
        ASSERT_TRUE(BlitDib(dest, true, 2, 1, piece, 0, 0, Key)) << "width " << width << " at " << x << ", " << y;
        ASSERT_EQ(Pixel(dest, 2 + x, 1 + y), Pixel(piece, x, y));
      }
  }
}

}  // namespace
