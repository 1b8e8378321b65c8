/*
 * Draws the battle view's three action pictures and writes them, the weather backdrops and the two
 * siege pictures into the game's FIELD folder, then re-reads the files to report problems.
 * DrawBattlePanels fills the whole panel with Sumi and lets Charge, Guns and Attack each paint a
 * 128-row band at its own top, so the 2-row gaps between bands stay dark. Every scene starts with
 * Backdrop and then layers figures over it, and a later shape overwrites an earlier one. The
 * checker expects the same sizes the drawing code produces.
 */
#include "tools/mkdata/battle_pictures.h"

#include <sys/stat.h>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/master_palette.h"
#include "tools/mkdata/siege_pictures.h"
#include "tools/mkdata/unit_sprites.h"
#include "tools/mkdata/weather_backdrops.h"

namespace {

constexpr int PictureHeight = 128;
// Each top is the previous one plus 128 rows and a 2-row gap: 0, 130, 260, and 260 + 128 = 388,
// the panel height.
constexpr int ChargeTop = 0, GunsTop = 130, AttackTop = 260;
// Palette index treated as transparent in unit sprites; Sprite skips these pixels so the backdrop
// shows through.
constexpr uint8_t Clear = 255;
constexpr int NearRow = UnitSpriteRows - 1;
constexpr int BlueWide = 0, RedWide = 2;

// Copies a unit sprite onto the canvas, its transparent pixels left out.
void Sprite(Canvas& c, int left, int top, int row, int kind) {
  // Sprite rows are read through Row(y) up to AbsHeight, so the copy follows the sprite's own row
  // order.
  const TDib sprite = DrawUnitSprite(row, kind);
  for (int y = 0; y < sprite.AbsHeight(); ++y)
    for (int x = 0; x < sprite.Width(); ++x)
      if (sprite.Row(y)[x] != Clear) c.Plot(left + x, top + y, sprite.Row(y)[x]);
}

void Backdrop(Canvas& c, int top, uint8_t ground) {
  // Order matters: the sky fills the whole band, then the light strip (rows 34 to 47), the ground
  // from row 48 down, and finally the 2-row banner edges over the top and bottom rows.
  c.Box(0, top, BattlePanelWidth, PictureHeight, Sky);
  c.Box(0, top + 34, BattlePanelWidth, 14, SkyLight);
  c.Box(0, top + 48, BattlePanelWidth, PictureHeight - 48, ground);
  c.Box(0, top, BattlePanelWidth, 2, Banner);
  c.Box(0, top + PictureHeight - 2, BattlePanelWidth, 2, Banner);
}

// A horse at full gallop, its rider bent forward with a lance, heading right.
void Horseman(Canvas& c, double x, int bottom, uint8_t armour, uint8_t light) {
  // The horse's body, neck, head, legs and tail come first so the rider, lance and banner drawn
  // after them sit on top.
  c.Ellipse(x, bottom - 22, 16, 8, SpearShaft);
  c.Trapezoid(x + 18, bottom - 36, 14, 5, 8, SpearShaft);  // neck
  c.Ellipse(x + 22, bottom - 37, 6, 3.5, SpearShaft);      // head
  for (int leg = 0; leg < 4; ++leg) {
    const int lx = static_cast<int>(x) - 12 + leg * 8;
    // Alternate legs slant forward and back by 6 pixels, giving the gallop its spread.
    c.Line(lx, bottom - 16, lx + (leg % 2 ? 6 : -6), bottom, Sumi);
  }
  c.Line(static_cast<int>(x) - 16, bottom - 26, static_cast<int>(x) - 28, bottom - 18, Sumi);  // tail
  c.Box(static_cast<int>(x) - 4, bottom - 44, 9, 14, armour);
  c.Box(static_cast<int>(x) - 4, bottom - 44, 9, 2, light);
  c.Ellipse(x + 1, bottom - 48, 3.5, 3.5, Skin);
  c.Box(static_cast<int>(x) - 3, bottom - 53, 8, 3, Sumi);
  c.Line(static_cast<int>(x) - 10, bottom - 50, static_cast<int>(x) + 40, bottom - 40, Steel);
  c.Box(static_cast<int>(x) - 8, bottom - 66, 1, 22, SpearShaft);
  c.Box(static_cast<int>(x) - 7, bottom - 66, 6, 14, light);
}

void Charge(Canvas& c) {
  Backdrop(c, ChargeTop, GrassDark);
  // Horsemen stand 52 pixels apart with their feet alternating between rows 100 and 114, e.g. the
  // second at x 92, bottom 114.
  for (int k = 0; k < 5; ++k) Horseman(c, 40 + k * 52, ChargeTop + 100 + (k % 2) * 14, BlueArmour, BlueArmourLight);
  // Dust thrown up behind the horses.
  for (int k = 0; k < 7; ++k) c.Ellipse(10 + k * 46, ChargeTop + 118, 14, 5, PlasterShade);
  Sprite(c, 236, ChargeTop + 56, 4, RedWide);
}

void Guns(Canvas& c) {
  Backdrop(c, GunsTop, Grass);
  Sprite(c, 8, GunsTop + 62, NearRow, BlueWide);
  Sprite(c, 116, GunsTop + 62, NearRow, BlueWide);
  // Muzzle flashes and the drifting smoke of the volley.
  for (int k = 0; k < 6; ++k) {
    const int x = 40 + k * 36;
    c.Ellipse(x, GunsTop + 64, 4, 3, FlameYellow);
    c.Ellipse(x + 14, GunsTop + 56, 16, 9, Smoke);
    c.Ellipse(x + 26, GunsTop + 48, 12, 7, PlasterShade);
  }
  Sprite(c, 240, GunsTop + 30, 3, RedWide);
}

void Attack(Canvas& c) {
  Backdrop(c, AttackTop, Grass);
  Sprite(c, 52, AttackTop + 70, NearRow, BlueWide);
  Sprite(c, 164, AttackTop + 66, NearRow, RedWide);
  // Spears crossing where the two lines meet.
  for (int k = 0; k < 6; ++k) {
    // Two fans of six lines each, stepped by 6 pixels in opposite directions, cross between x 144
    // and 206.
    c.Line(120 + k * 6, AttackTop + 60, 176 + k * 6, AttackTop + 40, Steel);
    c.Line(200 - k * 6, AttackTop + 60, 144 - k * 6, AttackTop + 40, Steel);
  }
}

std::string RawFileProblems(const std::string& path, int width, int height) {
  try {
    // A file that cannot be loaded becomes one problem line instead of an exception, so the
    // remaining files are still checked.
    return RawPictureProblems(path, TDib::FromFile(path), width, height, false);
  } catch (const DibError& e) {
    return path + ": " + e.what() + "\n";
  }
}

}  // namespace

