#pragma once
// The 32 unit sprites of the battlefield (bitmap resources 10-41): blocks of foot soldiers with
// spears and banners, eight sizes from the far row 0 to the near row 7, in four kinds a row: the wide
// and narrow block of side 0 (blue, seen from behind) and of side 1 (red, seen from the front).
// Raw pictures on the master palette; 255 is transparent.

#include "platform/dib.h"

constexpr int UnitSpriteRows = 8;
constexpr int UnitSpriteKinds = 4;

struct SpriteSize {
  int width, height;
};
// The size of the sprite of a row and kind; the save slots of the battlefield are cut to fit them.
SpriteSize UnitSpriteSize(int row, int kind);
TDib DrawUnitSprite(int row, int kind);
