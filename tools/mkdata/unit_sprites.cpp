#include "tools/mkdata/unit_sprites.h"

#include <algorithm>
#include <cmath>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/master_palette.h"

namespace {

constexpr uint8_t Clear = 255;

const SpriteSize Sizes[UnitSpriteRows][UnitSpriteKinds] = {
    {{40, 20}, {24, 20}, {40, 20}, {24, 20}}, {{46, 23}, {27, 23}, {46, 23}, {27, 23}},
    {{51, 25}, {30, 25}, {51, 25}, {30, 25}}, {{60, 32}, {36, 32}, {60, 32}, {36, 32}},
    {{71, 38}, {43, 36}, {71, 37}, {43, 36}}, {{80, 42}, {48, 40}, {80, 42}, {48, 40}},
    {{88, 48}, {55, 47}, {88, 48}, {55, 47}}, {{101, 53}, {50, 49}, {102, 53}, {61, 52}},
};

struct SideInks {
  uint8_t light, armour, dark;
};
const SideInks Sides[2] = {{BlueArmourLight, BlueArmour, BlueArmourDark}, {RedArmourLight, RedArmour, RedArmourDark}};

// One foot soldier whose feet stand on row bottom, centred on cx, s pixels from feet to the top of
// his helmet; his spear and the banner on his back rise above him.
void Soldier(Canvas& c, int cx, int bottom, double s, int side, bool front, bool banner) {
  const SideInks& ink = Sides[side];
  const int body = std::max(3, static_cast<int>(std::lround(s * 0.42)));
  const int legs = std::max(2, static_cast<int>(std::lround(s * 0.28)));
  const int torso = std::max(3, static_cast<int>(std::lround(s * 0.42)));
  const int head = std::max(2, static_cast<int>(std::lround(s * 0.30)));
  const int left = cx - body / 2;
  // Legs apart, in dark breeches.
  c.Box(left, bottom - legs, 1, legs, Sumi);
  c.Box(left + body - 1, bottom - legs, 1, legs, Sumi);
  if (body > 4) c.Box(left + 1, bottom - legs, body - 2, 1, ink.dark);
  const int torsoTop = bottom - legs - torso;
  c.Box(left, torsoTop, body, torso, ink.armour);
  c.Box(left, torsoTop, body, 1, ink.light);  // shoulder plates catch the light
  c.Box(left, torsoTop + torso - 1, body, 1, ink.dark);
  if (front && body >= 5) c.Box(cx, torsoTop + 1, 1, torso - 2, ink.light);
  // Head: a face under the hat from the front, the back of the hat from behind.
  const int headTop = torsoTop - head;
  const int hatWidth = body + 2;
  if (front) {
    c.Box(cx - std::max(1, body / 3), headTop + head / 2, std::max(2, 2 * (body / 3)), head - head / 2, Skin);
  } else {
    c.Box(cx - std::max(1, body / 3), headTop + head / 2, std::max(2, 2 * (body / 3)), head - head / 2, ink.dark);
  }
  c.Trapezoid(cx, headTop, std::max(1, head / 2), 2, hatWidth, Sumi);
  // Spear held upright at the right hand, its head in steel.
  const int spearX = left + body;
  const int spearTop = headTop - static_cast<int>(std::lround(s * 0.55));
  c.Box(spearX, spearTop + 2, 1, bottom - legs / 2 - spearTop - 2, SpearShaft);
  c.Box(spearX, spearTop, 1, 2, Steel);
  // The banner on the back, in the side's colour with a white band.
  if (banner) {
    const int poleX = left;
    const int flagTop = headTop - static_cast<int>(std::lround(s * 0.45));
    const int flagH = std::max(3, static_cast<int>(std::lround(s * 0.35)));
    const int flagW = std::max(2, static_cast<int>(std::lround(s * 0.22)));
    c.Box(poleX, flagTop, 1, torsoTop - flagTop + 1, Sumi);
    c.Box(poleX - flagW, flagTop, flagW, flagH, ink.armour);
    c.Box(poleX - flagW, flagTop + flagH / 3, flagW, std::max(1, flagH / 4), Banner);
  }
}

// The tall banner of a detached unit: a long pole and a flag the height of a man.
void GreatBanner(Canvas& c, int x, int bottom, int top, int side) {
  const SideInks& ink = Sides[side];
  const int width = std::max(3, (bottom - top) / 6);
  c.Box(x, top, 1, bottom - top, Sumi);
  c.Box(x + 1, top, width + 1, 1, Sumi);
  const int flagH = (bottom - top) * 3 / 5;
  c.Box(x + 1, top + 1, width, flagH, ink.armour);
  c.Box(x + 1, top + 1 + flagH / 5, width, std::max(1, flagH / 6), Banner);
  c.Ellipse(x + 1 + width / 2.0, top + 1 + flagH * 0.62, width * 0.35, width * 0.35, Banner);
}

}  // namespace

SpriteSize UnitSpriteSize(int row, int kind) { return Sizes[row][kind]; }

TDib DrawUnitSprite(int row, int kind) {
  const SpriteSize size = Sizes[row][kind];
  TDib dib(size.width, size.height);
  SetMasterColours(dib);
  Canvas c(dib);
  c.Box(0, 0, size.width, size.height, Clear);
  const int side = kind / 2;
  const bool narrow = kind % 2 == 1;
  const bool front = side == 1;
  const int ranks = narrow ? 2 : 3;
  // Feet to hat of a soldier in the nearest rank; each rank behind stands a little higher.
  const double s = size.height / (1.6 + 0.28 * (ranks - 1));
  const double spacing = std::max(5.0, s * 0.62);
  const int firstX = narrow ? static_cast<int>(size.width * 0.42) : 3;
  const int files = std::max(2, static_cast<int>((size.width - firstX - 3) / spacing) + 1);
  if (narrow) GreatBanner(c, 2, size.height - 1, 0, side);
  // Far ranks first, so the nearer ones stand in front of them. From behind the near rank is the
  // rear of the block, from the front its van; either way it is drawn last.
  for (int rank = ranks - 1; rank >= 0; --rank) {
    const int bottom = size.height - static_cast<int>(std::lround(rank * s * 0.28));
    const double stagger = (rank % 2) * spacing / 2;
    for (int f = 0; f < files; ++f) {
      const int cx = firstX + static_cast<int>(std::lround(f * spacing + stagger + s * 0.25));
      if (cx + s * 0.25 >= size.width - 1) continue;
      Soldier(c, cx, bottom, s * (1.0 - 0.06 * rank), side, front, rank == ranks - 1 || (f + rank) % 2 == 0);
    }
  }
  return dib;
}
