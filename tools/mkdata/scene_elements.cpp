/*
 * Draws the parts of a scene picture onto a SceneCanvas: each function first asks the canvas for
 * its inks by colour, then lays down boxes, polygons, ellipses, strokes, bands or ridges. Every
 * ink request can add a colour-table entry, so the distinct colours of all the elements a scene
 * draws must stay within the canvas's ink limit, or Ink throws. Shapes painted later cover earlier
 * ones. That is how each element builds up its parts, and how a scene stacks sky, hills, ground
 * and figures. Randomness comes only from a SceneRandom seeded by the caller, so a fixed seed
 * redraws the same pixels.
 */
#include "tools/mkdata/scene_elements.h"

#include <cmath>
#include <vector>

namespace {

// Blends the three 8-bit channels of two 0xRRGGBB colours separately at fraction t and rounds each
// one; for 0x000000 and 0x0000FF at t 0.5 the blue channel is 127.5, which rounds to 0x80.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// One ink per step from the first colour to the second, evenly spaced: with count 3 the fractions
// are 0, 0.5 and 1, with count 1 only the first colour is used, and with 0 there are none.
std::vector<uint8_t> Steps(SceneCanvas& canvas, uint32_t from, uint32_t to, int count) {
  std::vector<uint8_t> inks;
  for (int i = 0; i < count; ++i) inks.push_back(canvas.Ink(Mix(from, to, count > 1 ? i / (count - 1.0) : 0)));
  return inks;
}

}  // namespace

void DrawSky(SceneCanvas& canvas, int horizon, uint32_t top, uint32_t bottom, int steps) {
  canvas.Bands(0, horizon, Steps(canvas, top, bottom, steps));
}

void DrawHills(SceneCanvas& canvas, int horizon, uint32_t far, uint32_t near, uint32_t seed) {
  // The far ridge goes first because each Ridge fills everything below its line; the nearer,
  // flatter ridge then covers the far one's foot. The seeds differ by one so the two lines do not
  // rise and fall together.
  canvas.Ridge(horizon - 22, 12, 60, seed, canvas.Ink(far));
  canvas.Ridge(horizon - 8, 8, 38, seed + 1, canvas.Ink(near));
}

void DrawGround(SceneCanvas& canvas, int horizon, uint32_t far, uint32_t near) {
  canvas.Bands(horizon, canvas.Height(), Steps(canvas, far, near, 3));
}

void DrawSea(SceneCanvas& canvas, int horizon, uint32_t far, uint32_t near, uint32_t crest, uint32_t seed) {
  canvas.Bands(horizon, canvas.Height(), Steps(canvas, far, near, 4));
  const uint8_t ink = canvas.Ink(crest);
  SceneRandom random(seed);
  // Crests grow and spread towards the viewer.
  for (int row = 0; horizon + 6 + row * row * 2 < canvas.Height(); ++row) {
    // Row k lies 2k² below horizon + 6, so the rows fall at +6, +8, +14, +24 and +38 and spread
    // apart towards the viewer; the loop stops at the first row past the bottom.
    const double y = horizon + 6 + row * row * 2;
    // Crests grow by 2.5 pixels a row from 3, and the gap between them is 3 to 5 times their size,
    // so the far rows have short crests close together and the near rows fewer, larger ones.
    const double size = 3 + row * 2.5;
    // Each row's first crest starts at a random offset within three sizes, so the rows do not line
    // up; each crest is a short stroke rising to the right by 0.3 of its length, thicker lower
    // down.
    for (double x = random.Between(0, size * 3); x < canvas.Width(); x += size * random.Between(3, 5))
      canvas.Stroke(x, y, x + size, y - size * 0.3, 1 + row * 0.3, ink);
  }
}

void DrawMist(SceneCanvas& canvas, int y, int count, uint32_t colour, uint32_t seed) {
  const uint8_t ink = canvas.Ink(colour);
  SceneRandom random(seed);
  for (int i = 0; i < count; ++i) {
    // Bars start as far as 40 pixels left of the picture and are 90 to 170 wide, so some run off
    // either edge and Box clips them; each lies within 10 pixels of y.
    const double x = random.Between(-40, canvas.Width() - 60);
    const double w = random.Between(90, 170);
    const double cy = y + random.Between(-10, 10);
    // An 8-pixel-tall bar from cy - 4 up to cy + 4 exclusive, the casts truncating toward zero;
    // the two 5 by 4 ellipses round off its ends.
    canvas.Box(static_cast<int>(x), static_cast<int>(cy - 4), static_cast<int>(x + w), static_cast<int>(cy + 4), ink);
    canvas.Ellipse(x, cy, 5, 4, ink);
    canvas.Ellipse(x + w, cy, 5, 4, ink);
  }
}

