#include "tools/mkdata/brushes.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "platform/dib.h"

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

}  // namespace

void WriteBitmapResources(const std::string& folder) {
  Washi().WriteFile(folder + "/BITMAP1.BMP");
  std::ofstream qrc(folder + "/bitmaps.qrc");
  qrc << "<RCC>\n  <qresource prefix=\"/bitmap\">\n"
      << "    <file alias=\"1\">BITMAP1.BMP</file>\n"
      << "  </qresource>\n</RCC>\n";
  if (!qrc) throw std::runtime_error("cannot write " + folder + "/bitmaps.qrc");
}
