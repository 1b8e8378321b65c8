#include "gfx/bitmap.h"

#include <cassert>

#include "gfx/blit.h"
#include "gfx/palette.h"

BitMap::BitMap(int width, int height) : TDib(width, height), stride(Stride()), width(Width()), height(Height()) {}

BitMap::BitMap(const std::string& fileName)
    : TDib(TDib::FromFile(fileName)), stride(Stride()), width(Width()), height(Height()) {}

void BitMap::BlitFrom(int dstX, int dstY, const TDib& src, int srcX, int srcY, int w, int h, int offset) {
  if (w == 0) w = src.Width();
  if (h == 0) h = src.AbsHeight();
  assert(dstX >= 0 && dstY >= 0 && dstX + w <= Width() && dstY + h <= AbsHeight());
  assert(srcX >= 0 && srcY >= 0 && srcX + w <= src.Width() && srcY + h <= src.AbsHeight());
  for (int j = 0; j < h; ++j) {
    const uint8_t* from = src.Row(srcY + j) + srcX;
    uint8_t* to = Row(dstY + j) + dstX;
    for (int i = 0; i < w; ++i) {
      const uint8_t value = static_cast<uint8_t>(from[i] + offset);
      if (value != transparentIndex) to[i] = value;
    }
  }
}

void BitMap::CopyRect(int dstX, int dstY, int srcX, int srcY, int w, int h) {
  assert(dstX >= 0 && dstY >= 0 && dstX + w <= Width() && dstY + h <= AbsHeight());
  assert(srcX >= 0 && srcY >= 0 && srcX + w <= Width() && srcY + h <= AbsHeight());
  for (int j = 0; j < h; ++j) {
    const uint8_t* from = Row(srcY + j) + srcX;
    uint8_t* to = Row(dstY + j) + dstX;
    // Byte by byte on purpose: an overlapping copy behaves as it always has.
    for (int i = 0; i < w; ++i)
      if (from[i] != transparentIndex) to[i] = from[i];
  }
}

void BitMap::LoadPicture(const std::string& fileName, int x, int y, bool takeColours) {
  const TDib picture = TDib::FromFile(fileName);
  BlitDib(*this, false, x, y, picture, 0, 0, 0);
  if (takeColours) CopyColours(*this, 0, picture, 0, picture.NumColors());
}

void BitMap::CopyColours(TDib& dst, int dstStart, const TDib& src, int srcStart, int n) {
  if (dstStart > 255) return;
  for (int i = 0; i < n; ++i) dst.SetColor(dstStart + i, src.Color(srcStart + i));
}

void BitMap::CopyPaletteColours(TDib& dst, int dstStart, const TPalette& palette, int palStart, int n) {
  if (dstStart > 255) return;
  for (int i = 0; i < n; ++i) {
    PaletteEntry entry;
    if (!palette.GetPaletteEntry(palStart + i, entry)) continue;
    RgbQuad colour;
    colour.red = entry.peRed;
    colour.green = entry.peGreen;
    colour.blue = entry.peBlue;
    dst.SetColor(dstStart + i, colour);
  }
}
