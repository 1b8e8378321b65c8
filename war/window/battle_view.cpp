// The battle window as the player sees it: painting the field surface with the field view's texts
// or the siege view's panels, the clicks of both views, and showing and hiding the frame.
#include <cstring>

#include "app/gx_mdi_client.h"
#include "gfx/field_dib.h"
#include "model/battle_work.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "war/siege/siege_groups.h"
#include "war/window/battle_window.h"

namespace {

// The two values of displayMode. Paint and the left click test only for FieldView, so any other
// value is handled as the siege view.
constexpr int32_t FieldView = 0;
constexpr int32_t SiegeView = 1;
constexpr int PickColourType = 4;

const TColor White = TColor::White();
// Marks a corps leader whose spirit has reached 0, and any general who has been killed.
const TColor Red(255, 0, 0);

// Text whose display form may be 2 bytes longer than its stored form: formatted, then given its
// display form in the same roomy buffer, so no record is ever written.
struct ShownName {
  char text[80];
  // Returns its own buffer, so each call overwrites the text the previous call returned.
  // DrawCorpsPanel therefore draws each result before formatting the next.
  const char* Format(const char* format, const char* name, int value) {
    FormatSjis(text, format, name, value);
    FormatFamilyName(text);
    return text;
  }
};

}  // namespace

// The field surface is painted first, clipped to the rect, and the texts are drawn transparently
// over it. Field() makes the surface on first use. The siege parts switch to font12 and then back
// to font16, which the drawing after them expects.
void BattleClient::Paint(TDC& dc, bool erase, const TRect& rect) {
  TWindow::Paint(dc, erase, rect);
  dc.SelectFont(*::Game.font16);
  dc.SetBkMode(TRANSPARENT);
  Field().PaintRect(dc, rect);
  if (displayMode == FieldView) {
    PaintFieldView(dc);
    return;
  }
  DrawCorpsPanels(dc);
  DrawHeader(dc);
  DrawCaptions(dc);
}

void BattleClient::DrawHeader(TDC& dc) {
  char text[128];
  dc.SetTextColor(White);
  dc.SelectFont(*::Game.font12);
  // The defender's name goes left of 対 and the attacker's right, each padded to 10.
  FormatSjis(text, "%10s 対 %10s", BattleWork.sides[DefenderSide()].name, BattleWork.sides[AttackerSide()].name);
  dc.TextOut(16, 16, text);
  dc.SelectFont(*::Game.font16);
  const CastleRecord& castle = BattleCastle();
  FormatSjis(text, "%6s国  %6s城", NameText(Provinces[BattleWork.province].name).text, NameText(castle.name).text);
  dc.TextOut(16, 40, text);
  FormatSjis(text, "Ｌｖ  %2d 地形  +%2d", castle.level, castle.terrain);
  dc.TextOut(16, 64, text);
  FormatSjis(text, "兵糧 %3d 城下町%3d", castle.provisions, castle.town);
  dc.TextOut(16, 84, text);
}

// The defenders' panels start at x 184 with base 2 (first line at y 16). The attackers' start at x
// 16 with base 60 (y 248). Each group sits 152 pixels right of the last, so attacker group 1 is at
// x 168.
void BattleClient::DrawCorpsPanels(TDC& dc) {
  for (int g = 0; g < BattleGroupCount; ++g) DrawCorpsPanel(dc, 184 + 152 * g, 2, DefenderSide(), g);
  for (int g = 0; g < BattleGroupCount; ++g) DrawCorpsPanel(dc, 16 + 152 * g, 60, AttackerSide(), g);
}

