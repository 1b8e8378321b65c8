#pragma once
// The 352 x 352 province map of the province-map palette: the focused province's 64-colour picture
// with a 24 x 24 castle icon at every castle marker of its SENZYUTU.BIN block.

#include "gfx/bitmap.h"

class PictureFiles;

class MapDib : public BitMap {
 public:
  static constexpr int IconSize = 24;

  // Reads the castle sprite sheet (bitmap resource 6); the colour table starts as the shared palette.
  MapDib(int width, int height);
  virtual ~MapDib() = default;

  // Reads ".\SMAP\SMAP<curProvince>.BMP" through the game's file operations, draws it over the
  // whole surface and takes its 64 colours into the picture band of the surface and of the shared
  // palette. A file that is missing, or not a 64-colour picture of the surface's size, throws
  // FileError after its message.
  void LoadProvinceMap(PictureFiles& files);
  // An icon for every castle marker of the province's block held in memory, chosen by the castle's
  // relation mark, size and garrison; a castle under attack shows the siege overlay.
  void DrawCastles();
  // The icon's top-left of the first marker of the castle; 0, or -1 when no marker names it (an
  // empty marker names no castle).
  int CastlePosition(int castle, int& x, int& y) const;
  // The castle of the first marker whose icon holds the point; -1 when that marker is empty or no
  // icon holds the point.
  int CastleAt(int x, int y) const;

 private:
  void DrawCastle(int castle, int x, int y);
  // Copies a 24 x 24 block of the sheet to (x, y) opaquely, clipped to the surface.
  void CopyIcon(int x, int y, int sheetX, int sheetY);

  TDib spriteSheet;
};
