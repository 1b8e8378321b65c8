#pragma once
// The 64-colour pictures (province maps, weather backdrops, event pictures) share palette entries
// 128-191: such a picture is drawn with 128 added to every pixel value, and its first 64 colours
// become entries 128-191 of the surface and of the shared palette. Only the picture loaded last
// has its colours there.

#include "gfx/palette.h"
#include "gfx/picture_needs.h"

class BitMap;

// What a band picture needs beyond its size: its first 64 colours.
constexpr PictureNeeds BandPictureFitting(int w, int h) { return FittingIn(w, h, PictureBandSize); }
constexpr PictureNeeds BandPictureCovering(int w, int h) { return Covering(w, h, PictureBandSize); }

// Draws the picture at (x, y) of target into the band, clipped to target, and takes its colours
// into target's colour table and into the shared palette, flagged PC_NOCOLLAPSE.
void LoadBandPicture(BitMap& target, const TDib& picture, int x, int y, TPalette& shared);
// The shared palette's part of LoadBandPicture alone: for a target already drawn from this picture.
void TakeBandColours(const TDib& picture, TPalette& shared);
