// The shared palette built from its resource, and the 64-colour picture band.

#include "gfx/palette.h"

#include <gtest/gtest.h>

#include "gfx/bitmap.h"
#include "gfx/picture_band.h"
#include "pictures.h"

namespace {

// Red equals the index, so every entry has its own known colour; index 1 gives (1, 254, 84).
RgbQuad ResourceColour(int i) { return Rgb(i, 255 - i, i ^ 0x55); }

// Only the 256-entry colour table is set; the single pixel is left as it is.
TDib ResourceFive() {
  TDib dib(1, 1);
  for (int i = 0; i < 256; ++i) dib.SetColor(i, ResourceColour(i));
  return dib;
}

PaletteEntry EntryOf(const TPalette& palette, int index) {
  PaletteEntry entry;
  EXPECT_TRUE(palette.GetPaletteEntry(index, entry)) << index;
  return entry;
}

// Entries 1 to 191 and 240 to 251 carry PC_NOCOLLAPSE, the rest no flag; 240 to 251 hold the
// twelve fixed colours in order, all others the resource's colours. Entry 247, for example, is
// fixedRgb[7], white.
TEST(SharedPalette, FlagsAndFixedColoursByRange) {
  struct Range {
    int first, last;
    uint8_t flags;
  };
  const Range ranges[] = {{0, 0, 0}, {1, 191, PC_NOCOLLAPSE}, {192, 239, 0}, {240, 251, PC_NOCOLLAPSE}, {252, 255, 0}};
  const uint32_t fixedRgb[] = {0x000000, 0x0000C0, 0xD05050, 0xF0A0C0, 0x409040, 0x00D0D0,
                               0xD0D000, 0xFFFFFF, 0x633100, 0xA57352, 0xBD8463, 0xF7CEA5};
  const TPalette palette = BuildSharedPalette(ResourceFive());
  ASSERT_EQ(palette.GetNumEntries(), 256);
  for (const Range& range : ranges)
    for (int i = range.first; i <= range.last; ++i) {
      const PaletteEntry e = EntryOf(palette, i);
      EXPECT_EQ(e.peFlags, range.flags) << i;
      const RgbQuad expected =
          i >= 240 && i <= 251 ? Rgb(fixedRgb[i - 240] >> 16, (fixedRgb[i - 240] >> 8) & 0xFF, fixedRgb[i - 240] & 0xFF)
                               : ResourceColour(i);
      EXPECT_EQ(Rgb(e.peRed, e.peGreen, e.peBlue), expected) << i;
    }
  PaletteEntry beyond;
  // Index 256 lies past the 256 entries, so the lookup fails.
  EXPECT_FALSE(palette.GetPaletteEntry(256, beyond));
}

// A band picture of 4 x 2 pixels with 64 colours; pixel values 0-63.
TDib BandPicture(int seed) {
  TDib picture(4, 2);
  picture.SetNumColors(64);
  // Colour i is (seed, i, 4 i), so pictures of two seeds differ in every band entry.
  for (int i = 0; i < 64; ++i) picture.SetColor(i, Rgb(seed, i, 4 * i));
  Paint(picture, [seed](int x, int y) { return static_cast<uint8_t>((seed + 9 * x + 31 * y) % 64); });
  return picture;
}

TEST(PictureBand, TheLastPictureLoadedOwnsEntries128To191) {
  TPalette shared = BuildSharedPalette(ResourceFive());
  BitMap surface(8, 4);
  // 0xEE marks pixels neither picture covers, such as column 7.
  FillBytes(surface, 0xEE);
  // Surface colours start as the shared palette's, so entries outside the band must still hold the
  // resource colours after both loads.
  BitMap::CopyPaletteColours(surface, 0, shared, 0, 256);

  const TDib one = BandPicture(1), two = BandPicture(2);
  LoadBandPicture(surface, one, 0, 0, shared);
  // The second picture at (3, 2) does not overlap the first, yet its colours replace the first's
  // in entries 128 to 191 of both tables.
  LoadBandPicture(surface, two, 3, 2, shared);

  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      int expected = 0xEE;
      if (x < 4 && y < 2) expected = Pixel(one, x, y) + 128;
      if (x >= 3 && x < 7 && y >= 2) expected = Pixel(two, x - 3, y - 2) + 128;
      ASSERT_EQ(Pixel(surface, x, y), expected) << x << ", " << y;
    }
  for (int i = 0; i < 256; ++i) {
    const bool band = i >= 128 && i < 192;
    const PaletteEntry e = EntryOf(shared, i);
    const RgbQuad expected = band ? two.Color(i - 128) : ResourceColour(i);
    if (i >= 240 && i <= 251) continue;  // the fixed colours, above
    EXPECT_EQ(surface.Color(i), expected) << i;
    EXPECT_EQ(Rgb(e.peRed, e.peGreen, e.peBlue), expected) << i;
    if (band) {
      EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE) << i;
    }
  }
}

}  // namespace
