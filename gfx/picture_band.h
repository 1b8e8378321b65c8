#pragma once
// The 64-colour pictures (province maps, weather backdrops, event pictures) share palette entries
// 128-191: such a picture is drawn with 128 added to every pixel value, and its first 64 colours
// become entries 128-191 of the surface and of the shared palette. Only the picture loaded last
// has its colours there.

#include <string>

class BitMap;
class TPalette;

// Draws the BMP file (game path) at (x, y) of target into the band and takes its colours into
// target's colour table and into the shared palette, flagged PC_NOCOLLAPSE. Throws DibError.
void LoadBandPicture(BitMap& target, const std::string& fileName, int x, int y, TPalette& shared);
