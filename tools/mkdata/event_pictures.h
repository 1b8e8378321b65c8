#pragma once
// The event pictures: EVENT/EWAKU.BMP, the frame of the event window, and the 26 scenes of the
// random events, 64-colour pictures for the picture band drawn into the frame's middle.

#include <string>

#include "platform/dib.h"

constexpr int EventPictureCount = 26;
constexpr int EventPictureWidth = 384;
constexpr int EventPictureHeight = 147;
constexpr int EventFrameWidth = 400;
constexpr int EventFrameHeight = 163;

// The scene of event picture 0-25 (the index the game uses, not the file number).
TDib DrawEventPicture(int picture);
TDib DrawEventFrame();
// The file name of event picture 0-25 inside the game folder, "EVENT/E14.BMP" for 25.
std::string EventPictureFile(int picture);

// Writes the EVENT folder into the game folder.
void WriteEventPictures(const std::string& gameFolder);
// Problems found in the written event pictures, one line each; empty when they are sound.
std::string CheckEventPictures(const std::string& gameFolder);