TDib DrawBattlePanels() {
  TDib dib(BattlePanelWidth, BattlePanelHeight);
  SetMasterColours(dib);
  Canvas c(dib);
  // Filling with Sumi first is what colours the gaps between the three bands.
  c.Box(0, 0, BattlePanelWidth, BattlePanelHeight, Sumi);
  Charge(c);
  Guns(c);
  Attack(c);
  return dib;
}

void WriteBattlePictures(const std::string& gameFolder) {
  mkdir((gameFolder + "/FIELD").c_str(), 0755);
  DrawBattlePanels().WriteFile(gameFolder + "/FIELD/BATTLE.BMP");
  for (int weather = 0; weather < WeatherKinds; ++weather)
    DrawWeatherBackdrop(weather).WriteFile(gameFolder + "/" + WeatherBackdropFile(weather));
  DrawSiegeCastles().WriteFile(gameFolder + "/FIELD/SIROCG.BMP");
  DrawSiegeCamps().WriteFile(gameFolder + "/FIELD/KOJO.BMP");
}

std::string CheckBattlePictures(const std::string& gameFolder) {
  const std::string field = gameFolder + "/FIELD/";
  std::string problems = RawFileProblems(field + "BATTLE.BMP", BattlePanelWidth, BattlePanelHeight);
  for (int weather = 0; weather < WeatherKinds; ++weather)
    problems += BandPictureFileProblems(gameFolder + "/" + WeatherBackdropFile(weather), WeatherBackdropWidth,
                                        WeatherBackdropHeight);
  // The siege castle picture is expected to be four castle widths wide.
  problems += RawFileProblems(field + "SIROCG.BMP", SiegeCastleWidth * 4, SiegeCastleHeight);
  problems += RawFileProblems(field + "KOJO.BMP", SiegeCampSheetWidth, SiegeCampHeight);
  return problems;
}
