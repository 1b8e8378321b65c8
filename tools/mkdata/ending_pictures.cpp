#include "tools/mkdata/ending_pictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/mkdata/scene_elements.h"

namespace {

constexpr int W = EndingPictureWidth;
constexpr int H = EndingPictureHeight;
constexpr int ClassCColours = 256;

// The colours every ending palette starts with: black, the four greys and the white the ending
// writes its texts in, then the colours of the doors.
constexpr uint32_t SharedBlock[] = {0x000000, 0x202020, 0x606060, 0xA0A0A0, 0xE0E0E0, 0xFFFFFF,
                                    // gold leaf, the gold clouds
                                    0xC8A040, 0xD4AE4C, 0xBE963A, 0xDCB858, 0xE8CC78, 0xF0DC98,
                                    // lacquered frame, its highlight, the door pulls
                                    0x1A1410, 0x3A2A1C, 0x6A5030, 0x4A4030, 0x8A7A5A, 0xB0A070,
                                    // the pine, the ground it stands on
                                    0x5A3C24, 0x3E2818, 0x7A5434, 0x2E5A3A, 0x1E4028, 0x4A7A4A, 0x7A8A4A, 0x5A6A34};
constexpr uint32_t LeafGolds[4] = {0xC8A040, 0xD4AE4C, 0xBE963A, 0xDCB858};
constexpr uint32_t CloudGold = 0xE8CC78, CloudLight = 0xF0DC98;
constexpr uint32_t Lacquer = 0x1A1410, LacquerLight = 0x6A5030;
constexpr uint32_t Bark = 0x5A3C24, BarkDark = 0x3E2818, BarkLight = 0x7A5434;
constexpr uint32_t Needles = 0x2E5A3A, NeedlesDark = 0x1E4028, NeedlesLight = 0x4A7A4A;

SceneCanvas StartCanvas(int width, int height) {
  SceneCanvas canvas(width, height, ClassCColours);
  for (uint32_t rgb : SharedBlock) canvas.Ink(rgb);
  return canvas;
}

uint32_t Darkened(const RgbQuad& c) {
  return static_cast<uint32_t>((c.red * 5 / 8) << 16 | (c.green * 5 / 8) << 8 | c.blue * 5 / 8);
}

// The ending shows a darkened copy of its picture through the picture's own palette, so the palette
// holds the darkened form of every colour as well.
TDib WithDarkenedColours(SceneCanvas& canvas) {
  const int used = canvas.InkCount();
  for (int i = 0; i < used; ++i) canvas.Ink(Darkened(canvas.Dib().Color(i)));
  return canvas.Dib();
}

// A band of painted mist with a scalloped top, as gold clouds lie across screens.
void GoldCloud(SceneCanvas& c, double x, double y, double length, double thick, uint32_t seed) {
  const uint8_t body = c.Ink(CloudGold), light = c.Ink(CloudLight);
  SceneRandom random(seed);
  c.Box(static_cast<int>(x), static_cast<int>(y - thick / 2), static_cast<int>(x + length),
        static_cast<int>(y + thick / 2), body);
  c.Ellipse(x, y, thick * 0.7, thick / 2, body);
  c.Ellipse(x + length, y, thick * 0.7, thick / 2, body);
  for (double bx = x + thick; bx < x + length - thick / 2; bx += random.Between(thick * 0.9, thick * 1.6))
    c.Ellipse(bx, y - thick / 2, thick * random.Between(0.55, 0.8), thick * 0.45, body);
  c.Box(static_cast<int>(x + thick * 0.6), static_cast<int>(y + thick / 2 - 2), static_cast<int>(x + length),
        static_cast<int>(y + thick / 2), light);
}

// A painted pine: a leaning trunk of a few strokes and flat layered clusters of needles.
void GreatPine(SceneCanvas& c, const std::vector<ScenePoint>& trunk, double width,
               const std::vector<ScenePoint>& clusters, double size) {
  const uint8_t bark = c.Ink(Bark), barkDark = c.Ink(BarkDark), barkLight = c.Ink(BarkLight);
  for (size_t i = 0; i + 1 < trunk.size(); ++i) {
    const double w = width * (1 - 0.55 * i / trunk.size());
    c.Stroke(trunk[i].x, trunk[i].y, trunk[i + 1].x, trunk[i + 1].y, w, bark);
    c.Stroke(trunk[i].x + w * 0.3, trunk[i].y, trunk[i + 1].x + w * 0.3, trunk[i + 1].y, w * 0.25, barkDark);
    c.Stroke(trunk[i].x - w * 0.25, trunk[i].y, trunk[i + 1].x - w * 0.25, trunk[i + 1].y, w * 0.12, barkLight);
  }
  const uint8_t dark = c.Ink(NeedlesDark), mid = c.Ink(Needles), light = c.Ink(NeedlesLight);
  for (size_t i = 0; i < clusters.size(); ++i) {
    const ScenePoint& p = clusters[i];
    const double s = size * (i % 3 == 0 ? 1.15 : 0.9);
    c.Stroke(p.x, p.y + s * 0.2, p.x + (p.x < trunk.back().x ? s * 0.6 : -s * 0.6), p.y + s * 0.5, 3, bark);
    c.Ellipse(p.x, p.y + s * 0.12, s * 1.5, s * 0.42, dark);
    c.Ellipse(p.x, p.y, s * 1.35, s * 0.36, mid);
    c.Ellipse(p.x - s * 0.2, p.y - s * 0.12, s * 0.9, s * 0.18, light);
  }
}

void DoorFrame(SceneCanvas& c, int left) {
  const uint8_t lacquer = c.Ink(Lacquer), light = c.Ink(LacquerLight);
  const int right = left + W / 2;
  c.Box(left, 0, right, 7, lacquer);
  c.Box(left, H - 7, right, H, lacquer);
  c.Box(left, 0, left + 7, H, lacquer);
  c.Box(right - 7, 0, right, H, lacquer);
  c.Box(left + 7, 7, right - 7, 8, light);
  c.Box(left + 7, H - 8, right - 7, H - 7, light);
  c.Box(left + 7, 7, left + 8, H - 7, light);
  c.Box(right - 8, 7, right - 7, H - 7, light);
  // The round pull near the edge where the doors meet.
  const double pullX = left == 0 ? right - 22 : left + 22;
  c.Ellipse(pullX, H * 0.52, 9, 11, c.Ink(0x4A4030));
  c.Ellipse(pullX, H * 0.52, 7, 9, c.Ink(0x8A7A5A));
  c.Ellipse(pullX, H * 0.52, 4, 6, c.Ink(0xB0A070));
  c.Ellipse(pullX, H * 0.52 + 1, 3, 4, c.Ink(0x4A4030));
}

// Two gilded doors: gold leaf laid in squares, clouds, a great pine reaching across both.
void DrawDoors(SceneCanvas& c) {
  SceneRandom random(7);
  for (int y = 0; y < H; y += 24)
    for (int x = 0; x < W; x += 24) c.Box(x, y, x + 24, y + 24, c.Ink(LeafGolds[static_cast<int>(random.Next() * 4)]));
  GoldCloud(c, 20, 36, 150, 18, 1);
  GoldCloud(c, 230, 58, 140, 16, 2);
  GoldCloud(c, 150, 196, 210, 20, 3);
  // The bank the pine grows from.
  c.Polygon({{0, 267}, {0, 226}, {40, 214}, {110, 222}, {170, 240}, {220, 258}, {250, 267}}, c.Ink(0x5A6A34));
  c.Polygon({{0, 267}, {0, 238}, {50, 228}, {120, 236}, {190, 267}}, c.Ink(0x7A8A4A));
  GreatPine(c, {{58, 262}, {70, 220}, {58, 180}, {84, 140}, {130, 112}, {190, 98}, {250, 84}, {300, 70}}, 22,
            {{34, 172}, {96, 128}, {150, 92}, {206, 80}, {262, 66}, {318, 58}, {346, 80}, {232, 112}, {118, 158}}, 22);
  DoorFrame(c, 0);
  DoorFrame(c, W / 2);
}

// ---- the Kampaku appointment: the audience hall of the palace

// A courtier kneeling in black court dress, his baton held before him; facing the middle.
void Courtier(SceneCanvas& c, double x, double base, double h, bool facesRight) {
  const uint8_t robe = c.Ink(0x1E1A22), fold = c.Ink(0x3A3446), face = c.Ink(0xF0E0CC), cap = c.Ink(0x101014);
  const uint8_t trousers = c.Ink(0x8A2A34), baton = c.Ink(0xE8DCB8);
  const double dir = facesRight ? 1 : -1;
  c.Polygon(
      {{x - h * 0.55, base}, {x + h * 0.55, base}, {x + h * 0.32, base - h * 0.7}, {x - h * 0.32, base - h * 0.7}},
      robe);
  c.Box(static_cast<int>(x - h * 0.5), static_cast<int>(base - h * 0.1), static_cast<int>(x + h * 0.5),
        static_cast<int>(base), trousers);
  c.Stroke(x - h * 0.05, base - h * 0.65, x - h * 0.3, base - h * 0.12, std::max(1.0, h * 0.05), fold);
  c.Stroke(x + h * 0.05, base - h * 0.65, x + h * 0.3, base - h * 0.12, std::max(1.0, h * 0.05), fold);
  c.Ellipse(x + dir * h * 0.04, base - h * 0.82, h * 0.14, h * 0.16, face);
  // The cap with its stiff tail standing up behind.
  c.Ellipse(x, base - h * 0.97, h * 0.14, h * 0.09, cap);
  c.Stroke(x - dir * h * 0.05, base - h * 1.0, x - dir * h * 0.12, base - h * 1.28, std::max(1.0, h * 0.07), cap);
  c.Stroke(x + dir * h * 0.2, base - h * 0.45, x + dir * h * 0.26, base - h * 0.8, std::max(1.0, h * 0.05), baton);
}

void DrawAudienceHall(SceneCanvas& c) {
  // The back wall: raised blinds under a brocade valance, the dark inner hall behind the throne.
  const uint8_t wall = c.Ink(0x2A2018), blind = c.Ink(0xB8A068), slat = c.Ink(0x98804C);
  c.Box(0, 0, W, 132, wall);
  for (int x = 0; x < W; x += 64) {
    c.Box(x + 4, 14, x + 60, 70, blind);
    for (int y = 17; y < 70; y += 3) c.Box(x + 4, y, x + 60, y + 1, slat);
    c.Box(x + 4, 70, x + 60, 74, c.Ink(0x2E6A4A));
    c.Stroke(x + 16, 74, x + 16, 92, 2, c.Ink(0x8A2A4A));
    c.Stroke(x + 48, 74, x + 48, 92, 2, c.Ink(0x8A2A4A));
  }
  const uint8_t valance = c.Ink(0x2E6A4A), pattern = c.Ink(0xE0E0E0);
  c.Box(0, 0, W, 14, valance);
  for (int x = 6; x < W; x += 12) c.Ellipse(x, 7, 2, 2, pattern);
  // The high seat: a dais under a lowered blind, purple hems and gold fittings.
  const uint8_t purple = c.Ink(0x5A2A6A), gold = c.Ink(0xD8B040);
  c.Box(144, 20, 240, 108, blind);
  for (int y = 23; y < 100; y += 3) c.Box(144, y, 240, y + 1, slat);
  c.Box(144, 20, 240, 26, purple);
  c.Box(144, 100, 240, 108, purple);
  for (int x = 150; x < 240; x += 18) c.Ellipse(x, 23, 2, 2, gold);
  c.Box(132, 108, 252, 122, c.Ink(0x6A4A2A));
  c.Box(132, 108, 252, 110, gold);
  // Vermilion pillars with black feet.
  const uint8_t pillar = c.Ink(0xC8402A), shade = c.Ink(0x9A2E1E), foot = c.Ink(0x18120E);
  const int pillars[4][2] = {{18, 34}, {100, 110}, {274, 284}, {350, 366}};
  for (const auto& p : pillars) {
    c.Box(p[0], 0, p[1], 140, pillar);
    c.Box(p[1] - (p[1] - p[0]) / 3, 0, p[1], 140, shade);
    c.Box(p[0] - 1, 132, p[1] + 1, 140, foot);
  }
  c.Box(0, 0, W, 4, c.Ink(0x9A2E1E));
  // The polished floor in perspective, its boards running to the throne.
  const uint8_t board = c.Ink(0xB08858), boardDark = c.Ink(0x9A7446);
  c.Box(0, 140, W, H, board);
  for (int k = -12; k <= 12; ++k) c.Stroke(192 + k * 14, 140, 192 + k * 46, H, 1, boardDark);
  // Tatami along both sides where the court kneels, with their black-and-white edges.
  const uint8_t mat = c.Ink(0xC8C07A), edge = c.Ink(0x202020), edgeLight = c.Ink(0xE0E0E0);
  c.Polygon({{0, 150}, {128, 150}, {40, H}, {0, H}}, mat);
  c.Polygon({{W, 150}, {256, 150}, {344, H}, {W, H}}, mat);
  c.Stroke(128, 150, 40, H, 3, edge);
  c.Stroke(256, 150, 344, H, 3, edge);
  c.Stroke(126, 150, 37, H, 1, edgeLight);
  c.Stroke(258, 150, 347, H, 1, edgeLight);
  for (int y : {170, 200, 238}) {
    c.Box(0, y, 128 - (y - 150), y + 2, edge);
    c.Box(256 + (y - 150), y, W, y + 2, edge);
  }
  // Two rows of courtiers on each side, smaller further back.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 4; ++i) {
      const double t = i / 3.0;
      const double base = 158 + t * 80 + row * 6;
      const double h = 22 + t * 22;
      const double inner = 120 - t * 70 - row * 34;
      Courtier(c, inner, base, h, true);
      Courtier(c, W - inner, base, h, false);
    }
  // The lord in the middle of the floor, kneeling before the throne, his long train behind him.
  const uint8_t train = c.Ink(0x3A2A4A), trainPattern = c.Ink(0xD8B040);
  c.Polygon({{178, 236}, {206, 236}, {236, H}, {148, H}}, train);
  for (double y = 242; y < H; y += 8)
    for (double x = 160; x < 230; x += 10) c.Ellipse(x + (static_cast<int>(y) / 8 % 2) * 5, y, 1.6, 1.6, trainPattern);
  const uint8_t robe = c.Ink(0x1E1A22), cap = c.Ink(0x101014), sleeve = c.Ink(0x3A3446);
  c.Polygon({{160, 240}, {224, 240}, {210, 196}, {174, 196}}, robe);
  c.Ellipse(166, 222, 12, 18, sleeve);
  c.Ellipse(218, 222, 12, 18, sleeve);
  c.Ellipse(192, 190, 10, 9, c.Ink(0xF0E0CC));
  c.Ellipse(192, 184, 10, 6, cap);
  c.Stroke(192, 182, 192, 160, 4, cap);
  // Gold clouds close the top corners, as on a painted screen.
  GoldCloud(c, -20, 16, 110, 20, 11);
  GoldCloud(c, 290, 22, 120, 18, 12);
}

