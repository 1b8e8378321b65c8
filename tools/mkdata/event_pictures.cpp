/*
 * Draws the event window's frame and the 26 event scenes, and writes them as BMP files under the
 * game folder's EVENT directory or checks the files already there. Each scene function paints one
 * picture onto a SceneCanvas using the scene_elements helpers. Scenes maps the game's picture
 * index to its scene function, and FileNumbers maps the same index to the file's number, so the
 * two tables must stay in the same order. WriteEventPictures writes the frame first and then every
 * picture; CheckEventPictures reads them back and collects one line per problem.
 */
#include "tools/mkdata/event_pictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "gfx/palette.h"
#include "tools/mkdata/master_palette.h"
#include "tools/mkdata/scene_elements.h"

namespace {

// Every scene is laid out in these 384 by 147 pixel coordinates. Smaller y is higher in the
// picture: Spears draws from base up to base - height.
constexpr int W = EventPictureWidth;
constexpr int H = EventPictureHeight;

// Colours shared by many scenes.
constexpr uint32_t Skin = 0xE8C4A0, Hair = 0x201810, Thatch = 0x8A6A3A, Plaster = 0xE8E2D0, Tile = 0x3C4450;
constexpr uint32_t Trunk = 0x4A3422, Needles = 0x2E4A32;

// File numbers indexed by game picture index. They are not consecutive, so index 17 is E20_1 and
// index 25 is E14. The array length is tied to EventPictureCount, and EventPictureFile builds the
// name from it.
const char* const FileNumbers[EventPictureCount] = {"1",  "2",  "3",  "4",    "5",  "6",  "7",  "8",  "9",
                                                    "10", "11", "13", "16",   "17", "18", "19", "20", "20_1",
                                                    "23", "24", "25", "25_1", "26", "27", "28", "14"};

// Paints the backdrop most outdoor scenes share, in the order sky, hills, ground, so each later
// layer covers the one before it. horizon is the y where sky meets land, and seed reaches only
// DrawHills.
void Countryside(SceneCanvas& c, uint32_t skyTop, uint32_t skyBottom, uint32_t hillFar, uint32_t hillNear,
                 uint32_t groundFar, uint32_t groundNear, int horizon, uint32_t seed) {
  DrawSky(c, horizon, skyTop, skyBottom, 5);
  DrawHills(c, horizon, hillFar, hillNear, seed);
  DrawGround(c, horizon, groundFar, groundNear);
}

// Three houses at fixed x positions with bases at base - 8, base and base - 4, so the row does not
// stand on one line.
void Village(SceneCanvas& c, int base, uint32_t roof, uint32_t wall) {
  DrawHouse(c, 40, base - 8, 54, wall, roof);
  DrawHouse(c, 120, base, 64, wall, roof);
  DrawHouse(c, 250, base - 4, 58, wall, roof);
}

// Steps across from..to with random gaps of 9 to 15. With 20..250 that is about 230 / 12, roughly
// 19 figures. Each base is jittered by up to 4 pixels and each height is scaled by 0.85 to 1.1 so
// the crowd looks uneven. The seed is a fixed constant at every call site.
void Crowd(SceneCanvas& c, double from, double to, double base, double height, uint32_t robe, uint32_t seed) {
  SceneRandom random(seed);
  for (double x = from; x < to; x += random.Between(9, 15))
    DrawFigure(c, x, base + random.Between(-4, 4), height * random.Between(0.85, 1.1), robe, Skin, Hair);
}

// One ink for all shafts. Each shaft runs from (x, base) up to (x + lean, base - height) with lean
// between -6 and 6, and gaps of 14 to 22 between shafts.
void Spears(SceneCanvas& c, double from, double to, double base, double height, uint32_t colour, uint32_t seed) {
  SceneRandom random(seed);
  const uint8_t ink = c.Ink(colour);
  for (double x = from; x < to; x += random.Between(14, 22)) {
    const double lean = random.Between(-6, 6);
    c.Stroke(x, base, x + lean, base - height, 1.5, ink);
  }
}

void Earthquake(SceneCanvas& c) {
  Countryside(c, 0x6A5A58, 0xC8A890, 0x8A7A78, 0x6A5E50, 0x8A7A52, 0x6A5A3A, 80, 11);
  // Houses thrown askew, one fallen.
  DrawHouse(c, 50, 112, 60, Plaster, Thatch);
  // The fallen house is only a tilted thatch roof shape lying low between the two standing houses.
  c.Polygon({{200, 124}, {270, 112}, {290, 126}, {214, 134}}, c.Ink(Thatch));
  DrawHouse(c, 300, 104, 50, Plaster, Thatch);
  const uint8_t crack = c.Ink(0x201810);
  // A closed band: the upper edge runs left to right through five points, and the lower edge
  // returns 6 pixels below it, for example (0,128) down to (0,134). This gives a jagged crack
  // across the full 384 width.
  c.Polygon({{0, 128},
             {80, 120},
             {150, 132},
             {230, 124},
             {384, 136},
             {384, 140},
             {230, 130},
             {150, 138},
             {80, 126},
             {0, 134}},
            crack);
  DrawMist(c, 104, 5, 0xB8A088, 12);
}

void HeavyRain(SceneCanvas& c) {
  DrawSky(c, 76, 0x3C4248, 0x7A8088, 4);
  DrawHills(c, 76, 0x5A6468, 0x48564E, 21);
  DrawSea(c, 76, 0x6A6248, 0x7A6A4A, 0x9A8A6A, 22);  // the river over its banks
  // Only trapezoid roofs are drawn, with no walls, so the houses look sunk under the water that
  // DrawSea laid over the land.
  c.Polygon({{100, 104}, {176, 104}, {160, 86}, {116, 86}}, c.Ink(Thatch));
  c.Polygon({{240, 96}, {300, 96}, {288, 82}, {252, 82}}, c.Ink(Thatch));
  DrawPine(c, 20, 100, 40, Trunk, Needles);
  DrawRain(c, 0xA8B0B8, 0.25, 220, 23);
}

void Drought(SceneCanvas& c) {
  Countryside(c, 0xD8B060, 0xF0E0A8, 0xC8A070, 0xB08850, 0xC8A060, 0xB08848, 82, 31);
  DrawSun(c, 300, 30, 18, 0xFFF4D0);
  const uint8_t crack = c.Ink(0x7A5A30);
  SceneRandom random(32);
  // Forty short cracks scattered from y 90 to the bottom edge, below the horizon at 82. Each leans
  // up to 14 pixels sideways and drops 2 to 6 pixels.
  for (int i = 0; i < 40; ++i) {
    const double x = random.Between(0, W), y = random.Between(90, H);
    c.Stroke(x, y, x + random.Between(-14, 14), y + random.Between(2, 6), 1, crack);
  }
  // A withered tree.
  const uint8_t wood = c.Ink(0x5A4028);
  // A 4-wide trunk from (90,130) up to (96,84), with two 2-wide branches starting on it and
  // spreading left and right. Famine repeats the same shape.
  c.Stroke(90, 130, 96, 84, 4, wood);
  c.Stroke(95, 96, 76, 80, 2, wood);
  c.Stroke(95, 92, 116, 74, 2, wood);
  DrawFigure(c, 150, 132, 34, 0x8A7A5A, Skin, Hair);
}

void Typhoon(SceneCanvas& c) {
  DrawSky(c, 70, 0x2A3038, 0x5A6470, 4);
  DrawMist(c, 30, 4, 0x6E7884, 41);
  DrawSea(c, 70, 0x2A4050, 0x3A5868, 0xD8E0E8, 42);
  // A shore of bent pines in the wind.
  c.Polygon({{0, 147}, {0, 110}, {90, 118}, {140, 147}}, c.Ink(0x4A4A38));
  DrawPine(c, 20, 118, 46, Trunk, Needles);
  DrawPine(c, 60, 124, 34, Trunk, Needles);
  DrawRain(c, 0x98A4B0, 1.2, 200, 43);
}

void HeavySnow(SceneCanvas& c) {
  Countryside(c, 0x7A8290, 0xC0C6CE, 0xA8B0BA, 0xD8DCE2, 0xE4E8EE, 0xF4F6F8, 78, 51);
  DrawHouse(c, 60, 118, 62, 0x8A7A68, 0xF4F6F8);
  DrawHouse(c, 220, 110, 56, 0x8A7A68, 0xF4F6F8);
  DrawPine(c, 160, 116, 50, Trunk, 0x3A5040);
  DrawPine(c, 330, 120, 44, Trunk, 0x3A5040);
  DrawSnowfall(c, 0xFFFFFF, 260, 52);
}

void BadHarvest(SceneCanvas& c) {
  DrawSky(c, 74, 0x6A6A70, 0xB0A898, 5);
  DrawHills(c, 74, 0x8A8A80, 0x6A6A58, 61);
  DrawPaddies(c, 74, H, 0x8A7A50, 0x5A4A30);
  DrawFigure(c, 170, 136, 40, 0x5A6A7A, Skin, Hair);
  const uint8_t crow = c.Ink(0x141414);
  SceneRandom random(62);
  // Seven crows, each a shallow V: two strokes meet at (x, y), with their tips 5 pixels to each
  // side and 2 pixels higher.
  for (int i = 0; i < 7; ++i) {
    const double x = random.Between(40, 340), y = random.Between(18, 60);
    c.Stroke(x - 5, y - 2, x, y, 1.5, crow);
    c.Stroke(x, y, x + 5, y - 2, 1.5, crow);
  }
}

void RichHarvest(SceneCanvas& c) {
  DrawSky(c, 72, 0x5890C8, 0xD8E8F0, 5);
  DrawHills(c, 72, 0x7A98A8, 0x5A7A48, 71);
  DrawPaddies(c, 72, H, 0xD8B030, 0xA07820);
  DrawSun(c, 60, 26, 14, 0xF8E8B0);
  const uint8_t sheaf = c.Ink(0xE8C858), tie = c.Ink(0x8A6020);
  // Sheaves every 46 pixels from x 30: 30, 76, …, 352. The next, 398, passes W, so there are
  // eight. Each is a trapezoid narrowing upward with a tie band across it at y 118–120.
  for (int x = 30; x < W; x += 46) {
    c.Polygon({{x - 7.0, 132}, {x + 7.0, 132}, {x + 2.0, 108}, {x - 2.0, 108}}, sheaf);
    c.Box(x - 4, 118, x + 4, 120, tie);
  }
  DrawFigure(c, 120, 128, 38, 0x3A5A8A, Skin, Hair);
  DrawFigure(c, 260, 130, 40, 0x8A3A3A, Skin, Hair);
}

void Famine(SceneCanvas& c) {
  Countryside(c, 0x5A4048, 0xC88860, 0x7A6060, 0x5A4A40, 0x7A6A4A, 0x5A4A30, 80, 81);
  DrawHouse(c, 250, 106, 60, 0x8A7A68, 0x5A4A30);
  const uint8_t wood = c.Ink(0x2A2018);
  c.Stroke(60, 130, 64, 82, 4, wood);
  c.Stroke(63, 96, 44, 84, 2, wood);
  c.Stroke(63, 90, 84, 76, 2, wood);
  // Three figures at x 130, 152 and 174. i % 2 lowers the middle one by 4 pixels, to 138.
  for (int i = 0; i < 3; ++i) DrawFigure(c, 130 + i * 22, 134 + i % 2 * 4, 34, 0x6A6050, Skin, Hair);
}

void Epidemic(SceneCanvas& c) {
  Countryside(c, 0x4A5048, 0x8A9080, 0x5A6058, 0x4A5448, 0x6A7050, 0x505838, 78, 91);
  Village(c, 112, 0x4A4438, 0x9A9080);
  DrawMist(c, 96, 6, 0x8A7890, 92);
  DrawFigure(c, 200, 136, 40, 0xE0E0D8, Skin, Hair);
  c.Stroke(212, 136, 214, 92, 2, c.Ink(0x5A4028));  // a wandering priest's staff
}

void PeasantUprising(SceneCanvas& c) {
  Countryside(c, 0x3A2030, 0xD06040, 0x6A4048, 0x4A3A30, 0x5A4A30, 0x3A3020, 78, 101);
  DrawHouse(c, 290, 104, 60, 0x8A7A68, Thatch);
  // The flames are placed to cover the house just drawn at x 290, so they must come after
  // DrawHouse.
  DrawFlames(c, 284, 92, 72, 40, 0xE05020, 0xF8C040, 102);
  Spears(c, 24, 240, 128, 60, 0x9AA860, 103);  // bamboo spears
  Crowd(c, 20, 250, 136, 38, 0x5A6A7A, 104);
  DrawBanner(c, 60, 124, 62, 0xD8D0B0, 0x5A4028);
  DrawBanner(c, 190, 126, 58, 0xD8D0B0, 0x5A4028);
}

void ReligiousUprising(SceneCanvas& c) {
  Countryside(c, 0x4A4060, 0xC89078, 0x6A6078, 0x4A4A50, 0x6A6048, 0x4A4430, 76, 111);
  // The temple hall with its great roof.
  DrawHouse(c, 230, 96, 120, 0x8A3A2A, 0x2A2C34);
  Crowd(c, 16, 220, 136, 40, 0x6A6A70, 112);
  // Five banners, at x 30, 70, 110, 150 and 190, over the crowd that spans 16 to 220.
  for (int x = 30; x < 220; x += 40) DrawBanner(c, x, 130, 70, 0xF4F0E8, 0x3A2818);
}

void MineFound(SceneCanvas& c) {
  DrawSky(c, 90, 0x6898C0, 0xD0E0E8, 5);
  DrawMineMountain(c, 200, 120, 0x7A6A58, 0x5A4C40);
  DrawGround(c, 120, 0x8A7A50, 0x6A5A38);
  const uint8_t gold = c.Ink(0xF0D040), glint = c.Ink(0xFFF8D0);
  // Five nuggets 14 pixels apart, from x 150 to 206, alternating between y 132 and 137. Each gets
  // a one-pixel glint one row above its centre.
  for (int i = 0; i < 5; ++i) {
    c.Ellipse(150 + i * 14, 132 + i % 2 * 5, 4, 3, gold);
    c.Plot(150 + i * 14, 131 + i % 2 * 5, glint);
  }
  DrawFigure(c, 110, 138, 38, 0x4A5A6A, Skin, Hair);
  c.Stroke(118, 110, 132, 100, 2, c.Ink(0x5A4028));  // the raised pick
  DrawFigure(c, 260, 138, 36, 0x6A5A4A, Skin, Hair);
}

void TradeShip(SceneCanvas& c) {
  DrawSky(c, 74, 0x4888C8, 0xD0E4F0, 5);
  DrawMist(c, 30, 3, 0xF0F4F8, 121);
  DrawSea(c, 74, 0x2A5A88, 0x3A78A0, 0xE8F0F8, 122);
  DrawShip(c, 200, 110, 1.3, 0x3A2418, 0xF0E8D8);
  c.Polygon({{40, 128}, {84, 128}, {90, 120}, {36, 120}}, c.Ink(0x5A3A20));  // a harbour boat
  DrawFigure(c, 62, 122, 16, 0x3A5A8A, Skin, Hair);
}

void CastleWorks(SceneCanvas& c) {
  Countryside(c, 0x5890C0, 0xD8E4EC, 0x7A98A8, 0x5A7A58, 0x9A8A60, 0x7A6A40, 84, 131);
  DrawCastle(c, 200, 110, 1.5, Plaster, Tile);
  // Scaffolding and the stone wall rising.
  const uint8_t pole = c.Ink(0x8A6A3A);
  // Seven uprights at x 150, 166, …, 246, from y 112 up to 60. The next line adds four crossbars
  // at y 64, 78, 92 and 106 spanning 146 to 254.
  for (int x = 150; x <= 250; x += 16) c.Stroke(x, 112, x, 60, 1.5, pole);
  for (int y = 64; y < 112; y += 14) c.Stroke(146, y, 254, y, 1.5, pole);
  const uint8_t stone = c.Ink(0x8A8680), seam = c.Ink(0x5A5650);
  // Three courses of blocks. Each course starts 8 pixels further right, so the joints are
  // staggered. Blocks are 16 wide on an 18-pixel pitch, which leaves 2-pixel gaps, and each has a
  // one-row seam along its bottom.
  for (int row = 0; row < 3; ++row)
    for (int x = 20 + row * 8; x < 130; x += 18) {
      c.Box(x, 120 + row * 8, x + 16, 127 + row * 8, stone);
      c.Box(x, 127 + row * 8, x + 16, 128 + row * 8, seam);
    }
  Crowd(c, 270, 370, 140, 30, 0x4A5A6A, 132);
}

void CourtEnvoy(SceneCanvas& c) {
  Countryside(c, 0x7A9AC0, 0xE8E0D0, 0x9AA8B0, 0x7A9078, 0xC8BCA0, 0xB0A488, 80, 141);
  // A palace hall: vermilion pillars under a wide cypress-bark roof.
  const uint8_t pillar = c.Ink(0xC84030), roof = c.Ink(0x5A4A3A), inside = c.Ink(0x3A2A20);
  c.Box(70, 60, 314, 100, inside);
  // Pillars every 30 pixels from x 70, each 8 wide: 70 to 280, eight in all, drawn over the dark
  // inside box.
  for (int x = 70; x <= 306; x += 30) c.Box(x, 60, x + 8, 100, pillar);
  c.Polygon({{40, 64}, {344, 64}, {304, 30}, {80, 30}}, roof);
  DrawMist(c, 18, 3, 0xF0E8D8, 142);
  for (int i = 0; i < 4; ++i) {
    const double x = 110 + i * 50;
    // Only the second figure, i == 1, gets a different robe colour from the other three.
    DrawFigure(c, x, 136, 42, i == 1 ? 0x6A3A8A : 0x2A2A40, Skin, Hair);
    c.Box(static_cast<int>(x - 2), 82, static_cast<int>(x + 2), 88, c.Ink(0x101010));  // court caps
  }
}

void ShogunArrives(SceneCanvas& c) {
  Countryside(c, 0x6890B8, 0xE0E4D8, 0x8A9CA8, 0x5E7A58, 0x9A9060, 0x7A7040, 70, 151);
  // A road winding down from the hills with the procession on it.
  c.Polygon({{160, 70}, {190, 70}, {300, 147}, {120, 147}}, c.Ink(0xC8B890));
  // t runs 0 to 1 in five steps. Figures move down the road and grow: i = 0 stands at (172, 80)
  // with height 12, and i = 5 at (218, 142) with height 40. Banners go on i = 0, 2 and 4, offset
  // by 0.3 h and 1.6 h tall. The i == 3 figure is robed differently.
  for (int i = 0; i < 6; ++i) {
    const double t = i / 5.0;
    const double x = 172 + t * 46, base = 80 + t * 62, h = 12 + t * 28;
    DrawFigure(c, x, base, h, i == 3 ? 0xE8E0C8 : 0x3A3A5A, Skin, Hair);
    if (i % 2 == 0) DrawBanner(c, x + h * 0.3, base, h * 1.6, 0xF0F0F0, 0x3A2818);
  }
  DrawPine(c, 40, 120, 54, Trunk, Needles);
}

void Rebellion(SceneCanvas& c) {
  DrawSky(c, 84, 0x101828, 0x603040, 4);
  DrawCastle(c, 230, 104, 1.3, 0x8A8478, 0x2A2C34);
  DrawFlames(c, 190, 100, 90, 60, 0xE05020, 0xF8C040, 161);
  DrawGround(c, 104, 0x2A2420, 0x1A1610);
  Spears(c, 20, 150, 132, 56, 0xB0B0B0, 162);
  Crowd(c, 16, 160, 140, 36, 0x3A2A2A, 163);
  DrawBanner(c, 40, 130, 64, 0x202020, 0x5A4028);
  DrawBanner(c, 120, 134, 60, 0x202020, 0x5A4028);
}

void Physician(SceneCanvas& c) {
  DrawRoom(c, 84, 0xF0E8D4, 0x6A4A2A, 0xB8B080);
  DrawScroll(c, 300, 10, 60, 0xF0ECE0, 0x202020);
  DrawFigure(c, 110, 130, 52, 0x3A3A3A, Skin, Hair);  // the physician in black
  DrawFigure(c, 200, 134, 44, 0x8A3A3A, Skin, Hair);
  const uint8_t box = c.Ink(0x5A2A1A);
  c.Box(140, 118, 168, 132, box);  // his medicine chest
  c.Box(140, 124, 168, 125, c.Ink(0xD8B040));
}

void VassalBreaksAway(SceneCanvas& c) {
  Countryside(c, 0x5A6A88, 0xD0C8B8, 0x7A8A98, 0x5A6A58, 0x8A8058, 0x6A6038, 82, 181);
  DrawCastle(c, 192, 96, 1.0, Plaster, Tile);
  DrawBanner(c, 60, 140, 80, 0x2A4A9A, 0x3A2818);
  DrawBanner(c, 300, 140, 80, 0xB02A2A, 0x3A2818);
  Crowd(c, 30, 130, 140, 34, 0x2A3A6A, 182);
  Crowd(c, 260, 370, 140, 34, 0x6A2A2A, 183);
  c.Stroke(192, 104, 186, 147, 3, c.Ink(0x201810));  // the rift between them
}

void HouseIndependent(SceneCanvas& c) {
  Countryside(c, 0x8A4A50, 0xF0C890, 0x9A7A78, 0x6A6A50, 0x8A8050, 0x6A6030, 84, 191);
  DrawSun(c, 80, 80, 22, 0xF8A050);
  // Draws the hills again over the low sun, with the same colours and seed Countryside used, so
  // the sun sits behind them. HouseRestored does the same.
  DrawHills(c, 84, 0x9A7A78, 0x6A6A50, 191);
  DrawCastle(c, 230, 108, 1.4, Plaster, Tile);
  for (int x = 150; x <= 310; x += 32) DrawBanner(c, x, 140, 50, 0xE8D040, 0x3A2818);
}

void HouseRestored(SceneCanvas& c) {
  Countryside(c, 0x4A70A8, 0xF0D8B0, 0x8A9AA8, 0x5A7A58, 0x8A8458, 0x6A6438, 84, 201);
  DrawSun(c, 320, 84, 24, 0xF8D070);
  DrawHills(c, 84, 0x8A9AA8, 0x5A7A58, 201);
  // The old stones overgrown, and the new keep rising on them.
  c.Polygon({{60, 120}, {140, 120}, {130, 108}, {70, 108}}, c.Ink(0x6E6A66));
  DrawPine(c, 150, 122, 30, Trunk, Needles);
  DrawCastle(c, 250, 118, 1.2, Plaster, Tile);
  DrawBanner(c, 200, 140, 56, 0xF0F0F0, 0x3A2818);
}

void SuccessionDispute(SceneCanvas& c) {
  DrawRoom(c, 80, 0xE8DCC0, 0x5A3A1A, 0xB0A870);
  DrawScroll(c, 192, 8, 56, 0xF0ECE0, 0x202020);
  DrawFigure(c, 110, 134, 50, 0x2A4A8A, Skin, Hair);
  DrawFigure(c, 274, 134, 50, 0x8A2A2A, Skin, Hair);
  // Between them, the late lord's sword on its stand.
  c.Box(176, 116, 208, 120, c.Ink(0x2A1A10));
  c.Stroke(172, 112, 212, 112, 2, c.Ink(0x101010));
}

void SwordMaster(SceneCanvas& c) {
  Countryside(c, 0x6A98C0, 0xE0E8E0, 0x8AA0A8, 0x5E7A5C, 0xD0C8A8, 0xB8B090, 74, 221);
  DrawPine(c, 300, 110, 70, Trunk, Needles);
  DrawFigure(c, 130, 134, 50, 0xF0F0F0, Skin, Hair);
  DrawFigure(c, 220, 134, 50, 0x2A3A5A, Skin, Hair);
  const uint8_t blade = c.Ink(0xD8DCE0);
  c.Stroke(136, 106, 176, 84, 2, blade);
  c.Stroke(214, 106, 180, 88, 2, c.Ink(0x8A6A3A));  // a wooden sword
}

void MilitaryClassics(SceneCanvas& c) {
  DrawRoom(c, 82, 0xF0E4C8, 0x5A3A1A, 0xB8B078);
  DrawScroll(c, 100, 10, 60, 0xF0ECE0, 0x202020);
  DrawScroll(c, 284, 10, 60, 0xF0ECE0, 0x202020);
  DrawFigure(c, 192, 128, 52, 0x4A3A2A, Skin, Hair);  // the teacher
  // Students at x 60, 148, 276 and 364. The extra 40 for i > 1 opens a gap around the teacher at
  // 192.
  for (int i = 0; i < 4; ++i) DrawFigure(c, 60 + i * 88 + (i > 1 ? 40 : 0), 144, 34, 0x2A3A5A, Skin, Hair);
}

void ForeignBooks(SceneCanvas& c) {
  DrawRoom(c, 84, 0xF0E8D0, 0x6A4A2A, 0xB8B080);
  const uint8_t desk = c.Ink(0x4A2A18);
  c.Box(120, 112, 280, 118, desk);
  c.Box(126, 118, 132, 136, desk);
  c.Box(268, 118, 274, 136, desk);
  const uint32_t covers[4] = {0x2A4A8A, 0x8A2A2A, 0xE0D0A0, 0x2A6A4A};
  // Four book spines at x 140, 158, 176 and 194, each 14 wide. Their tops alternate between y 96
  // and 100 so they look unevenly shelved.
  for (int i = 0; i < 4; ++i) c.Box(140 + i * 18, 96 + i % 2 * 4, 154 + i * 18, 112, c.Ink(covers[i]));
  // A globe of the world on its stand.
  const uint8_t sea = c.Ink(0x3A6A9A), land = c.Ink(0xC8B070);
  c.Ellipse(244, 94, 14, 14, sea);
  c.Ellipse(240, 90, 6, 8, land);
  c.Ellipse(250, 100, 5, 4, land);
  c.Box(242, 108, 246, 112, desk);
  DrawFigure(c, 70, 136, 50, 0x4A4A6A, Skin, Hair);
}

void MineExhausted(SceneCanvas& c) {
  DrawSky(c, 90, 0x4A4050, 0xC89070, 5);
  DrawMineMountain(c, 200, 120, 0x5A5048, 0x3A342E);
  DrawGround(c, 120, 0x5A5038, 0x4A4028);
  const uint8_t plank = c.Ink(0x7A5A30);
  for (int i = 0; i < 3; ++i) c.Stroke(172, 100 + i * 8, 208, 104 + i * 8, 3, plank);  // the mouth boarded up
  DrawFigure(c, 280, 140, 36, 0x5A5A5A, Skin, Hair);
}

// Scene functions by game picture index, in the same order as FileNumbers.
void (*const Scenes[EventPictureCount])(SceneCanvas&) = {
    Earthquake,       HeavyRain,        Drought,       Typhoon,           HeavySnow,         BadHarvest,
    RichHarvest,      Famine,           Epidemic,      PeasantUprising,   ReligiousUprising, MineFound,
    TradeShip,        CastleWorks,      CourtEnvoy,    ShogunArrives,     Rebellion,         Physician,
    VassalBreaksAway, HouseIndependent, HouseRestored, SuccessionDispute, SwordMaster,       MilitaryClassics,
    ForeignBooks,     MineExhausted,
};

// The frame: dark lacquered wood with a gold inner edge, drawn only in the fixed colours so the
// band the event picture brings can never show through it.
constexpr uint8_t Lacquer = 242, Gilt = 246, DarkWood = 248, Wood = 249, LightWood = 250, Cream = 251;

}  // namespace

