#include "tools/mkdata/board_tiles.h"

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/master_palette.h"

namespace {

// A cell: a dark edge, its ground, and an optional frame just inside the edge.
void Cell(Canvas& c, int left, int size, uint8_t ground, uint8_t frame) {
  c.Box(left, 0, size, size, Sumi);
  c.Box(left + 1, 1, size - 2, size - 2, ground);
  if (frame == ground) return;
  c.Box(left + 1, 1, size - 2, 2, frame);
  c.Box(left + 1, size - 3, size - 2, 2, frame);
  c.Box(left + 1, 1, 2, size - 2, frame);
  c.Box(left + size - 3, 1, 2, size - 2, frame);
}

// A unit on a cell: a block of soldiers (wide) or a small detachment (narrow), with a banner.
void Unit(Canvas& c, int left, bool narrow, uint8_t armour, uint8_t light) {
  const int width = narrow ? 12 : 20;
  const int x = left + (BoardTileSize - width) / 2;
  c.Box(x, 13, width, 12, armour);
  c.Box(x, 13, width, 2, light);
  for (int k = 2; k < width; k += 4) c.Box(x + k, 8, 1, 5, SpearShaft);
  c.Box(x + width - 3, 5, 1, 8, SpearShaft);
  c.Box(x + width - 2, 5, 4, 6, light);
}

// A gun's line of fire: a dotted arrow up the cell.
void FireLine(Canvas& c, int left, uint8_t ink) {
  for (int y = 8; y < 26; y += 4) c.Box(left + 15, y, 2, 2, ink);
  c.Box(left + 12, 9, 8, 1, ink);
  c.Box(left + 13, 8, 6, 1, ink);
}

}  // namespace

TDib DrawFormationTiles() {
  TDib dib(FormationTileSize * FormationTileCount, FormationTileSize);
  SetMasterColours(dib);
  Canvas c(dib);
  const int s = FormationTileSize;
  Cell(c, 0, s, GrassDark, GrassDark);
  Cell(c, s, s, GrassDark, GrassDark);
  c.Box(s + 4, 4, 8, 8, BlueArmourLight);
  c.Box(s + 5, 5, 6, 6, BlueArmour);
  Cell(c, 2 * s, s, Grass, Grass);
  Cell(c, 3 * s, s, GrassDark, GrassDark);
  c.Line(3 * s + 4, 4, 3 * s + 11, 11, PlasterShade);
  c.Line(3 * s + 11, 4, 3 * s + 4, 11, PlasterShade);
  return dib;
}

TDib DrawBoardTiles() {
  TDib dib(BoardTileSize * BoardTileCount, BoardTileSize);
  SetMasterColours(dib);
  Canvas c(dib);
  const int s = BoardTileSize;
  for (int kind = 0; kind < BoardTileCount; ++kind) {
    const int left = kind * s;
    switch (kind) {
      case 1:  // the acting unit; in the deployment, a position to fill
        Cell(c, left, s, GrassDark, Gold);
        Unit(c, left, false, BlueArmour, BlueArmourLight);
        break;
      case 2:  // the position being filled now
        Cell(c, left, s, FlameYellow, FlameOrange);
        Unit(c, left, false, BlueArmourDark, BlueArmour);
        break;
      case 3:  // an own unit; in the deployment, a column left empty
        Cell(c, left, s, GrassDark, GrassDark);
        Unit(c, left, false, BlueArmour, BlueArmourLight);
        break;
      case 4:  // a selectable enemy
        Cell(c, left, s, GrassDark, Banner);
        Unit(c, left, false, RedArmour, RedArmourLight);
        break;
      case 5:  // a hovered selectable enemy
        Cell(c, left, s, FlameYellow, FlameRed);
        Unit(c, left, false, RedArmour, RedArmourLight);
        break;
      case 6:  // an enemy
        Cell(c, left, s, GrassDark, GrassDark);
        Unit(c, left, false, RedArmourDark, RedArmour);
        break;
      case 7:  // the acting detached unit
        Cell(c, left, s, GrassDark, Gold);
        Unit(c, left, true, BlueArmour, BlueArmourLight);
        break;
      case 8:  // unused
        Cell(c, left, s, Sumi, Sumi);
        break;
      case 9:  // an own unit in lane 0
        Cell(c, left, s, GrassDark, GrassDark);
        Unit(c, left, true, BlueArmour, BlueArmourLight);
        break;
      case 10:  // ahead of a gunner whose lane hides an enemy
        Cell(c, left, s, Smoke, Banner);
        FireLine(c, left, FlameYellow);
        break;
      case 11:  // that cell hovered
        Cell(c, left, s, FlameYellow, FlameRed);
        FireLine(c, left, FlameRed);
        break;
      default:  // empty or hidden
        Cell(c, left, s, Grass, Grass);
        break;
    }
  }
  return dib;
}
