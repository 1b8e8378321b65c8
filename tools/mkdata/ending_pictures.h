#pragma once
// The ending pictures of ENDING/: the Kampaku audience hall, the unified realm at sunrise, the gilded
// sliding doors that open over either, and the fallen castle at night. Each has its own palette of
// up to 256 colours; the doors' colours stand at the start of both ending palettes (the doors are
// shown through either), and every palette holds the exact greys and the white the ending writes in.

#include <string>

#include "platform/dib.h"

constexpr int EndingPictureWidth = 384;
constexpr int EndingPictureHeight = 267;
constexpr int FallenCastleWidth = 512;
constexpr int FallenCastleHeight = 320;

TDib DrawKampakuPicture();
TDib DrawUnificationPicture();
TDib DrawSlidingDoors();
TDib DrawFallenCastlePicture();

// Writes the ENDING folder into the game folder.
void WriteEndingPictures(const std::string& gameFolder);
// Problems found in the written ending pictures, one line each; empty when they are sound.
std::string CheckEndingPictures(const std::string& gameFolder);
