/*
 * Draws a band picture into a surface, then puts its first colours into entries 128-191 of the
 * surface's colour table and of the shared palette.
 */
#include "gfx/picture_band.h"

#include "gfx/bitmap.h"

void LoadBandPicture(BitMap& target, const TDib& picture, int x, int y, TPalette& shared) {
  BitMap::CopyColours(target, PictureBandStart, picture, 0, PictureBandSize);
  target.BlitFrom(x, y, picture, 0, 0, 0, 0, PictureBandStart);
  TakeBandColours(picture, shared);
}

void TakeBandColours(const TDib& picture, TPalette& shared) {
  const TPalette colours(picture);
  PaletteEntry entries[PictureBandSize];
  // This is fewer than 64 when the picture's colour table is shorter, and only those n entries
  // change.
  const int n = colours.GetPaletteEntries(0, PictureBandSize, entries);
  for (int i = 0; i < n; ++i) entries[i].peFlags = PC_NOCOLLAPSE;
  shared.SetPaletteEntries(PictureBandStart, n, entries);
}