// picture must be 0 to EventPictureCount - 1, because it indexes Scenes directly. The canvas is
// built with PictureBandSize, and the scene draws into it before the TDib is taken out.
TDib DrawEventPicture(int picture) {
  SceneCanvas canvas(W, H, PictureBandSize);
  Scenes[picture](canvas);
  return canvas.Dib();
}

TDib DrawEventFrame() {
  TDib dib(EventFrameWidth, EventFrameHeight);
  SetMasterColours(dib);
  for (int y = 0; y < EventFrameHeight; ++y) {
    uint8_t* row = dib.Row(y);
    for (int x = 0; x < EventFrameWidth; ++x) {
      // edge is the pixel's distance to the nearest border. For example, (3, 40) gives min(3, 40,
      // 396, 122) = 3.
      const int edge = std::min(std::min(x, y), std::min(EventFrameWidth - 1 - x, EventFrameHeight - 1 - y));
      // From the border inward: rings 0 to 7 form the frame, and the cream area at edge 8 and
      // beyond is 400 - 16 by 163 - 16, exactly the picture's 384 by 147. In rings 2 to 5, (x + y)
      // % 7 == 0 puts a lighter Wood pixel in among the DarkWood, so (3, 40) gives 43 % 7 = 1,
      // which is DarkWood.
      row[x] = edge == 0   ? Sumi
               : edge == 1 ? LightWood
               : edge < 6  ? ((x + y) % 7 ? DarkWood : Wood)
               : edge == 6 ? Gilt
               : edge == 7 ? Sumi
                           : Cream;
    }
  }
  // Lacquer lacquer studs at the corners and the middles of the long sides.
  const int studs[6][2] = {{3, 3}, {396, 3}, {3, 159}, {396, 159}, {200, 3}, {200, 159}};
  // Each stud is the 5 by 5 square around its centre without its four corners, where dx² + dy² <=
  // 5. (2, 1) gives 5 and is kept, while (2, 2) gives 8 and is dropped. The inner plus, where |dx|
  // + |dy| <= 1, is Gilt and the rest is Lacquer. The centres sit 3 pixels in from the edges, so
  // every pixel stays inside the 400 by 163 image.
  for (const auto& s : studs)
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (dx * dx + dy * dy <= 5) dib.Row(s[1] + dy)[s[0] + dx] = std::abs(dx) + std::abs(dy) <= 1 ? Gilt : Lacquer;
  return dib;
}

