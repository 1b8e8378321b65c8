#pragma once
// The three wallpapers tiled behind the map: seamless textile patterns in flat colours.

#include <string>

#include "platform/dib.h"

constexpr int WallpaperSize = 128;

// Waves (seigaiha), hemp leaf (asanoha) and interlocking circles (shippo), indexes 0-2.
TDib DrawWallpaper(int index);
// Writes WALL01.BMP to WALL03.BMP into the game folder.
void WriteWallpapers(const std::string& gameFolder);
// Problems found in the written wallpapers, one line each; empty when they are sound.
std::string CheckWallpapers(const std::string& gameFolder);
