#include "tools/mkdata/castle_pictures.h"

#include <cmath>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/master_palette.h"

namespace {

// One tier of a keep in units: its plastered body and the roof over it.
struct Tier {
  int bodyWidth, bodyHeight, roofWidth;
};

struct KeepShape {
  int baseBottom, baseTop, baseHeight;  // the stone base; height 0 for an earthen mound
  Tier tiers[3];
  int tierCount;
};

// Large, medium and small keeps, sized for the 24-pixel icon.
const KeepShape Keeps[3] = {
    {16, 12, 5, {{10, 3, 15}, {7, 3, 11}, {4, 2, 8}}, 3},
    {14, 10, 4, {{9, 3, 13}, {6, 2, 9}, {0, 0, 0}}, 2},
    {0, 0, 0, {{8, 3, 12}, {0, 0, 0}, {0, 0, 0}}, 1},
};

// A roof of upturned eaves: a light ridge row, tiles below, a little wider at the eaves.
void Roof(Canvas& c, double cx, int y, int width, int unit) {
  const int h = 2 * unit;
  c.Trapezoid(cx, y, h, width * unit - 3.0 * unit, width * unit, RoofTile);
  c.Trapezoid(cx, y, unit, width * unit - 3.0 * unit, width * unit - 3.0 * unit, RoofTileLight);
  // The eave tips turn up.
  c.Box(static_cast<int>(std::lround(cx - width * unit / 2.0)) - unit / 2, y + h - unit - (unit > 1), unit, unit,
        RoofTile);
  c.Box(static_cast<int>(std::lround(cx + width * unit / 2.0)) - unit + unit / 2, y + h - unit - (unit > 1), unit, unit,
        RoofTile);
}

// Draws a keep standing on bottom (the row below its lowest pixel), centred on cx; returns the top row.
int Keep(Canvas& c, double cx, int bottom, const KeepShape& keep, int unit) {
  int y = bottom;
  if (keep.baseHeight > 0) {
    y -= keep.baseHeight * unit;
    c.Trapezoid(cx, y, keep.baseHeight * unit, keep.baseTop * unit, keep.baseBottom * unit, StoneWall);
    // Courses of the stone wall.
    for (int k = 1; k < keep.baseHeight; k += 2) {
      const double w = keep.baseTop + (keep.baseBottom - keep.baseTop) * (k / static_cast<double>(keep.baseHeight));
      c.Trapezoid(cx, y + k * unit, std::max(1, unit / 2), w * unit - 2, w * unit - 2, StoneWallDark);
    }
  } else {
    y -= 2 * unit;
    c.Trapezoid(cx, y, 2 * unit, 10.0 * unit, 16.0 * unit, GrassDark);
    // A palisade along the mound.
    for (int x = static_cast<int>(cx - 7 * unit); x <= cx + 7 * unit; x += 2 * unit)
      c.Box(x, y - unit, std::max(1, unit / 2 + 1), 2 * unit, SpearShaft);
  }
  for (int t = 0; t < keep.tierCount; ++t) {
    const Tier& tier = keep.tiers[t];
    y -= tier.bodyHeight * unit;
    c.Trapezoid(cx, y, tier.bodyHeight * unit, tier.bodyWidth * unit, tier.bodyWidth * unit, PlasterWhite);
    // The shaded right side and a row of windows.
    c.Box(static_cast<int>(std::lround(cx + tier.bodyWidth * unit / 2.0)) - unit, y, unit, tier.bodyHeight * unit,
          PlasterShade);
    if (tier.bodyHeight >= 3 || unit > 1)
      for (int k = -tier.bodyWidth / 2 + 1; k < tier.bodyWidth / 2; k += 2)
        c.Box(static_cast<int>(std::lround(cx)) + k * unit - (unit > 1 ? unit / 2 : 0), y + unit, unit, unit, Sumi);
    y -= 2 * unit;
    Roof(c, cx, y, tier.roofWidth, unit);
  }
  // Gold fish on the ridge ends of the top roof.
  if (keep.tierCount > 1) {
    const Tier& top = keep.tiers[keep.tierCount - 1];
    const int half = static_cast<int>((top.roofWidth - 3) * unit / 2.0);
    c.Box(static_cast<int>(std::lround(cx)) - half - unit / 2, y - unit, unit, unit, Gold);
    c.Box(static_cast<int>(std::lround(cx)) + half - unit + unit / 2, y - unit, unit, unit, Gold);
  }
  return y;
}

const uint8_t FieldInks[4][2] = {{OwnField, OwnFieldDark},
                                 {OtherField, OtherFieldDark},
                                 {AllyField, AllyFieldDark},
                                 {OverlordField, OverlordFieldDark}};

// One icon: the relation's field edged darker, the keep, and a banner for each garrison corps.
void Icon(Canvas& c, int left, int top, int relation, int size, int garrison) {
  TDib tile(CastleIconSize, CastleIconSize);
  Canvas t(tile);
  t.Box(0, 0, CastleIconSize, CastleIconSize, FieldInks[relation][1]);
  t.Box(1, 1, CastleIconSize - 2, CastleIconSize - 2, FieldInks[relation][0]);
  Keep(t, 12.5, 22, Keeps[size], 1);
  for (int k = 0; k < garrison; ++k) {
    t.Box(1, 2 + 5 * k, 1, 5, Sumi);
    t.Box(2, 2 + 5 * k, 3, 4, Yellow);
    t.Box(2, 5 + 5 * k, 3, 1, Gold);
  }
  for (int y = 0; y < CastleIconSize; ++y)
    for (int x = 0; x < CastleIconSize; ++x) c.Plot(left + x, top + y, t.At(x, y));
}

// A castle in flames: smoke over a dark keep, fire at its foot, all on a burnt red field.
void SiegeOverlay(Canvas& c, int left, int top) {
  TDib tile(CastleIconSize, CastleIconSize);
  Canvas t(tile);
  t.Box(0, 0, CastleIconSize, CastleIconSize, OtherFieldDark);
  t.Box(1, 1, CastleIconSize - 2, CastleIconSize - 2, FlameRed);
  t.Ellipse(8, 5, 6, 3.5, Smoke);
  t.Ellipse(15, 3.5, 5, 2.5, Smoke);
  Keep(t, 12.5, 21, Keeps[1], 1);
  // Tongues of fire up the stone base.
  const int tongues[][3] = {{3, 12, 9}, {7, 15, 6}, {12, 13, 8}, {16, 15, 6}, {19, 12, 9}};
  for (const auto& f : tongues) {
    t.Trapezoid(f[0] + 1.5, f[1], 22 - f[1], 1, 4, FlameOrange);
    t.Trapezoid(f[0] + 1.5, f[1] + f[2] / 2, 22 - f[1] - f[2] / 2, 1, 2, FlameYellow);
  }
  t.Box(1, 21, 22, 2, FlameOrange);
  for (int y = 0; y < CastleIconSize; ++y)
    for (int x = 0; x < CastleIconSize; ++x) c.Plot(left + x, top + y, t.At(x, y));
}

// Sky light above, darker toward the top, in two flat bands.
void SkyAndGround(Canvas& c, int left, int horizon) {
  c.Box(left, 0, CastlePictureWidth, CastlePictureHeight, Sky);
  c.Box(left, horizon - 12, CastlePictureWidth, 12, SkyLight);
  c.Box(left, horizon, CastlePictureWidth, CastlePictureHeight - horizon, Grass);
}

void PineTree(Canvas& c, int x, int bottom, int h) {
  c.Box(x, bottom - h / 3, 1, h / 3, SpearShaft);
  for (int k = 0; k < 3; ++k) c.Trapezoid(x + 0.5, bottom - h + k * h / 4, h / 3, 1, h / 2.0 - k, Pine);
}

void Cloud(Canvas& c, double x, double y, double w) {
  c.Ellipse(x, y, w, 2.5, ReplayText);
  c.Ellipse(x + w * 0.5, y - 1.5, w * 0.6, 2.5, ReplayText);
}

}  // namespace

