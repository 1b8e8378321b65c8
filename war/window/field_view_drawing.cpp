// What the field view draws: the units on the field surface, the column strips with their label
// lines, and the centre panel of a strike.

#include <algorithm>
#include <cstring>

#include "gfx/field_dib.h"
#include "gfx/palette.h"
#include "gfx/picture_needs.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/format_sjis.h"
#include "war/field/unit_label.h"
#include "war/window/battle_window.h"
#include "war/window/field_view.h"

namespace {

constexpr int StripWidth = 128;
constexpr int StripHeight = 44;
constexpr int BottomStripTop = 356;
constexpr uint32_t WhiteText = 0x00FFFFFF;
constexpr uint32_t DimmedText = 0x00808080;
constexpr uint8_t FogEffect = 2;
constexpr uint8_t EnemyDetached = SideOneBit | DetachedUnit;
constexpr int PanelPictureRows = 128;
constexpr int BackdropTop = 46;
// A plain of 640 x 310 in the 64 colours of the picture band.
constexpr PictureNeeds BackdropNeeds = Covering(640, 310, PictureBandSize);

// The inset panels and bars of side 0 in its blue tone, of side 1 in its red one.
int SideTone(uint8_t side) { return side == 1 ? 10 : 8; }

TRect StripRect(uint8_t side, int column) {
  return TRect(TPoint(column * StripWidth, side == 1 ? 0 : BottomStripTop), TSize(StripWidth, StripHeight));
}

bool IsSideOne(uint8_t cell) { return (cell & SideOneBit) != 0; }

// A side-1 unit in fog is seen only from a side-0 formation unit in the cell below it or diagonally
// below it.
bool SeenThroughFog(const FieldGrid& grid, int lane, int row) {
  if (row + 1 >= FieldRows) return false;
  for (int l = lane - 1; l <= lane + 1; ++l) {
    if (l < 1 || l > 5) continue;
    const uint8_t below = grid[l][row + 1];
    if (below != NoUnit && !IsSideOne(below)) return true;
  }
  return false;
}

// The cell byte drawn for a grid cell: NoUnit where nothing is seen.
uint8_t DrawnCell(const FieldGrid& grid, int lane, int row) {
  const uint8_t cell = grid[lane][row];
  if (cell == NoUnit || !IsSideOne(cell)) return cell;
  if (BattleWork.weatherEffect == FogEffect) return SeenThroughFog(grid, lane, row) ? cell : NoUnit;
  return cell == EnemyDetached ? NoUnit : cell;
}

// A bar of the strip, 9 pixels in from its left edge and kept inside it.
void StripBar(FieldDib& field, const TRect& strip, int y, int length, int type) {
  if (length <= 0) return;
  const int right = std::min(strip.left + 9 + length, strip.right - 4) - 1;
  field.FillBox(strip.left + 9, strip.top + y, right, strip.top + y + 3, type);
}

void PanelText(TDC& dc, int x, int y, const char* format, int value) {
  char text[FormatSjisCap];
  FormatSjis(text, format, value);
  dc.TextOut(x, y, text);
}

}  // namespace

void BattleClient::LoadBackdrop() {
  static constexpr const char* Files[4] = {".\\FIELD\\HARE.BMP", ".\\FIELD\\AME.BMP", ".\\FIELD\\KIRI.BMP",
                                           ".\\FIELD\\YUKI.BMP"};
  const TDib backdrop = Command().ReadPicture(Files[BattleWork.weatherEffect & 3], BackdropNeeds);
  PaletteEntry band[PictureBandSize];
  for (int i = 0; i < PictureBandSize; ++i) {
    const RgbQuad c = i < backdrop.NumColors() ? backdrop.Color(i) : RgbQuad{};
    band[i] = {c.red, c.green, c.blue, PC_NOCOLLAPSE};
  }
  ::Game.palette->SetPaletteEntries(PictureBandStart, PictureBandSize, band);
  BitMap::CopyPaletteColours(Field(), PictureBandStart, *::Game.palette, PictureBandStart, PictureBandSize);
  Field().BlitFrom(0, BackdropTop, backdrop, 0, 0, 0, 0, PictureBandStart);
  Invalidate(false);
}

void BattleClient::DrawUnitAt(int lane, int row, uint8_t cell) {
  InvalidateRect(Field().DrawUnit(lane, row, cell), false);
}

void BattleClient::EraseUnitAt(int lane, int row, uint8_t cell) {
  InvalidateRect(Field().EraseUnit(lane, row, cell), false);
}

void BattleClient::SetMessageLine(int n, const char* text, uint32_t colour) {
  if (n < 0 || n >= LabelLines || std::strlen(text) >= LabelBytes) return;
  std::strcpy(labels[n].text, text);
  labels[n].colour = colour;
}

void BattleClient::ShowCentrePanel(int16_t kind) {
  panelShown = kind != -1;
  panelKind = kind;
  InvalidateRect(TRect(144, 60, 496, 340), false);
}

void BattleClient::SetCentrePanelUnits(uint16_t unit0, uint16_t unit1) {
  panelUnit0 = unit0;
  panelUnit1 = unit1;
  InvalidateRect(TRect(144, 60, 496, 340), false);
}

void BattleClient::ShowStrikeUnits(uint8_t side, uint8_t column, uint8_t enemySide, uint8_t enemyColumn) {
  const uint8_t own = BattleWork.columns[side][column].unit;
  const uint8_t enemy = BattleWork.columns[enemySide][enemyColumn].unit;
  SetCentrePanelUnits(side == 0 ? own : enemy, side == 0 ? enemy : own);
}