void DrawSun(SceneCanvas& canvas, double cx, double cy, double r, uint32_t colour) {
  canvas.Ellipse(cx, cy, r, r, canvas.Ink(colour));
}

void DrawPaddies(SceneCanvas& canvas, int top, int bottom, uint32_t field, uint32_t dike) {
  canvas.Box(0, top, canvas.Width(), bottom, canvas.Ink(field));
  // Cross dikes lie 3i² below top, at +0, +3, +12, +27 and +48, one pixel high, so they crowd near
  // the top and spread out downwards until bottom.
  const uint8_t line = canvas.Ink(dike);
  // Dikes across, closer together towards the horizon, and dikes fanning out from a far point.
  for (int i = 0; top + i * i * 3 < bottom; ++i)
    canvas.Box(0, top + i * i * 3, canvas.Width(), top + i * i * 3 + 1, line);
  // The fan lines all aim at a point centred 60 pixels above top, and t is where top falls along
  // each line from that point to its foot at bottom. With top 100 and bottom 220, t is 60 / 180 =
  // 1/3, and on a 320-pixel canvas the line footed at x -320 enters at 160 - 480 / 3 = 0.
  const double vanishX = canvas.Width() / 2.0, vanishY = top - 60.0;
  // The feet run from one width left of the picture to two widths, every 48 pixels, so lines
  // footed off the canvas still slant in across its sides.
  for (double x = -canvas.Width(); x < 2 * canvas.Width(); x += 48) {
    const double t = (top - vanishY) / (bottom - vanishY);
    canvas.Stroke(vanishX + (x - vanishX) * t, top, x, bottom, 1, line);
  }
}

void DrawRain(SceneCanvas& canvas, uint32_t colour, double slant, int count, uint32_t seed) {
  const uint8_t ink = canvas.Ink(colour);
  SceneRandom random(seed);
  for (int i = 0; i < count; ++i) {
    // Streaks start up to 20 pixels left of the picture and 10 above it, so the slanted ones also
    // enter across the top and left edges; each falls by its length of 8 to 16 and shifts sideways
    // by slant times that length.
    const double x = random.Between(-20, canvas.Width()), y = random.Between(-10, canvas.Height());
    const double length = random.Between(8, 16);
    canvas.Stroke(x, y, x + slant * length, y + length, 1, ink);
  }
}

void DrawSnowfall(SceneCanvas& canvas, uint32_t colour, int count, uint32_t seed) {
  const uint8_t ink = canvas.Ink(colour);
  SceneRandom random(seed);
  for (int i = 0; i < count; ++i) {
    const double r = random.Between(0.8, 2.0);
    canvas.Ellipse(random.Between(0, canvas.Width()), random.Between(0, canvas.Height()), r, r, ink);
  }
}