// ---- the realm unified: the great castle at sunrise

void Nobori(SceneCanvas& c, double x, double base, double h, uint32_t cloth, uint32_t crest) {
  const uint8_t pole = c.Ink(0x3A2818), clothInk = c.Ink(cloth), crestInk = c.Ink(crest);
  c.Stroke(x, base, x, base - h, 1.6, pole);
  c.Stroke(x, base - h, x + h * 0.22, base - h, 1.4, pole);
  c.Box(static_cast<int>(x + 1), static_cast<int>(base - h), static_cast<int>(x + 1 + h * 0.2),
        static_cast<int>(base - h * 0.3), clothInk);
  c.Ellipse(x + 1 + h * 0.1, base - h * 0.8, h * 0.065, h * 0.065, crestInk);
}

void DrawUnifiedRealm(SceneCanvas& c) {
  DrawSky(c, 168, 0x1C2050, 0xF0C060, 9);
  DrawSun(c, 290, 150, 28, 0xD8302A);
  c.Ellipse(290, 150, 22, 22, c.Ink(0xE8482E));
  GoldCloud(c, -10, 62, 150, 16, 21);
  GoldCloud(c, 250, 46, 150, 14, 22);
  GoldCloud(c, 40, 122, 110, 12, 23);
  GoldCloud(c, 280, 128, 110, 12, 24);
  c.Ridge(168, 26, 70, 31, c.Ink(0x4A3A5A));
  c.Ridge(182, 16, 46, 32, c.Ink(0x2E2840));
  // The ramparts: stone under white walls and dark tiles, the keep above.
  const uint8_t stone = c.Ink(0x6E6A66), plaster = c.Ink(0xF4F0E6), tile = c.Ink(0x2C3440);
  c.Polygon({{0, 226}, {0, 200}, {120, 196}, {264, 196}, {W, 200}, {W, 226}}, stone);
  c.Box(0, 190, W, 200, plaster);
  c.Box(0, 186, W, 191, tile);
  for (int x = 12; x < W; x += 26) c.Box(x, 193, x + 4, 196, tile);
  DrawCastle(c, 192, 192, 2.6, 0xF4F0E6, 0x2C3440);
  // Turrets at the corners.
  DrawCastle(c, 44, 198, 1.0, 0xF4F0E6, 0x2C3440);
  DrawCastle(c, 340, 198, 1.0, 0xF4F0E6, 0x2C3440);
  // The field before the walls and the victorious army's banners.
  c.Box(0, 226, W, H, c.Ink(0x2A4A2A));
  c.Box(0, 226, W, 230, c.Ink(0x3A5A32));
  const uint32_t cloths[3] = {0xF0F0E8, 0xC02828, 0x202038};
  const uint32_t crests[3] = {0xC02828, 0xF0F0E8, 0xD8B040};
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 15; ++i) {
      const double x = 6 + i * 26 + row * 13;
      Nobori(c, x, 250 + row * 14, 34 + row * 8, cloths[(i + row) % 3], crests[(i + row) % 3]);
    }
  // Helmets of the men under the banners.
  const uint8_t helmet = c.Ink(0x141418);
  for (int i = 0; i < 48; ++i) c.Ellipse(4 + i * 8, 262 + (i % 3) * 2, 3.5, 3, helmet);
}

