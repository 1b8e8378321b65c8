#pragma once
// The castle pictures: the sprite sheet of province-map icons (bitmap resource 6) and the four castle
// pictures of the castle palette (resource 7). Raw pictures on the master palette.

#include "platform/dib.h"

constexpr int CastleIconSize = 24;
constexpr int SpriteSheetWidth = 97;
constexpr int SpriteSheetHeight = 313;
constexpr int CastlePictureWidth = 64;
constexpr int CastlePictureHeight = 56;
constexpr int CastlePictureKinds = 4;  // mountain, flatland, hill-and-plain, fort or temple

// Four 72-row blocks by relation mark (own, other, ally, overlord), large, medium and small keeps in
// each, columns by garrison corps 0-3; the siege overlay at rows 288-311.
TDib DrawCastleSpriteSheet();
// The four castle kinds side by side, 64 x 56 each.
TDib DrawCastlePictures();
// A 32 x 32 castle on navy for the frame and the map child; 255 is transparent.
TDib DrawProgramIcon();