void DrawCastle(SceneCanvas& canvas, double x, double base, double s, uint32_t wall, uint32_t roof) {
  // The stone, window and ornament colours are fixed, so each castle adds them to the table
  // besides its wall and roof inks.
  const uint8_t stone = canvas.Ink(0x6E6A66), stoneLine = canvas.Ink(0x4E4A48);
  const uint8_t wallInk = canvas.Ink(wall), roofInk = canvas.Ink(roof), window = canvas.Ink(0x2A2420);
  // The battered stone base.
  canvas.Polygon({{x - 30 * s, base}, {x + 30 * s, base}, {x + 24 * s, base - 14 * s}, {x - 24 * s, base - 14 * s}},
                 stone);
  // The two course lines, 4.7s and 9.4s above the base, are 28s and 26s half-wide, just inside the
  // slope of the base, which narrows from 30s to 24s over 14s.
  for (int row = 1; row < 3; ++row)
    canvas.Stroke(x - (30 - row * 2) * s, base - row * 4.7 * s, x + (30 - row * 2) * s, base - row * 4.7 * s, 1,
                  stoneLine);
  // Three storeys, each narrower, each under a roof with upturned eaves.
  double bottom = base - 14 * s;
  // The storeys are 11s, 11s and 9s tall with half-widths of 20s, 14s and 9.8s, each standing on
  // the ridge of the roof below.
  double half = 20 * s;
  for (int storey = 0; storey < 3; ++storey) {
    const double height = (storey == 2 ? 9 : 11) * s;
    canvas.Box(static_cast<int>(x - half), static_cast<int>(bottom - height), static_cast<int>(x + half),
               static_cast<int>(bottom), wallInk);
    // Windows 2s wide every 7s, inset 4s from each wall edge, spanning 0.3 to 0.6 of the storey's
    // height above its floor.
    for (double wx = x - half + 4 * s; wx < x + half - 4 * s; wx += 7 * s)
      canvas.Box(static_cast<int>(wx), static_cast<int>(bottom - height * 0.6), static_cast<int>(wx + 2 * s),
                 static_cast<int>(bottom - height * 0.3), window);
    const double eave = half + 6 * s;
    const double roofTop = bottom - height - 6 * s;
    canvas.Polygon({{x - eave - 2 * s, bottom - height + 1 * s},
                    {x - eave, bottom - height + 3 * s},
                    {x + eave, bottom - height + 3 * s},
                    {x + eave + 2 * s, bottom - height + 1 * s},
                    {x + half * 0.7, roofTop},
                    {x - half * 0.7, roofTop}},
                   roofInk);
    // Both updates come after the roof: the next storey stands on this roof's ridge, and the final
    // values also place the ornaments.
    bottom = roofTop;
    half *= 0.7;
  }
  // The gilded ridge ornaments.
  const uint8_t gold = canvas.Ink(0xD8B040);
  // After three storeys half is 20s × 0.7³ ≈ 6.86s, the top roof's ridge half-width, so ornaments
  // at 1.2 times that sit a little past the ridge ends.
  canvas.Ellipse(x - half * 1.2, bottom - 1 * s, 1.5 * s, 2 * s, gold);
  canvas.Ellipse(x + half * 1.2, bottom - 1 * s, 1.5 * s, 2 * s, gold);
}

void DrawHouse(SceneCanvas& canvas, double x, double base, double w, uint32_t wall, uint32_t roof) {
  const uint8_t wallInk = canvas.Ink(wall), roofInk = canvas.Ink(roof), door = canvas.Ink(0x3A2C20);
  // The wall is 0.35 of the width tall; the door, the middle fifth of the width and 0.25 tall, is
  // boxed over it.
  canvas.Box(static_cast<int>(x), static_cast<int>(base - w * 0.35), static_cast<int>(x + w), static_cast<int>(base),
             wallInk);
  canvas.Box(static_cast<int>(x + w * 0.4), static_cast<int>(base - w * 0.25), static_cast<int>(x + w * 0.6),
             static_cast<int>(base), door);
  // The roof comes last so it covers the top 0.05w of the wall; its eaves overhang by 0.12w on
  // each side, and its ridge spans 0.2w to 0.8w, 0.8w above the base.
  canvas.Polygon({{x - w * 0.12, base - w * 0.3},
                  {x + w * 1.12, base - w * 0.3},
                  {x + w * 0.8, base - w * 0.8},
                  {x + w * 0.2, base - w * 0.8}},
                 roofInk);
}

void DrawPine(SceneCanvas& canvas, double x, double base, double h, uint32_t trunk, uint32_t needles) {
  const uint8_t trunkInk = canvas.Ink(trunk), needleInk = canvas.Ink(needles);
  // The trunk leans 0.15h to the right over its 0.75h height; the width 0.07h + 1 keeps small
  // trees at least a pixel thick.
  canvas.Stroke(x, base, x + h * 0.15, base - h * 0.75, h * 0.07 + 1, trunkInk);
  // Flat layered boughs, as pines are painted.
  for (int i = 0; i < 3; ++i) {
    // Boughs centre at 0.45, 0.65 and 0.85 of the height, so the top one is above the trunk's end,
    // with half-widths 0.32h, 0.26h and 0.2h; the alternating offset puts them at -0.02h, 0.24h
    // and 0.06h from x, and each higher bough covers the one below where they meet.
    const double cy = base - h * (0.45 + i * 0.2);
    const double cx = x + h * (0.08 + i * 0.04) + (i % 2 ? h * 0.12 : -h * 0.1);
    canvas.Ellipse(cx, cy, h * (0.32 - i * 0.06), h * 0.08, needleInk);
  }
}

