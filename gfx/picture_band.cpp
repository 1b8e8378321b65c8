#include "gfx/picture_band.h"

#include "gfx/bitmap.h"
#include "gfx/palette.h"

void LoadBandPicture(BitMap& target, const std::string& fileName, int x, int y, TPalette& shared) {
  const TDib picture = TDib::FromFile(fileName);
  BitMap::CopyColours(target, PictureBandStart, picture, 0, PictureBandSize);
  target.BlitFrom(x, y, picture, 0, 0, 0, 0, PictureBandStart);
  const TPalette colours(picture);
  PaletteEntry entries[PictureBandSize];
  const int n = colours.GetPaletteEntries(0, PictureBandSize, entries);
  for (int i = 0; i < n; ++i) entries[i].peFlags = PC_NOCOLLAPSE;
  shared.SetPaletteEntries(PictureBandStart, n, entries);
}
