/*
 * Runs the general list window. Its fifteen rows are filled through SetItem by the game's
 * FormatGeneralInfoRow, which Redraw calls with the general count and the reversed flag. The
 * game's generalListSort holds the sort key together with a Reversed bit. Column buttons reach
 * PressColumn through EvCommand, which sorts with SortGeneralRows or flips that bit.
 * GeneralRowEntry maps a visible row back to its listRows entry in the same direction. SetCount
 * stores the count less one, so scrollMax + 1 gives the count back wherever it is needed.
 */
#include "windows/info_general_list.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/bitmap_resources.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/scroll_bar.h"
#include "strategy/commands/information_commands.h"
#include "ui/palette_places.h"
#include "windows/hover_frame.h"

namespace {

constexpr int HoverBrushResource = 3, GroundBrushResource = 4;

// Both bitmaps load once, on the first call; any resource other than the hover brush gives the
// ground bitmap.
const TDib& Brush(int resource) {
  static const TDib hover = LoadBitmapResource(HoverBrushResource);
  static const TDib ground = LoadBitmapResource(GroundBrushResource);
  return resource == HoverBrushResource ? hover : ground;
}

// How a column button's label is set: on one line in the buttons' own font, on as many lines as its
// width needs, or so in the 16-pixel font (two of its characters are wider than the narrowest
// buttons, so there they stand one above the other).
enum class Label { Plain, MultiLine, MultiLineFont16 };

// x and width place the column's button; key is the sort that a press asks for.
struct Column {
  const char* label;
  int x;
  int width;
  uint8_t key;
  Label style;
};
// 番号 has no sort key, so pressing it does nothing; the five 24-pixel columns set their labels in
// the 16-pixel font.
constexpr Column Columns[BListClient::ColumnCount] = {
    {"番号", 8, 32, GeneralSort::None, Label::MultiLine},
    {"武将名", 48, 112, GeneralSort::Name, Label::Plain},
    {"年齢", 164, 24, GeneralSort::Age, Label::MultiLineFont16},
    {"忠誠", 188, 24, GeneralSort::Loyalty, Label::MultiLineFont16},
    {"軍事", 212, 24, GeneralSort::Military, Label::MultiLineFont16},
    {"知謀", 236, 24, GeneralSort::Intellect, Label::MultiLineFont16},
    {"政治", 260, 24, GeneralSort::Politics, Label::MultiLineFont16},
    {"俸禄", 288, 32, GeneralSort::Stipend, Label::Plain},
    {"兵士", 328, 32, GeneralSort::Soldiers, Label::Plain},
    {"鉄炮", 368, 32, GeneralSort::Guns, Label::MultiLine},
    {"国", 408, 48, GeneralSort::Province, Label::Plain},
    {"城", 464, 48, GeneralSort::Castle, Label::Plain},
    {"軍団", 520, 48, GeneralSort::LeadersFirst, Label::Plain},
    {"身上", 576, 32, GeneralSort::Standing, Label::MultiLine},
};

}  // namespace

// -1: no row is framed.
int32_t BListClient::hoverRow = -1;

BListClient::BListClient()
    : TWindow(nullptr), scrollBar(new TScrollBar(this, ScrollBarId, TRect(TPoint(616, 52), TSize(20, 357)), true)) {
  for (int i = 0; i < ColumnCount; ++i) {
    // Button ids run from FirstColumnId in column order, so PressColumn gets the column back from
    // id minus FirstColumnId. Every button is 44 pixels tall at y 4, above the rows, which start
    // at 52.
    columns[i] = new TButton(this, FirstColumnId + i, Columns[i].label,
                             TRect(TPoint(Columns[i].x, 4), TSize(Columns[i].width, 44)));
    columns[i]->SetMultiLine(Columns[i].style != Label::Plain);
  }
}

void BListClient::SetItem(int row, const char* text) {
  if (row < 0 || row >= RowCount || std::strlen(text) >= TextBytes) {
    MessageBox(this, "Error : BListClient::SetItem()", "", MB_OK);
    return;
  }
  std::strcpy(rows[row].text, text);
  if (created) InvalidateRect(RowRect(row), false);
}

// Rows step by 24 pixels and are 21 tall: row 0 spans y 52 to 73, and row 14 spans 388 to 409,
// where the scroll bar ends.
TRect BListClient::RowRect(int row) { return TRect(4, 52 + 24 * row, 612, 73 + 24 * row); }

int BListClient::RowAt(const TPoint& point) {
  for (int i = 0; i < RowCount; ++i) {
    const TRect r = RowRect(i);
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return i;
  }
  return -1;
}

void BListClient::Redraw(bool reversed) {
  // The count passed is scrollMax + 1: SetCount(40) stores 39, and 40 is passed here; a count of 0
  // or 1 passes 1.
  if (TGxMDIClient* game = FindGameObject(this))
    game->FormatGeneralInfoRow(scrollMax + 1, reversed ? GeneralSort::Reversed : 0);
}

