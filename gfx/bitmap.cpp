#include "gfx/bitmap.h"

#include <algorithm>
#include <utility>

#include "gfx/blit.h"
#include "gfx/palette.h"

BitMap::BitMap(int width, int height) : TDib(width, height), stride(Stride()), width(Width()), height(Height()) {}

BitMap::BitMap(TDib picture) : TDib(std::move(picture)), stride(Stride()), width(Width()), height(Height()) {}

namespace {

// Narrows a run of n pixels from position from (in a picture side of fromSize) to position to (in
// one of toSize) to the part that lies inside both; n ends up 0 or less when none does.
void ClipRun(int& from, int fromSize, int& to, int toSize, int& n) {
  const int skip = std::max({0, -from, -to});
  from += skip;
  to += skip;
  n = std::min({n - skip, fromSize - from, toSize - to});
}

}  // namespace

void BitMap::BlitFrom(int dstX, int dstY, const TDib& src, int srcX, int srcY, int w, int h, int offset) {
  if (w == 0) w = src.Width();
  if (h == 0) h = src.AbsHeight();
  ClipRun(srcX, src.Width(), dstX, Width(), w);
  ClipRun(srcY, src.AbsHeight(), dstY, AbsHeight(), h);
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
  ClipRun(srcX, Width(), dstX, Width(), w);
  ClipRun(srcY, AbsHeight(), dstY, AbsHeight(), h);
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
  if (dstStart > 255 || dstStart < 0 || srcStart < 0) return;
  n = std::min({n, dst.NumColors() - dstStart, src.NumColors() - srcStart});
  for (int i = 0; i < n; ++i) dst.SetColor(dstStart + i, src.Color(srcStart + i));
}

void BitMap::CopyPaletteColours(TDib& dst, int dstStart, const TPalette& palette, int palStart, int n) {
  if (dstStart > 255 || dstStart < 0) return;
  n = std::min(n, dst.NumColors() - dstStart);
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