// ---- the fallen castle: burning at night

void DrawBurningCastle(SceneCanvas& c) {
  DrawSky(c, 240, 0x080A18, 0x4A1A10, 7);
  SceneRandom random(41);
  const uint8_t star = c.Ink(0xC0C0D0);
  for (int i = 0; i < 40; ++i)
    c.Plot(static_cast<int>(random.Between(0, 512)), static_cast<int>(random.Between(0, 120)), star);
  // A thin moon, the sky biting into it.
  c.Ellipse(430, 54, 20, 20, c.Ink(0xE8E0C0));
  c.Ellipse(440, 48, 18, 19, c.At(500, 48));
  // Smoke leaning away on the wind.
  const uint8_t smoke = c.Ink(0x3A3434), smokeLight = c.Ink(0x5A5050);
  for (int i = 0; i < 9; ++i) {
    const double t = i / 8.0;
    c.Ellipse(250 - t * 190, 150 - t * 120, 30 + t * 26, 18 + t * 12, smoke);
    c.Ellipse(240 - t * 190, 142 - t * 120, 18 + t * 16, 8 + t * 6, smokeLight);
  }
  c.Ridge(262, 20, 80, 43, c.Ink(0x140C0C));
  // The keep on its hill, lit red from below.
  DrawCastle(c, 256, 256, 2.8, 0x8A5040, 0x201A1A);
  DrawFlames(c, 176, 258, 160, 70, 0xE04A10, 0xF8C040, 44);
  DrawFlames(c, 214, 214, 84, 80, 0xE04A10, 0xFFF0A0, 45);
  DrawFlames(c, 236, 160, 44, 50, 0xF8C040, 0xFFF0A0, 46);
  // Sparks rising.
  const uint8_t spark = c.Ink(0xF8A030);
  for (int i = 0; i < 60; ++i) c.Ellipse(random.Between(150, 360), random.Between(40, 200), 1.2, 1.2, spark);
  // The outer wall broken, a fallen banner, the ground black.
  const uint8_t ground = c.Ink(0x0C0808), stone = c.Ink(0x3A2E2A);
  c.Box(0, 280, 512, 320, ground);
  c.Polygon({{0, 282}, {150, 272}, {170, 290}, {0, 296}}, stone);
  c.Polygon({{512, 282}, {340, 272}, {320, 290}, {512, 296}}, stone);
  c.Stroke(60, 306, 150, 270, 2, c.Ink(0x2A1E14));
  c.Polygon({{142, 272}, {150, 270}, {176, 292}, {168, 296}}, c.Ink(0xA02020));
  const uint8_t glow = c.Ink(0x6A2A14);
  c.Box(170, 276, 340, 280, glow);
}

}  // namespace