// For example, picture 17 gives "EVENT/E20_1.BMP". The name is relative to the game folder, so
// callers prefix the folder and a "/".
std::string EventPictureFile(int picture) { return std::string("EVENT/E") + FileNumbers[picture] + ".BMP"; }

void WriteEventPictures(const std::string& gameFolder) {
  // The mkdir result is not checked, so a folder that already exists does not stop the writes
  // below.
  mkdir((gameFolder + "/EVENT").c_str(), 0755);
  DrawEventFrame().WriteFile(gameFolder + "/EVENT/EWAKU.BMP");
  for (int i = 0; i < EventPictureCount; ++i) DrawEventPicture(i).WriteFile(gameFolder + "/" + EventPictureFile(i));
}

std::string CheckEventPictures(const std::string& gameFolder) {
  const std::string frame = gameFolder + "/EVENT/EWAKU.BMP";
  std::string problems;
  try {
    // The frame has no picture band, so it is checked as a raw picture at the frame size. A
    // DibError from reading it becomes a single line with the path.
    problems = RawPictureProblems(frame, TDib::FromFile(frame), EventFrameWidth, EventFrameHeight, false);
  } catch (const DibError& e) {
    problems = frame + ": " + e.what() + "\n";
  }
  for (int i = 0; i < EventPictureCount; ++i)
    problems += BandPictureFileProblems(gameFolder + "/" + EventPictureFile(i), W, H);
  return problems;
}