void BattleClient::ShowStrikePanel(uint8_t side, uint8_t column, uint8_t enemySide, uint8_t enemyColumn, uint8_t type) {
  ShowStrikeUnits(side, column, enemySide, enemyColumn);
  ShowCentrePanel(type);
}

void BattleClient::HideStrikePanel() { ShowCentrePanel(-1); }

void BattleClient::DrawColumn(uint8_t side, int column) {
  if (BattleWork.viewMode == ViewNoHumanSide || column < 0 || column >= BattleDetachedColumn) return;
  const TRect strip = StripRect(side, column);
  const int line = side == 1 ? column : 5 + column;
  const int cx = strip.left / 8, cy = strip.top / 4, cw = StripWidth / 8, ch = StripHeight / 4;
  const uint8_t u = BattleWork.columns[side][column].unit;
  if (u == BattleEmptyCell) {
    Field().FillCells(cx, cy, cw, ch, SideTone(side));
    SetMessageLine(line, "", WhiteText);
  } else {
    const BattleUnit& unit = BattleWork.units[side][u];
    Field().DrawInsetPanel(cx, cy, cw, ch, SideTone(side));
    char label[16];
    UnitLabel(side, u, label);
    SetMessageLine(line, label, unit.acted ? DimmedText : WhiteText);
    StripBar(Field(), strip, 19, unit.soldiers / 5, 4);
    StripBar(Field(), strip, 25, unit.guns / 5, 5);
    StripBar(Field(), strip, 31, unit.maxSpirit / 3, 2);
    StripBar(Field(), strip, 31, unit.spirit / 3, 6);
  }
  InvalidateRect(strip, false);
}

void BattleClient::RedrawField(int force) {
  if (BattleWork.viewMode == ViewNoHumanSide) return;
  if (!force && std::memcmp(BattleWork.grid, BattleWork.shownGrid, sizeof BattleWork.grid) == 0) return;
  FieldGrid before, after;
  for (int l = 0; l < FieldColumns; ++l) {
    for (int r = 0; r < FieldRows; ++r) {
      before[l][r] = DrawnCell(BattleWork.shownGrid, l, r);
      after[l][r] = DrawnCell(BattleWork.grid, l, r);
    }
  }
  // Every unit comes off in the reverse of the drawing order, so each saved background goes back
  // under the nearer units drawn over it; then all are drawn again, far rows first. Only the
  // sprites that changed need painting: the others come back as they were.
  for (int r = FieldRows - 1; r >= 0; --r) {
    for (int l = FieldColumns - 1; l >= 0; --l) {
      if (before[l][r] == NoUnit) continue;
      const TRect rect = Field().EraseUnit(l, r, before[l][r]);
      if (force || before[l][r] != after[l][r]) InvalidateRect(rect, false);
    }
  }
  for (int r = 0; r < FieldRows; ++r) {
    for (int l = 0; l < FieldColumns; ++l) {
      if (after[l][r] == NoUnit) continue;
      const TRect rect = Field().DrawUnit(l, r, after[l][r]);
      if (force || before[l][r] != after[l][r]) InvalidateRect(rect, false);
    }
  }
  std::memcpy(BattleWork.shownGrid, BattleWork.grid, sizeof BattleWork.grid);
}

void BattleClient::PaintFieldView(TDC& dc) {
  dc.SelectFont(*::Game.font12);
  for (int i = 0; i < LabelLines; ++i) {
    dc.SetTextColor(TColor(labels[i].colour));
    dc.TextOut((i % 5) * StripWidth + 8, (i / 5) * BottomStripTop + 4, labels[i].text);
  }
  dc.SelectFont(*::Game.font16);
  if (panelShown) DrawUnitPanels(dc);
}

void BattleClient::DrawUnitPanels(TDC& dc) {
  dc.FillRect(TRect(144, 60, 496, 340), TColor(128, 128, 128));
  dc.FrameRect(TRect(145, 61, 496, 340), TColor::Black());
  dc.FrameRect(TRect(144, 60, 495, 339), TColor::White());
  // Kinds 0 attack, 1 charge, 2 guns: their pictures start 0, 260 and 130 rows from the bottom.
  static constexpr int BottomRows[3] = {0, 260, 130};
  const int kind = panelKind >= 0 && panelKind <= 2 ? panelKind : 0;
  const int top = panelPicture->Height() - PanelPictureRows - BottomRows[kind];
  dc.DrawDib(160, 76, *panelPicture, TRect(TPoint(0, top), TSize(320, PanelPictureRows)));

  dc.SetTextColor(TColor::White());
  struct Party {
    uint8_t side;
    uint16_t unit;
    int y;
    TColor bar;
  };
  const Party parties[2] = {{1, panelUnit1, 212, TColor(255, 0, 0)}, {0, panelUnit0, 276, TColor(0, 0, 255)}};
  for (const Party& p : parties) {
    const BattleUnit& unit = BattleWork.units[p.side][p.unit % BattleUnitsPerSide];
    char label[16];
    UnitLabel(p.side, p.unit % BattleUnitsPerSide, label);
    dc.TextOut(152, p.y, label);
    PanelText(dc, 152, p.y + 20, "兵士 %4d", unit.soldiers * 10);
    dc.FillRect(TRect(231, p.y + 19, 482, p.y + 36), TColor::Black());
    dc.FillRect(TRect(232, p.y + 20, 232 + unit.soldiers / 2, p.y + 35), p.bar);
    PanelText(dc, 152, p.y + 40, "戦意 %4d", unit.spirit);
    dc.FillRect(TRect(231, p.y + 39, 482, p.y + 56), TColor::Black());
    if (unit.spirit > 0) dc.FillRect(TRect(232, p.y + 40, 232 + unit.spirit, p.y + 55), p.bar);
  }
}