// Lines are placed in 4-pixel rows from base: the name at base + 2, spirit at base + 7, ratings at
// base + 12, then members 5 rows apart from base + 17. For example, attacker member 1 is at (60 +
// 22) x 4 = 328. A group whose leader has no general draws nothing.
void BattleClient::DrawCorpsPanel(TDC& dc, int x, int base, uint8_t side, int group) {
  const BattleUnit& leader = GroupLeader(side, group);
  if (!HasGeneral(leader)) return;
  ShownName shown;
  char text[64];
  dc.SetTextColor(leader.spirit == 0 ? Red : White);
  dc.SelectFont(*::Game.font12);
  FormatSjis(text, "%12s 軍団", NameText(GeneralOf(leader).name).text);
  FormatFamilyName(text);  // text has room for the 2 bytes more
  dc.TextOut(x, (base + 2) * 4, text);
  dc.SelectFont(*::Game.font16);
  FormatSjis(text, "戦意 %3d", leader.spirit);
  dc.TextOut(x, (base + 7) * 4, text);
  const uint16_t corps = GeneralOf(leader).corps;
  FormatSjis(text, "軍事 %2d   知謀 %2d", CorpsMilitaryRating(corps), CorpsIntellectRating(corps));
  dc.TextOut(x, (base + 12) * 4, text);
  dc.SelectFont(*::Game.font12);
  for (int i = 0; i < BattleGroupMembers; ++i) {
    const BattleUnit& unit = Unit(side, group * BattleGroupMembers + i);
    if (!HasGeneral(unit)) continue;
    dc.SetTextColor(unit.generalState == GeneralKilled ? Red : White);
    // Soldiers are shown ten times their stored count.
    dc.TextOut(x, (base + 5 * i + 17) * 4,
               shown.Format("%12s %4d", NameText(GeneralOf(unit).name).text, unit.soldiers * 10));
  }
  dc.SelectFont(*::Game.font16);
}

void BattleClient::DrawCaptions(TDC& dc) {
  dc.SetTextColor(White);
  for (const Caption& caption : captions) dc.TextOut(caption.x, caption.y, caption.text);
}

void BattleClient::SetCaption(int n, int x, int y, const char* text) {
  // An n outside 0-1 changes nothing. The position moves even when the text is too long, so the
  // old text shows at the new place.
  if (n < 0 || n > 1) return;
  captions[n].x = x;
  captions[n].y = y;
  if (std::strlen(text) < CaptionBytes) std::strcpy(captions[n].text, text);
}

void BattleClient::EvLButtonUp(unsigned modKeys, const TPoint& point) {
  TWindow::EvLButtonUp(modKeys, point);
  // With left clicks off, the base handler still runs but nothing is picked.
  if (!leftClickOn) return;
  if (displayMode == FieldView) {
    FieldLeftClick(point);
  } else {
    SiegeLeftClick(point);
  }
}

void BattleClient::EvRButtonUp(unsigned modKeys, const TPoint& point) {
  TWindow::EvRButtonUp(modKeys, point);
  // Right clicks count only in the field view.
  if (rightClickOn && displayMode == FieldView) FieldRightClick();
}

void BattleClient::SiegeLeftClick(const TPoint& point) {
  // Each later click is ignored until the siege step clears pickedCorps.
  if (pickedCorps != -1) return;
  const int cx = point.x / 8;
  const int cy = point.y / 4;
  // The click is turned into 8 x 4 cells and kept only inside the attackers' panel band, 19 cells
  // (152 pixels) per group. For example, (200, 300) gives cell (25, 75), so group 1.
  if (cx < 1 || cx > 57 || cy < 60 || cy > 97) return;
  const int group = (cx - 1) / 19;
  BattleUnit& leader = GroupLeader(0, group);
  // Setting acted lets each group be picked once. Its box is filled, for group 1 from x 161 to
  // 309, and a slightly larger rectangle is invalidated without erasing so the next Paint shows
  // the mark.
  if (leader.acted != 0) return;
  leader.acted = 1;
  Field().FillBox(152 * group + 9, 241, 152 * group + 157, 389, PickColourType);
  pickedCorps = group;
  InvalidateRect(TRect(152 * group + 8, 240, 152 * group + 160, 392), false);
}

void BattleClient::ShowFrame() {
  TWindow* frame = TopWindow();
  // The frame is created hidden, so it is shown only when it is not yet visible.
  if (frame && !frame->IsWindowVisible()) frame->Show(true);
}

void BattleClient::ShrinkFrame() {
  TWindow* frame = TopWindow();
  if (!frame) return;
  const TRect at = frame->GetWindowRect();
  // Moves the frame to a zero-size rectangle at its own top-left, keeping its place.
  frame->MoveWindow(TRect(at.left, at.top, at.left, at.top));
}
