#include "tools/mkdata/siege_pictures.h"

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/castle_pictures.h"
#include "tools/mkdata/master_palette.h"

namespace {

// A camp: its curtain walls (maku) hung between poles, the house's banners (nobori) behind them,
// on trampled ground under the sky.
void Camp(Canvas& c, int left, uint8_t cloth, uint8_t clothDark) {
  c.Box(left, 0, SiegeCampWidth, 150, Sky);
  c.Box(left, 110, SiegeCampWidth, 40, SkyLight);
  c.Box(left, 150, SiegeCampWidth, SiegeCampHeight - 150, Grass);
  c.Box(left, 196, SiegeCampWidth, SiegeCampHeight - 196, GrassDark);
  // Banners, tall and narrow, in a row behind the curtain.
  for (int k = 0; k < 6; ++k) {
    const int x = left + 12 + k * 26;
    c.Box(x, 28 + (k % 2) * 8, 2, 150, SpearShaft);
    c.Box(x + 2, 34 + (k % 2) * 8, 12, 70, cloth);
    c.Box(x + 2, 34 + (k % 2) * 8, 12, 4, Banner);
    c.Ellipse(x + 8, 60 + (k % 2) * 8, 3.5, 3.5, Banner);
  }
  // The curtain: white cloth with two bands of the house's colour and a crest in each panel.
  const int top = 120, height = 64;
  for (int panel = 0; panel < 4; ++panel) {
    const int x = left + 2 + panel * 39;
    c.Box(x, top, 37, height, PlasterWhite);
    c.Box(x, top + 12, 37, 10, cloth);
    c.Box(x, top + 42, 37, 10, cloth);
    c.Ellipse(x + 18.5, top + 32, 8, 8, clothDark);
    c.Ellipse(x + 18.5, top + 32, 5, 5, PlasterWhite);
    c.Ellipse(x + 18.5, top + 32, 2, 2, clothDark);
    for (int fold = 6; fold < 37; fold += 8) c.Box(x + fold, top, 1, height, PlasterShade);
  }
  for (int pole = 0; pole <= 4; ++pole) c.Box(left + pole * 39, top - 6, 3, height + 14, SpearShaft);
  c.Box(left, top - 2, SiegeCampWidth, 2, Sumi);  // the rope along the top
}

}  // namespace

TDib DrawSiegeCastles() {
  // The castle palette's pictures enlarged, so both places show the same castle.
  const TDib small = DrawCastlePictures();
  TDib dib(SiegeCastleWidth * CastlePictureKinds, SiegeCastleHeight);
  SetMasterColours(dib);
  for (int y = 0; y < SiegeCastleHeight; ++y) {
    const uint8_t* from = small.Row(y * CastlePictureHeight / SiegeCastleHeight);
    uint8_t* to = dib.Row(y);
    for (int x = 0; x < SiegeCastleWidth * CastlePictureKinds; ++x) {
      const int kind = x / SiegeCastleWidth;
      to[x] = from[kind * CastlePictureWidth + (x % SiegeCastleWidth) * CastlePictureWidth / SiegeCastleWidth];
    }
  }
  return dib;
}

TDib DrawSiegeCamps() {
  TDib dib(SiegeCampSheetWidth, SiegeCampHeight);
  SetMasterColours(dib);
  Canvas c(dib);
  c.Box(0, 0, SiegeCampSheetWidth, SiegeCampHeight, Sumi);
  Camp(c, 0, RedArmour, RedArmourDark);
  Camp(c, PlayerCampLeft, BlueArmour, BlueArmourDark);
  return dib;
}