TDib DrawSlidingDoors() {
  SceneCanvas canvas = StartCanvas(W, H);
  DrawDoors(canvas);
  return canvas.Dib();
}

TDib DrawKampakuPicture() {
  SceneCanvas canvas = StartCanvas(W, H);
  DrawAudienceHall(canvas);
  return WithDarkenedColours(canvas);
}

TDib DrawUnificationPicture() {
  SceneCanvas canvas = StartCanvas(W, H);
  DrawUnifiedRealm(canvas);
  return WithDarkenedColours(canvas);
}

TDib DrawFallenCastlePicture() {
  SceneCanvas canvas = StartCanvas(FallenCastleWidth, FallenCastleHeight);
  DrawBurningCastle(canvas);
  return canvas.Dib();
}

void WriteEndingPictures(const std::string& gameFolder) {
  mkdir((gameFolder + "/ENDING").c_str(), 0755);
  DrawKampakuPicture().WriteFile(gameFolder + "/ENDING/SGNINMEI.BMP");
  DrawUnificationPicture().WriteFile(gameFolder + "/ENDING/ZENTOITU.BMP");
  DrawSlidingDoors().WriteFile(gameFolder + "/ENDING/FUSUMA.BMP");
  DrawFallenCastlePicture().WriteFile(gameFolder + "/ENDING/RAKUJYO.BMP");
}

