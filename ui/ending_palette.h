#pragma once
// Colour work of the ending: its pictures are shown through one palette at a time, so every picture
// is first mapped onto that palette, and fades scale the palette's colours.

#include <cstdint>

#include "gfx/palette.h"
#include "platform/dib.h"
#include "platform/geometry.h"

// Palette entries that animate: a fade rewrites them.
constexpr uint8_t PC_RESERVED = 1;

// The entry of the palette nearest to the colour (least squared distance, the first of equals).
uint8_t NearestPaletteIndex(const TPalette& palette, TColor colour);
// Every pixel of the picture set to the palette entry nearest its colour, and the picture's colour
// table made the palette's, so that its values index the palette.
void MapToPalette(TDib& picture, const TPalette& palette);
// The picture with every colour-table entry's red, green and blue at 5/8.
TDib DarkenedCopy(const TDib& picture);
// Every entry of base with red, green and blue scaled by brightness / 1000 and flags PC_RESERVED,
// written into working.
void ScalePalette(const TPalette& base, int brightness, TPalette& working);
// The palette's colours as the colour table of a surface drawn through it.
void ApplyPalette(const TPalette& palette, TDib& surface);
