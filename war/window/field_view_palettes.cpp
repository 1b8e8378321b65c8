// The roster pick of one reserve unit, and both sides' forces.

#include <cstring>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "platform/dc.h"
#include "platform/format_sjis.h"
#include "war/window/field_view.h"

namespace {

constexpr TColor Gray(128, 128, 128);
constexpr uint8_t PlayerSide = 0;

}  // namespace

// Returns the first cell, in index order, whose rectangle holds the point, edges included. A point
// on the border shared by cells 0 and 1 therefore picks 0; the result is -1 when no cell holds the
// point.
int HitRosterCell(const TPoint& point, TRect (*cellRect)(int)) {
  for (int n = 0; n < BattleUnitsPerSide; ++n) {
    const TRect r = cellRect(n);
    if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) return n;
  }
  return -1;
}

// Centres a rectangle of the given size on the parent's window rectangle; with no parent, it
// centres on a default-constructed rectangle.
TRect CentredOn(const TWindow* parent, TSize size) {
  const TRect owner = parent ? parent->GetWindowRect() : TRect();
  return TRect(TPoint(owner.left + owner.Width() / 2 - size.cx / 2, owner.top + owner.Height() / 2 - size.cy / 2),
               size);
}

// ---- the roster pick

void RosterPickClient::EvLButtonUp(unsigned, const TPoint& point) {
  const int cell = HitRosterCell(point, cellRect_);
  if (cell < 0) return;
  // A pick takes two clicks. The first, on a cell holding a general, selects it; the second, on
  // any cell, confirms the selected unit, not the clicked one.
  if (selectedCell_ < 0) {
    if (BattleWork.units[PlayerSide][cell].general < 0) return;
    selectedCell_ = cell;
    Invalidate(false);
    return;
  }
  const int unit = selectedCell_;
  selectedCell_ = -1;
  ConfirmPick(unit);
}

// A right click drops the selection and repaints with erasing, so the info box over the roster
// disappears.
void RosterPickClient::EvRButtonUp(unsigned, const TPoint&) {
  selectedCell_ = -1;
  Invalidate(true);
}

void RosterPickClient::DrawPickedUnitInfo(TDC& dc) const {
  if (selectedCell_ < 0) return;
  const TRect cell = cellRect_(selectedCell_);
  // DrawUnitInfo multiplies these back by 8 and 4. Cell lefts (24 + 136k) and tops (48 + 44k)
  // divide evenly, e.g. cell 5 at (160, 92) gives 20 and 23, so the box lands exactly on the cell.
  DrawUnitInfo(dc, PlayerSide, selectedCell_, cell.left / 8, cell.top / 4);
}

SelBClient::SelBClient(TWindow* parent) : RosterPickClient(parent, &SelBClient::CellRect) {
  SetBkgndColor(Gray);
  UiChoice = -1;
}

void SelBClient::SetSlot(int slot) {
  // Out-of-range slots are ignored, so slot_ stays a valid index into RosterColumnWords for Paint.
  if (slot >= 0 && slot <= SwapSlot) slot_ = slot;
}

// Matches where DrawForceRoster(dc, 2, 5, ...) draws cell n: left 2*8 + 8 = 24, top 5*4 + 28 = 48,
// 136 by 44 per cell, four per row.
TRect SelBClient::CellRect(int n) {
  const int x = 24 + 136 * (n % 4);
  const int y = 48 + 44 * (n / 4);
  return TRect(x, y, x + 136, y + 44);
}

int SelBClient::HitTestCell(const TPoint& point) { return HitRosterCell(point, &SelBClient::CellRect); }

void SelBClient::Paint(TDC& dc, bool, const TRect&) {
  dc.FillRect(GetClientRect(), BkgndColor());
  dc.SelectFont(*Game.font12);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor::White());
  char text[FormatSjisCap];
  if (slot_ == BattleDetachedColumn) {
    std::strcpy(text, "誰を別動隊にするか選んで下さい");
  } else if (slot_ == SwapSlot) {
    std::strcpy(text, "交替する武将を選んでください");
  } else {
    FormatSjis(text, "誰を第%2s部隊にするか選んで下さい", RosterColumnWords[slot_]);
  }
  dc.TextOut(192, 4, text);
  DrawForceRoster(dc, 2, 5, PlayerSide, RosterMarks::Acted);
  DrawPickedUnitInfo(dc);
}

// Only a reserve unit that has not acted and still has spirit closes the window with IDOK and its
// index in UiChoice. Any other pick just repaints, with the selection already cleared.
void SelBClient::ConfirmPick(int u) {
  const BattleUnit& unit = BattleWork.units[PlayerSide][u];
  if (unit.column == UnitColumnReserve && unit.acted == 0 && unit.spirit > 0) {
    UiChoice = u;
    TopWindow()->CloseWindow(IDOK);
    return;
  }
  Invalidate(true);
}

SelBPalette::SelBPalette(TWindow* parent) : TFloatingFrame(parent, "", new SelBClient(nullptr), true) {
  SetClientSize(TSize(596 - 2 * BorderWidth, 250 - 2 * BorderWidth - TinyCaptionHeight));
}

void SelBPalette::SetupWindow() { MoveWindow(CentredOn(Parent(), TSize(596, 250))); }

// ---- both sides' forces

ForceClient::ForceClient(TWindow* parent) : TWindow(parent, "") { SetBkgndColor(Gray); }

void ForceClient::Paint(TDC& dc, bool, const TRect&) {
  dc.FillRect(GetClientRect(), BkgndColor());
  dc.SelectFont(*Game.font12);
  DrawForceRoster(dc, 2, 0, 1, RosterMarks::Acted);
  DrawForceRoster(dc, 2, 41, PlayerSide, RosterMarks::Acted);
}

ForcePalette::ForcePalette(TWindow* parent, const char* title)
    : TFloatingFrame(parent, title, new ForceClient(nullptr), true) {
  SetClientSize(TSize(596, 336));
}

void ForcePalette::SetupWindow() { MoveWindow(CentredOn(Parent(), WindowSizeFor(TSize(596, 336)))); }