namespace {

bool UsesColour(const TDib& dib, int index) {
  for (int y = 0; y < dib.AbsHeight(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      if (dib.Row(y)[x] == index) return true;
  return false;
}

// The ending writes in these, looked up by nearest colour: they must be there exactly.
std::string MissingTextColours(const std::string& path, const TDib& dib) {
  std::string problems;
  for (uint32_t rgb : {0x202020u, 0x606060u, 0xA0A0A0u, 0xE0E0E0u, 0xFFFFFFu}) {
    const RgbQuad colour{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb >> 16), 0};
    if (dib.FindColor(colour) < 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%06X", rgb);
      problems += path + ": its palette lacks " + hex + "\n";
    }
  }
  return problems;
}

}  // namespace

std::string CheckEndingPictures(const std::string& gameFolder) {
  const std::string folder = gameFolder + "/ENDING/";
  std::string problems;
  struct Expected {
    const char* name;
    int maxWidth, maxHeight;
    bool exact;
  };
  const Expected files[4] = {{"SGNINMEI.BMP", W, H, true},
                             {"ZENTOITU.BMP", W, H, true},
                             {"FUSUMA.BMP", W, H, true},
                             {"RAKUJYO.BMP", 640, 352, false}};
  std::vector<TDib> read;
  for (const Expected& f : files) {
    const std::string path = folder + f.name;
    try {
      read.push_back(TDib::FromFile(path));
    } catch (const DibError& e) {
      problems += path + ": " + e.what() + "\n";
      continue;
    }
    const TDib& dib = read.back();
    const bool fits = f.exact ? dib.Width() == f.maxWidth && dib.AbsHeight() == f.maxHeight
                              : dib.Width() <= f.maxWidth && dib.AbsHeight() <= f.maxHeight;
    if (!fits)
      problems += path + (f.exact ? ": not " : ": larger than ") + std::to_string(f.maxWidth) + " x " +
                  std::to_string(f.maxHeight) + " pixels\n";
    if (std::string(f.name) != "FUSUMA.BMP") problems += MissingTextColours(path, dib);
  }
  if (read.size() != 4) return problems;
  // The doors are shown through either ending picture's palette: each colour they use must be there.
  const TDib& doors = read[2];
  for (int i = 0; i < doors.NumColors(); ++i) {
    if (!UsesColour(doors, i)) continue;
    for (int picture = 0; picture < 2; ++picture)
      if (read[picture].FindColor(doors.Color(i)) < 0)
        problems += folder + "FUSUMA.BMP: colour " + std::to_string(i) + " is not in " + files[picture].name + "\n";
  }
  return problems;
}
