// The rosters and unit lines the field battle's windows share.

#include <algorithm>
#include <cstring>

#include "gfx/palette.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "war/field/unit_label.h"
#include "war/window/field_view.h"

// DrawRosterCell indexes this by the unit's column, up to the reserve, and then by 7 to 9 for
// generalState 1, generalState 2 and zero spirit.
const char* const RosterColumnWords[10] = {"壱", "弐", "参", "四", "伍", "別", "予", "負", "死", "敗"};
const char* const RankWords[5] = {"当主", "世継", "家臣", "臣従", "独立"};
const char* const CasualtyWords[2] = {"負傷", "戦死"};

namespace {

constexpr int RosterCellWidth = 136;
constexpr int RosterCellHeight = 44;
constexpr int RosterColumns = 4;
constexpr int BarLeft = 8;
constexpr int BarRight = RosterCellWidth - 4;

TColor TypeColour(int type) {
  const PaletteEntry& e = FixedColours[type];
  return TColor(e.peRed, e.peGreen, e.peBlue);
}

constexpr TColor Red(255, 0, 0);

// The text, cut to the line's 159 bytes.
void CopyLine(char* line, const char* text) {
  // Keeps at most 159 bytes so the terminator fits the 160-byte line.
  const size_t n = std::min<size_t>(std::strlen(text), 159);
  std::memcpy(line, text, n);
  line[n] = '\0';
}

// A bar of the length in the cell's width, from its left edge.
void Bar(TDC& dc, int x, int y, int length, int type) {
  // The bar starts 8 px into the cell and is clipped 4 px from its right edge. 400 soldiers give
  // length 80 and end at x + 88; 700 give 140 and stop at x + 132. A length of zero or less draws
  // nothing.
  const int right = std::min(x + BarLeft + length, x + BarRight);
  if (length > 0) dc.FillRect(TRect(x + BarLeft, y, right, y + 3), TypeColour(type));
}

}  // namespace

// Checks in order: independent side or no general, house head, status 1, a corps flagged
// NewVassal, and otherwise RankWords[2].
const char* UnitRankWord(int side, int unit) {
  const BattleUnit& u = BattleWork.units[side][unit];
  if (IsIndependentSide(side) || u.general < 0) return RankWords[4];
  const GeneralRecord& g = Generals[u.general];
  if (Houses[BattleWork.sides[side].house].headGeneral == static_cast<uint16_t>(u.general)) return RankWords[0];
  if (g.status == 1) return RankWords[1];
  if (g.corps < CorpsCount && (Corps[g.corps].flags & CorpsFlag::NewVassal)) return RankWords[3];
  return RankWords[2];
}

void UnitWindowLines(int side, int unit, char lines[3][160]) {
  const BattleUnit& u = BattleWork.units[side][unit];
  // All three lines are blanked first, so a slot without a general leaves empty strings.
  for (int n = 0; n < 3; ++n) lines[n][0] = '\0';
  if (u.general < 0) return;
  char label[16];
  UnitLabel(side, unit, label);
  char text[FormatSjisCap];
  FormatSjis(text, "%s  %s", label, UnitRankWord(side, unit));
  CopyLine(lines[0], text);
  const GeneralRecord& g = Generals[u.general];
  // Ratings are shown in tenths, 850 as 85, while troop counts are stored in tens and shown times
  // ten.
  FormatSjis(text, "軍 %2d 知 %2d 戦 %3d", g.military / 10, g.intellect / 10, u.spirit);
  CopyLine(lines[1], text);
  FormatSjis(text, "兵士%4u  鉄炮%4u", u.soldiers * 10u, u.guns * 10u);
  CopyLine(lines[2], text);
}

void DrawRosterCell(TDC& dc, int x, int y, int side, int unit, RosterMarks marks) {
  const BattleUnit& u = BattleWork.units[side][unit];
  if (u.general < 0) return;
  int word = u.column <= UnitColumnReserve ? u.column : UnitColumnReserve;
  if (u.generalState == 1) word = 7;
  if (u.generalState == 2) word = 8;
  // Zero spirit is checked last, so it wins over both generalState words.
  if (u.spirit == 0) word = 9;
  // Red marks units that have acted, or, in the other mode, units not in reserve.
  const bool red = marks == RosterMarks::Acted ? u.acted != 0 : u.column != UnitColumnReserve;
  dc.SetTextColor(red ? Red : TColor::White());
  char label[16];
  UnitLabel(side, unit, label);
  char text[FormatSjisCap];
  FormatSjis(text, "%14s %2s", label, RosterColumnWords[word]);
  dc.TextOut(x + 4, y + 4, text);
  Bar(dc, x, y + 20, u.soldiers / 5, 4);
  Bar(dc, x, y + 26, u.guns / 5, 5);
  // The current-spirit bar is drawn over the maximum-spirit bar on the same row, so the part past
  // current spirit shows in the other colour.
  Bar(dc, x, y + 32, u.maxSpirit / 3, 2);
  Bar(dc, x, y + 32, u.spirit / 3, 6);
}

void DrawForceRoster(TDC& dc, int cx, int cy, int side, RosterMarks marks) {
  const int left = cx * 8;
  const int top = cy * 4;
  char text[FormatSjisCap];
  FormatSjis(text, "%8s 武将一覧", BattleWork.sides[side].name);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor::White());
  dc.TextOut(left + 8, top + 8, text);
  for (int n = 0; n < BattleUnitsPerSide; ++n) {
    // Four cells per row: unit 6 goes to column 2, row 1, at left + 280 and top + 72.
    const int x = left + 8 + RosterCellWidth * (n % RosterColumns);
    const int y = top + 28 + RosterCellHeight * (n / RosterColumns);
    DrawRosterCell(dc, x, y, side, n, marks);
  }
}

void DrawUnitInfo(TDC& dc, int side, int unit, int cx, int cy) {
  if (BattleWork.units[side][unit].general < 0) return;
  char lines[3][160] = {};
  UnitWindowLines(side, unit, lines);
  const int x = cx * 8;
  const int y = cy * 4;
  // The box is one pixel larger than a cell in each direction.
  dc.FillRect(TRect(x, y, x + RosterCellWidth + 1, y + RosterCellHeight + 1), TColor(0x800000u));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor(255, 255, 0));
  for (int i = 0; i < 3; ++i) dc.TextOut(x + 4, y + 4 + 13 * i, lines[i]);
}