TDib DrawCastleSpriteSheet() {
  TDib sheet(SpriteSheetWidth, SpriteSheetHeight);
  SetMasterColours(sheet);
  Canvas c(sheet);
  for (int relation = 0; relation < 4; ++relation)
    for (int size = 0; size < 3; ++size)
      for (int garrison = 0; garrison < 4; ++garrison)
        Icon(c, CastleIconSize * garrison, 72 * relation + CastleIconSize * size, relation, size, garrison);
  SiegeOverlay(c, 0, 288);
  return sheet;
}

TDib DrawCastlePictures() {
  TDib dib(CastlePictureWidth * CastlePictureKinds, CastlePictureHeight);
  SetMasterColours(dib);
  Canvas c(dib);
  for (int kind = 0; kind < CastlePictureKinds; ++kind) {
    const int left = kind * CastlePictureWidth;
    const double cx = left + 32.5;
    switch (kind) {
      case 0: {  // a mountain castle: the keep on a wooded peak
        SkyAndGround(c, left, 46);
        Cloud(c, left + 12, 9, 7);
        c.Polygon({{left - 2.0, 56}, {left + 20.0, 26}, {left + 32.0, 20}, {left + 46.0, 24}, {left + 66.0, 56}},
                  GrassDark);
        c.Polygon({{left + 8.0, 56}, {left + 22.0, 34}, {left + 36.0, 30}, {left + 56.0, 56}}, Pine);
        for (int x = 6; x < 60; x += 7) PineTree(c, left + x, 54, 7 + (x * 5) % 4);
        Keep(c, cx, 27, Keeps[1], 1);
        c.Box(left + 22, 27, 21, 2, StoneWallDark);
        break;
      }
      case 1: {  // a flatland castle: a tall keep on a high stone base behind its moat
        SkyAndGround(c, left, 42);
        Cloud(c, left + 48, 8, 6);
        c.Box(left, 46, CastlePictureWidth, 5, Water);
        c.Box(left, 48, CastlePictureWidth, 1, SkyLight);
        c.Box(left + 4, 40, 56, 6, StoneWall);
        c.Box(left + 4, 42, 56, 1, StoneWallDark);
        c.Box(left + 6, 37, 52, 3, PlasterWhite);
        c.Box(left + 5, 36, 54, 1, RoofTile);
        Keep(c, cx, 37, Keeps[1], 2);
        break;
      }
      case 2: {  // a hill-and-plain castle: walls up a low hill, the keep at its top
        SkyAndGround(c, left, 44);
        Cloud(c, left + 14, 7, 6);
        c.Ellipse(cx, 52, 36, 18, GrassDark);
        c.Trapezoid(cx, 38, 6, 40, 52, StoneWall);
        c.Box(left + 10, 40, 44, 1, StoneWallDark);
        c.Box(left + 12, 35, 40, 3, PlasterWhite);
        c.Box(left + 11, 34, 42, 1, RoofTile);
        Keep(c, cx, 35, Keeps[0], 1);
        c.Box(left, 52, CastlePictureWidth, 4, Grass);
        break;
      }
      default: {  // a fort or temple: a great hall behind a wooden palisade
        SkyAndGround(c, left, 40);
        Cloud(c, left + 46, 9, 6);
        for (int x = 2; x < 62; x += 9) PineTree(c, left + x, 40, 10);
        c.Box(left + 14, 26, 36, 12, PlasterWhite);
        for (int x = 16; x < 48; x += 6) c.Box(left + x, 28, 2, 10, SpearShaft);
        c.Trapezoid(cx, 16, 10, 16, 48, RoofTile);
        c.Trapezoid(cx, 16, 2, 16, 22, RoofTileLight);
        c.Box(left + 30, 12, 5, 4, Gold);
        for (int x = 0; x < CastlePictureWidth; x += 3) {
          c.Box(left + x, 38, 2, 12, SpearShaft);
          c.Plot(left + x, 37, SpearShaft);
        }
        c.Box(left, 42, CastlePictureWidth, 1, StoneWallDark);
        c.Box(left + 26, 40, 12, 10, Sumi);
        break;
      }
    }
  }
  return dib;
}

TDib DrawProgramIcon() {
  TDib icon(32, 32);
  SetMasterColours(icon);
  Canvas c(icon);
  c.Box(0, 0, 32, 32, 255);
  c.Ellipse(16, 16, 15.5, 15.5, OwnFieldDark);
  c.Ellipse(16, 16, 14.5, 14.5, OwnField);
  Keep(c, 16.5, 28, Keeps[0], 1);
  c.Box(7, 27, 19, 1, StoneWallDark);
  return icon;
}
