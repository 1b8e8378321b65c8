#pragma once
// The four weather backdrops of the field battle (FIELD/HARE, AME, KIRI, YUKI.BMP): a plain in
// perspective under clear sky, rain, fog and snow. 64-colour band pictures, drawn at y 46 of the
// field, so the horizon lies above the far row of units.

#include <string>

#include "platform/dib.h"

constexpr int WeatherBackdropWidth = 640;
constexpr int WeatherBackdropHeight = 310;
constexpr int WeatherKinds = 4;  // clear, rain, fog, snow: the order of the weather byte

// The file of a weather, relative to the game folder.
std::string WeatherBackdropFile(int weather);
TDib DrawWeatherBackdrop(int weather);
