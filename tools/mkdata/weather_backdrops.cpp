#include "tools/mkdata/weather_backdrops.h"

#include "gfx/palette.h"
#include "tools/mkdata/scene_elements.h"

namespace {

constexpr int W = WeatherBackdropWidth;
constexpr int H = WeatherBackdropHeight;
// Picture row of the horizon: window y 46 + 52, well above the far unit row at y 120.
constexpr int Horizon = 52;
constexpr const char* Files[WeatherKinds] = {"HARE", "AME", "KIRI", "YUKI"};

struct Look {
  uint32_t skyTop, skyBottom, hillFar, hillNear, groundFar, groundNear, furrow;
};
constexpr Look Looks[WeatherKinds] = {
    {0x3C6EB4, 0xB8D4EC, 0x7E96B0, 0x587A5A, 0x8AA256, 0x5E7A34, 0x4E6A2C},  // clear
    {0x4A5058, 0x8A9098, 0x6A7078, 0x4E5C50, 0x6A7A50, 0x4A5A36, 0x3C4A2C},  // rain
    {0xB8BCC0, 0xD8DCDC, 0xC4C8C8, 0xAEB4AE, 0xA8B094, 0x8A9676, 0x7C8668},  // fog
    {0x8A96A8, 0xD0D8E0, 0xB8C2CC, 0xA0AAB0, 0xE8ECF0, 0xCCD4DC, 0xB0BAC4},  // snow
};

// Lines of the plain that run to a vanishing point above the horizon, and rows across it that
// close up toward the distance: the ground reads as flat and deep.
void Perspective(SceneCanvas& c, uint8_t ink) {
  const double vanishX = W / 2.0, vanishY = Horizon - 40.0;
  for (int k = -12; k <= 12; ++k) {
    const double bottomX = vanishX + k * 90.0;
    const double t0 = (Horizon + 4 - vanishY) / (H - vanishY);
    c.Stroke(vanishX + (bottomX - vanishX) * t0, Horizon + 4, bottomX, H, 1.2, ink);
  }
  for (double depth = 1; depth < 14; depth *= 1.35) {
    const int y = Horizon + static_cast<int>((H - Horizon) * (1 - 1 / depth) + 6);
    if (y < H) c.Box(0, y, W, y + 1, ink);
  }
}

}  // namespace

std::string WeatherBackdropFile(int weather) { return std::string("FIELD/") + Files[weather] + ".BMP"; }

TDib DrawWeatherBackdrop(int weather) {
  const Look& look = Looks[weather];
  SceneCanvas c(W, H, PictureBandSize);
  DrawSky(c, Horizon, look.skyTop, look.skyBottom, 6);
  DrawHills(c, Horizon, look.hillFar, look.hillNear, 40 + weather);
  DrawGround(c, Horizon, look.groundFar, look.groundNear);
  Perspective(c, c.Ink(look.furrow));
  switch (weather) {
    case 1: DrawRain(c, 0xC0C8D0, 0.3, 700, 71); break;
    case 2:
      DrawMist(c, Horizon + 10, 14, 0xE4E8E8, 72);
      DrawMist(c, Horizon + 70, 10, 0xE0E4E4, 73);
      break;
    case 3: DrawSnowfall(c, 0xFFFFFF, 900, 74); break;
    default:
      DrawMist(c, 18, 5, 0xF0F4F8, 75);  // a few white clouds
      break;
  }
  return c.Dib();
}
