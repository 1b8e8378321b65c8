#pragma once
// The six 16 x 16 tiles the map frame and full-surface backgrounds are filled with, one per house
// rank 0-5, in the colour types 0-7. Each tile is three bit planes of 32 bytes; a plane holds 16
// storage rows of 2 bytes (left and right 8 pixels, the leftmost pixel in bit 7), and a pixel's
// colour type is its plane 0 bit + 2 x its plane 1 bit + 4 x its plane 2 bit.

#include <array>
#include <cstdint>

constexpr int TilePatternCount = 6;
constexpr int TilePlaneBytes = 32;
using TilePattern = std::array<uint8_t, 3 * TilePlaneBytes>;

extern const std::array<TilePattern, TilePatternCount> TilePatterns;
