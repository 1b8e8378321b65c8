#include "tools/mkdata/brushes.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "platform/dib.h"
#include "tools/mkdata/national_map.h"

namespace {

RgbQuad Rgb(uint8_t r, uint8_t g, uint8_t b) { return RgbQuad{b, g, r, 0}; }

// A small deterministic generator, so the same sources always give the same bytes.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 16;
  }

 private:
  uint32_t state_;
};

// Resource 1: washi paper, pale with a few darker fibres; the information palettes' background.
TDib Washi() {
  TDib dib(16, 16);
  dib.SetColor(1, Rgb(0xE8, 0xDF, 0xC8));
  dib.SetColor(2, Rgb(0xDD, 0xD2, 0xB8));
  dib.SetColor(3, Rgb(0xF2, 0xEB, 0xD8));
  Noise noise(1);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t n = noise.Next() % 16;
      dib.Row(y)[x] = n < 2 ? 2 : n > 13 ? 3 : 1;
    }
  return dib;
}

// Resource 5: the shared palette, a 1 x 1 picture whose colour table is every entry: black at 0,
// the pictures' colours in 1-106, a green placeholder in 107-127, a cyan one in the picture band
// 128-191, black to 239, the fixed colours 240-251, black to 254 and magenta at 255.
TDib SharedPalette() {
  TDib dib(1, 1);
  for (int i = 0; i < 256; ++i) {
    RgbQuad colour = Rgb(0, 0, 0);
    if ((i >= 1 && i <= 106) || (i >= 240 && i <= 251)) colour = NationalMapColour(i);
    else if (i >= 107 && i <= 127) colour = Rgb(0x00, 0x80, 0x00);
    else if (i >= 128 && i <= 191) colour = Rgb(0x00, 0xFF, 0xFF);
    else if (i == 255) colour = Rgb(0xFF, 0x00, 0xFF);
    dib.SetColor(i, colour);
  }
  return dib;
}

}  // namespace

void WriteBitmapResources(const std::string& folder) {
  Washi().WriteFile(folder + "/BITMAP1.BMP");
  SharedPalette().WriteFile(folder + "/BITMAP5.BMP");
  std::ofstream qrc(folder + "/bitmaps.qrc");
  qrc << "<RCC>\n  <qresource prefix=\"/bitmap\">\n"
      << "    <file alias=\"1\">BITMAP1.BMP</file>\n"
      << "    <file alias=\"5\">BITMAP5.BMP</file>\n"
      << "  </qresource>\n</RCC>\n";
  if (!qrc) throw std::runtime_error("cannot write " + folder + "/bitmaps.qrc");
}