uint16_t BListClient::GeneralInRow(int row) const {
  const TGxMDIClient* game = FindGameObject(const_cast<BListClient*>(this));
  // Without a game object the rows are read in the forward direction.
  const bool reversed = game && (game->generalListSort & GeneralSort::Reversed);
  const int entry = GeneralRowEntry(row, scrollMax + 1, reversed);
  // A negative entry means the row lies past the list's end.
  return entry < 0 ? NoGeneral : uint16_t{Game.listRows[entry].id};
}

void BListClient::PressColumn(int id) {
  TGxMDIClient* game = FindGameObject(this);
  if (!game || id < FirstColumnId || id >= FirstColumnId + ColumnCount) return;
  // Column from id: id 103 is the third column, 年齢, which sorts by Age.
  const uint8_t key = Columns[id - FirstColumnId].key;
  if (key == GeneralSort::None) return;
  uint8_t& sort = game->generalListSort;
  // A new key sorts the rows and clears Reversed. Pressing the same key again only flips Reversed
  // and leaves the rows unsorted: Age, then Age with Reversed, then Age again.
  if ((sort & GeneralSort::KeyMask) != key) {
    SortGeneralRows(key, scrollMax + 1);
    sort = key;
  } else {
    sort = (sort & GeneralSort::Reversed) ? key : static_cast<uint8_t>(key | GeneralSort::Reversed);
  }
  Redraw(sort & GeneralSort::Reversed);
}

void BListClient::SetupWindow() {
  created = 1;
  // Only the MultiLineFont16 columns take the 16-pixel font, and only when that font exists.
  if (Game.font16)
    for (int i = 0; i < ColumnCount; ++i)
      if (Columns[i].style == Label::MultiLineFont16) columns[i]->SetFont(*Game.font16);
  scrollBar->SetLineMagnitude(1);
  scrollBar->SetPageMagnitude(RowCount);
  scrollBar->SetPosition(0);
  // The range runs from 0 to count - 1, with one page of fifteen rows; SetCount must run before
  // the window is created.
  scrollBar->SetRange(0, scrollMax);
}

bool BListClient::EvEraseBkgnd(TDC& dc) {
  dc.FillRectPattern(GetClientRect(), Brush(GroundBrushResource));
  return true;
}

void BListClient::Paint(TDC& dc, bool, const TRect&) {
  if (Game.font16) dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor::Black());
  for (int i = 0; i < RowCount; ++i) {
    const TRect r = RowRect(i);
    dc.FillRectPattern(r, rows[i].framed ? Brush(HoverBrushResource) : PaletteBrush());
    dc.FrameRect(r, TColor::Black());
    dc.TextOut(r.left + 4, r.top + 2, rows[i].text);
  }
}

bool BListClient::EvCommand(int id) {
  // Ids outside the column buttons go to the base class.
  if (id < FirstColumnId || id >= FirstColumnId + ColumnCount) return TWindow::EvCommand(id);
  PressColumn(id);
  return true;
}

void BListClient::EvMouseMove(unsigned modKeys, const TPoint& point) {
  TWindow::EvMouseMove(modKeys, point);
  if (modKeys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) return;
  MoveHoverFrame(*this, rows, RowCount, hoverRow, RowAt(point), RowRect);
}

// A row past the list's end (the dashes) does nothing; a general's row shows him and ends the list.
void BListClient::EvLButtonUp(unsigned modKeys, const TPoint& point) {
  TWindow::EvLButtonUp(modKeys, point);
  const int row = RowAt(point);
  if (row == -1) return;
  const uint16_t general = GeneralInRow(row);
  // A row with no general leaves the list open.
  if (general >= GeneralCount) return;
  TGxMDIClient* game = FindGameObject(this);
  if (!game) return;
  // The profile comes first. The province is focused only for a general in a corps; the list
  // closes either way.
  game->ShowGeneralProfile(general);
  const uint16_t corps = Generals[general].corps;
  if (corps < CorpsCount) game->FocusProvince(FindCastleProvince(Corps[corps].castle));
  if (Parent()) Parent()->CloseWindow(0);
}

void BListClient::EvVScroll(int, int, TScrollBar& bar) {
  // The new top row is drawn in the direction that is currently in use.
  Game.listTop = static_cast<uint16_t>(bar.GetPosition());
  const TGxMDIClient* game = FindGameObject(this);
  Redraw(game && (game->generalListSort & GeneralSort::Reversed));
}

BListPalette::BListPalette(TWindow* parent, const char* title, BListClient* client)
    : PaletteFrame(parent, title, client ? client : new BListClient, BListClient::Size, OpenFlag::GeneralList,
                   PaletteSlot::GeneralList, PalettePlace::GeneralList) {}