void DrawFigure(SceneCanvas& canvas, double x, double base, double h, uint32_t robe, uint32_t skin, uint32_t hair) {
  const uint8_t robeInk = canvas.Ink(robe), skinInk = canvas.Ink(skin), hairInk = canvas.Ink(hair);
  const double head = h * 0.13;
  // The robe narrows from 0.4h at the feet to 0.26h at the shoulders, 0.74h up.
  canvas.Polygon(
      {{x - h * 0.2, base}, {x + h * 0.2, base}, {x + h * 0.13, base - h * 0.74}, {x - h * 0.13, base - h * 0.74}},
      robeInk);
  // The head's centre sits 0.8 of its radius above the shoulders, so it overlaps the robe by 0.2
  // of the radius; the hair knot sits a further 0.8 radius up.
  canvas.Ellipse(x, base - h * 0.74 - head * 0.8, head * 0.8, head, skinInk);
  canvas.Ellipse(x, base - h * 0.74 - head * 1.6, head * 0.5, head * 0.45, hairInk);
  // The sash crosses the robe at 0.45h in the hair colour, at least a pixel wide.
  canvas.Stroke(x - h * 0.15, base - h * 0.45, x + h * 0.15, base - h * 0.45, std::max(1.0, h * 0.03), hairInk);
}

void DrawBanner(SceneCanvas& canvas, double x, double base, double h, uint32_t cloth, uint32_t pole) {
  const uint8_t clothInk = canvas.Ink(cloth), poleInk = canvas.Ink(pole);
  canvas.Stroke(x, base, x, base - h, std::max(1.0, h * 0.03), poleInk);
  // The cloth hangs from the pole's top down to 0.45h above the base, 0.2h wide and starting a
  // pixel right of the pole; the 0.22h crossbar above it reaches just past the cloth.
  canvas.Box(static_cast<int>(x + 1), static_cast<int>(base - h), static_cast<int>(x + 1 + h * 0.2),
             static_cast<int>(base - h * 0.45), clothInk);
  canvas.Stroke(x, base - h, x + h * 0.22, base - h, std::max(1.0, h * 0.03), poleInk);
}

void DrawShip(SceneCanvas& canvas, double x, double base, double s, uint32_t hull, uint32_t sail) {
  const uint8_t hullInk = canvas.Ink(hull), sailInk = canvas.Ink(sail), mast = canvas.Ink(0x3A2818);
  canvas.Polygon({{x - 46 * s, base - 14 * s},
                  {x - 36 * s, base + 2 * s},
                  {x + 34 * s, base + 2 * s},
                  {x + 50 * s, base - 12 * s},
                  {x + 40 * s, base - 20 * s},
                  {x + 30 * s, base - 10 * s},
                  {x - 30 * s, base - 10 * s},
                  {x - 40 * s, base - 22 * s}},
                 hullInk);
  const double masts[3] = {-24, 2, 26};
  const double heights[3] = {44, 58, 40};
  for (int i = 0; i < 3; ++i) {
    const double mx = x + masts[i] * s;
    // Each mast rises from the deck, 10s above base, by its height; a width of 1.5s + 0.5 keeps it
    // visible when s is small.
    canvas.Stroke(mx, base - 10 * s, mx, base - (10 + heights[i]) * s, 1.5 * s + 0.5, mast);
    for (int k = 0; k < 2; ++k) {
      // The upper sail (k 0) tops out at (10 + 0.95 height)s above base and the lower one at (10 +
      // 0.5 height)s, each 0.38 height tall. For the 58 mast that gives 65.1s to 43.06s and 39s to
      // 16.96s, under a mast top at 68s.
      const double top = base - (12 + heights[i] * (0.5 + 0.45 * (1 - k)) - 2) * s;
      const double w = (12 - k * 2) * s;
      // Each sail is 2w across at the top, with its foot shifted 2s to the right.
      canvas.Polygon({{mx - w, top},
                      {mx + w, top},
                      {mx + w + 2 * s, top + heights[i] * 0.38 * s},
                      {mx - w + 2 * s, top + heights[i] * 0.38 * s}},
                     sailInk);
    }
  }
}

void DrawFlames(SceneCanvas& canvas, double x, double base, double w, double h, uint32_t outer, uint32_t inner,
                uint32_t seed) {
  const uint8_t outerInk = canvas.Ink(outer), innerInk = canvas.Ink(inner);
  SceneRandom random(seed);
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass draws tongues at 0.55 of the size in the inner colour, over the first pass.
    const double scale = pass ? 0.55 : 1;
    // Tongues start every sixth of the width from x; the random draws carry on from the outer pass
    // into the inner one, so the inner tongues get their own heights rather than scaled copies.
    for (double fx = x; fx < x + w; fx += w / 6) {
      const double tongue = h * scale * random.Between(0.6, 1);
      const double half = w / 8 * scale;
      // Each tongue is a triangle on the base line, 2 × w/8 × scale wide, its tip leaning right by
      // 0.3 of the half-width plus up to 3 pixels either way.
      canvas.Polygon({{fx - half, base}, {fx + half, base}, {fx + half * 0.3 + random.Between(-3, 3), base - tongue}},
                     pass ? innerInk : outerInk);
    }
  }
}

