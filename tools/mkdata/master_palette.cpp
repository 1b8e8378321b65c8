/*
 * Gives each shared-palette entry its colour and checks pictures against them. MasterColour
 * answers from its own table for 1-59, with fixed values for the replay text and two flat ranges,
 * and leaves every other index to the national map. SetMasterColours writes all 256 entries into a
 * picture's colour table. The problem functions return newline-ended lines, empty when a picture
 * passes, so callers can join several reports into one.
 */
#include "tools/mkdata/master_palette.h"

#include "gfx/palette.h"
#include "tools/mkdata/national_map.h"

namespace {

// Splits 0xRRGGBB with the low byte first: 0x1E325C becomes the bytes 0x5C, 0x32, 0x1E and a zero
// fourth byte.
constexpr RgbQuad Rgb(uint32_t rgb) {
  return RgbQuad{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0};
}

// Entries 1-59, in order.
constexpr uint32_t PictureColours[59] = {
    // Wallpapers: indigo waves, green hemp leaf, vermilion circles.
    0x1E325C,
    0x2E4C80,
    0xC8D4E4,
    0x162648,  //
    0x3A523A,
    0x4A6648,
    0xD8D0B0,
    0x2C402C,  //
    0x6A2C24,
    0x843C30,
    0xE0C080,
    0x52221C,  //
    // Brushes: washi paper; dark indigo of the house grid; warm paper of a hovered entry; the
    // light straw between list entries.
    0xE8DFC8,
    0xDDD2B8,
    0xF2EBD8,  //
    0x202C4C,
    0x283658,
    0x18223E,  //
    0xF4E2B8,
    0xEAD4A4,
    0xFBEFD0,  //
    0xCDBF9A,
    0xC2B38C,
    0xD8CBA8,  //
    // Castle fields by relation: own navy, other dark red, ally dark green, overlord olive.
    0x24427E,
    0x142852,
    0x8C2A22,
    0x5A1814,
    0x2E6A3A,
    0x1B4424,
    0x7C7028,
    0x50481A,
    // Keep: plaster, roof tiles, stone base, gold fittings; fire and smoke.
    0xF4F0E4,
    0xC4C0B2,
    0x3C424C,
    0x66707C,
    0xA09A8C,
    0x6C665A,
    0xDCB040,
    0xD8401E,
    0xF08A22,
    0xF8D456,
    0x5C5452,
    // Armour of the two sides, faces, spear heads and shafts.
    0x6E8EE0,
    0x2E50B0,
    0x1A2C6C,
    0xEE7A64,
    0xBC2E26,
    0x6E1614,
    0xE4B48C,
    0xAE7E5C,
    0xC8D0D8,
    0x7A5A30,
    // Sky, grass, water and pines.
    0xD4E4EC,
    0xA4C2DC,
    0x86A458,
    0x5E7A3A,
    0x4A7AAA,
    0x2E5230,
};

}  // namespace

// The tests run in this order, so index 106 gets the replay colour before the national map is
// asked. Entries 107-127 and the picture band each answer one flat colour. Any index that matches
// none of these, 0 and 60-105 among them, comes from NationalMapColour.
RgbQuad MasterColour(int index) {
  if (index >= 1 && index <= 59) return Rgb(PictureColours[index - 1]);
  if (index == ReplayText) return Rgb(0xDCDCF0);
  if (index >= 107 && index <= 127) return Rgb(0x00FF00);
  if (index >= PictureBandStart && index < PictureBandStart + PictureBandSize) return Rgb(0x00FFFF);
  return NationalMapColour(index);
}

void SetMasterColours(TDib& dib) {
  for (int i = 0; i < 256; ++i) dib.SetColor(i, MasterColour(i));
}

// The test v <= 106 also admits 0. The fixed range is half-open, from FixedColourStart up to but
// not including FixedColourStart + FixedColourCount.
bool IsRawInk(uint8_t v) { return v <= 106 || (v >= FixedColourStart && v < FixedColourStart + FixedColourCount); }

std::string RawPictureProblems(const std::string& name, const TDib& dib, int width, int height, bool transparent) {
  std::string problems;
  if (dib.Width() != width || dib.AbsHeight() != height)
    problems += name + ": " + std::to_string(dib.Width()) + " x " + std::to_string(dib.AbsHeight()) + " pixels, not " +
                std::to_string(width) + " x " + std::to_string(height) + "\n";
  if (dib.IsTopDown()) problems += name + ": rows are stored top-down\n";
  // Only the first entry that differs is reported before the loop stops, so even a wholly wrong
  // table adds one line.
  for (int i = 0; i < dib.NumColors(); ++i)
    if (!(dib.Color(i) == MasterColour(i))) {
      problems += name + ": colour-table entry " + std::to_string(i) + " is not the shared palette's\n";
      break;
    }
  if (dib.NumColors() != 256) problems += name + ": the colour table does not have 256 entries\n";
  // The scan walks the picture's own size, not the expected one. It returns at the first bad
  // pixel, so at most one pixel line follows the others.
  for (int y = 0; y < dib.AbsHeight(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      const uint8_t v = dib.Row(y)[x];
      if (IsRawInk(v) || (transparent && v == 255)) continue;
      return problems + name + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
             std::to_string(v) + ", not a raw picture colour\n";
    }
  return problems;
}

std::string BandPictureProblems(const std::string& name, const TDib& dib, int width, int height) {
  // A wrong size returns at once, which lets the pixel loop below index rows with the expected
  // width and height.
  if (dib.Width() != width || dib.AbsHeight() != height)
    return name + ": not " + std::to_string(width) + " x " + std::to_string(height) + " pixels\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (dib.Row(y)[x] >= PictureBandSize)
        return name + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") uses colour " +
               std::to_string(dib.Row(y)[x]) + ", outside the 64 band colours\n";
  return "";
}

std::string BandPictureFileProblems(const std::string& path, int width, int height) {
  // A file that TDib::FromFile cannot read comes back as one line built from its DibError instead
  // of an exception.
  try {
    return BandPictureProblems(path, TDib::FromFile(path), width, height);
  } catch (const DibError& e) {
    return path + ": " + e.what() + "\n";
  }
}
