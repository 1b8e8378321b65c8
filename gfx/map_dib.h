#pragma once
// The 352 x 352 province map of the province-map palette: the focused province's 64-colour picture
// with a 24 x 24 castle icon at every castle marker of its SENZYUTU.BIN block.

#include "gfx/bitmap.h"

class MapDib : public BitMap {
 public:
  static constexpr int IconSize = 24;

  // Reads the castle sprite sheet (bitmap resource 6); the colour table starts as the shared palette.
  MapDib(int width, int height);
  virtual ~MapDib() = default;

  // Draws ".\SMAP\SMAP<curProvince>.BMP" over the whole surface and takes its 64 colours into the
  // picture band of the surface and of the shared palette. Throws DibError.
  void LoadProvinceMap();
  // An icon for every castle marker of the province's block held in memory, chosen by the castle's
  // relation mark, size and garrison; a castle under attack shows the siege overlay.
  void DrawCastles();
  // The icon's top-left of the first marker of the castle; 0, or -1 when no marker names it.
  int CastlePosition(int castle, int& x, int& y) const;
  // The castle of the first marker whose icon holds the point; -1 when that marker is empty or no
  // icon holds the point.
  int CastleAt(int x, int y) const;

 private:
  void DrawCastle(int castle, int x, int y);
  // Copies a 24 x 24 block of the sheet to (x, y), clipped to the surface.
  void CopyIcon(int x, int y, int sheetX, int sheetY);

  TDib spriteSheet;
};