void DrawRoom(SceneCanvas& canvas, int floorY, uint32_t wall, uint32_t frame, uint32_t floor) {
  const uint8_t wallInk = canvas.Ink(wall), frameInk = canvas.Ink(frame), floorInk = canvas.Ink(floor);
  const uint8_t border = canvas.Ink(0x30302A);
  canvas.Box(0, 0, canvas.Width(), floorY, wallInk);
  // Paper doors: a frame every 48 pixels, a lattice of thin bars inside.
  for (int x = 0; x < canvas.Width(); x += 48) {
    // Each panel has a 3-pixel post at its left, bars every 14 pixels from y 12 and a 1-pixel
    // centre post at +24; the bars run the full 48 pixels, and the next panel's post is drawn over
    // their right ends.
    canvas.Box(x, 0, x + 3, floorY, frameInk);
    for (int y = 12; y < floorY; y += 14) canvas.Box(x, y, x + 48, y + 1, frameInk);
    canvas.Box(x + 24, 0, x + 25, floorY, frameInk);
  }
  canvas.Box(0, floorY - 4, canvas.Width(), floorY, frameInk);
  // The floor goes down before the tatami edges, which are 2 pixels thick at floorY + 6 + 5i²: +6,
  // +11, +26, +51, spreading out towards the viewer.
  canvas.Box(0, floorY, canvas.Width(), canvas.Height(), floorInk);
  // Tatami edges run across the floor.
  for (int i = 0; floorY + 6 + i * i * 5 < canvas.Height(); ++i)
    canvas.Box(0, floorY + 6 + i * i * 5, canvas.Width(), floorY + 8 + i * i * 5, border);
}

void DrawScroll(SceneCanvas& canvas, double x, double top, double height, uint32_t paper, uint32_t ink) {
  const uint8_t paperInk = canvas.Ink(paper), inkInk = canvas.Ink(ink), rod = canvas.Ink(0x3A2818);
  // The scroll is 0.32 as wide as it is tall and centred on x; the rod below it is 2 pixels tall
  // and overhangs by 2 pixels on each side.
  const double w = height * 0.32;
  canvas.Box(static_cast<int>(x - w / 2), static_cast<int>(top), static_cast<int>(x + w / 2),
             static_cast<int>(top + height), paperInk);
  // Brush strokes fall every 0.12 of the height, from 0.12 until 0.85, each slanting down 0.05 of
  // the height across 0.3 of the width.
  canvas.Box(static_cast<int>(x - w / 2 - 2), static_cast<int>(top + height), static_cast<int>(x + w / 2 + 2),
             static_cast<int>(top + height + 2), rod);
  // A column of brush strokes.
  for (double y = top + height * 0.12; y < top + height * 0.85; y += height * 0.12)
    canvas.Stroke(x - w * 0.15, y, x + w * 0.15, y + height * 0.05, 1.5, inkInk);
}

void DrawMineMountain(SceneCanvas& canvas, double x, double base, uint32_t rock, uint32_t shadow) {
  const uint8_t rockInk = canvas.Ink(rock), shadowInk = canvas.Ink(shadow), dark = canvas.Ink(0x181410);
  // The outline has two summits with a dip between, the higher one at x + 30 and 118 above base;
  // the shadow triangle shares that summit and the right foot, so it lies within the right flank.
  canvas.Polygon({{x - 150, base}, {x - 40, base - 100}, {x - 10, base - 88}, {x + 30, base - 118}, {x + 160, base}},
                 rockInk);
  canvas.Polygon({{x + 30, base - 118}, {x + 160, base}, {x + 60, base}}, shadowInk);
  // The tunnel mouth under its timber frame.
  canvas.Ellipse(x - 10, base - 8, 16, 20, dark);
  canvas.Box(static_cast<int>(x - 26), static_cast<int>(base - 30), static_cast<int>(x + 6),
             static_cast<int>(base - 27), canvas.Ink(0x6A4A28));
}
