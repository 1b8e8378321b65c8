#pragma once
// The national map pictures: MAP000.BMP, the sea and coasts drawn at (8, 8) of the 640 x 288 map
// surface, and KMAP/MAP<v>_<pp>.BMP, the 68 province pieces in their four colourings, each drawn keyed
// on 255 at (x, y - 80) of its placement.

#include <cstdint>
#include <string>

#include "platform/dib.h"

class NationalLand;

// The land of the national map, drawn once and shared by every picture drawn from it.
const NationalLand& NationalMapLand();

// Colourings of a piece: 0 plain, 1 partly held, 2 highlighted, 3 marked.
constexpr int MapVariantCount = 4;
constexpr uint8_t PieceTransparent = 255;

// Shared-palette entries the map pictures draw with.
constexpr int MapColourFirst = 60;
constexpr int MapColourLast = 105;

// The colour the map gives a shared-palette entry it draws with (entries 240-251 included).
RgbQuad NationalMapColour(int index);

TDib DrawBaseMap();
TDib DrawProvincePiece(int province, int variant);
// The file name of a piece inside the game folder, "KMAP/MAP2_07.BMP".
std::string ProvincePieceFile(int province, int variant);

// Writes MAP000.BMP and the KMAP folder of pieces into the game folder.
void WriteNationalMap(const std::string& gameFolder);
// Problems found in the written national map pictures, one line each; empty when they are sound.
std::string CheckNationalMap(const std::string& gameFolder);
