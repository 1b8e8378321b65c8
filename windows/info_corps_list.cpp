/*
 * Runs the corps list window. Other code fills its eight entries through SetItem, and Paint draws
 * them, using the hover brush for the entry that MoveHoverFrame marks. The scroll bar writes
 * Game.listTop and asks the game to refill the rows. A click reads the corps at listRows[listTop +
 * entry], focuses its castle's province and closes the parent frame. hoverEntry is static, so the
 * framed entry carries over from one list to the next.
 */
#include "windows/info_corps_list.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/bitmap_resources.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/scroll_bar.h"
#include "ui/palette_places.h"
#include "windows/hover_frame.h"

namespace {

constexpr int HoverBrushResource = 3, GroundBrushResource = 4;

// Both bitmaps load once, on the first call, and are kept; any resource other than the hover brush
// gives the ground bitmap.
const TDib& Brush(int resource) {
  static const TDib hover = LoadBitmapResource(HoverBrushResource);
  static const TDib ground = LoadBitmapResource(GroundBrushResource);
  return resource == HoverBrushResource ? hover : ground;
}

}  // namespace

// -1: no entry is framed.
int32_t GunListClient::hoverEntry = -1;

GunListClient::GunListClient()
    : TWindow(nullptr), scrollBar(new TScrollBar(this, ScrollBarId, TRect(TPoint(648, 4), TSize(20, 381)), true)) {
  // Entries draw in black until SetItem sets their colour.
  for (GunListEntry& entry : entries) entry.colour = TColor::Black();
}

TColor GunListClient::EntryColour(int colourType) {
  switch (colourType) {
    case 2: return TColor(0x000080u);
    case 6: return TColor(0x008080u);
    case 7: return TColor(0x000000u);
    default: return TColor(0x808000u);
  }
}

void GunListClient::SetItem(int entry, int line, const char* text, int colourType) {
  // A length of LineBytes or more is refused, so the text and its terminating zero always fit the
  // 180 bytes.
  if (entry < 0 || entry >= EntryCount || line < 0 || line > 1 || std::strlen(text) >= LineBytes) {
    MessageBox(this, "Error : GundanListWindow::Item()", "", MB_OK);
    return;
  }
  std::strcpy(entries[entry].lines[line], text);
  // The colour belongs to the entry, not the line, so the latest SetItem call for either line sets
  // it.
  entries[entry].colour = EntryColour(colourType);
  // Before SetupWindow there is no window to invalidate, so the text is only stored.
  if (created) InvalidateRect(EntryRect(entry), false);
}

TRect GunListClient::EntryRect(int entry) {
  // Entries step by 48 pixels and are 45 tall: entry 0 spans y 4 to 49, entry 7 spans 340 to 385.
  // The 3-pixel gaps between entries give -1 in EntryAt.
  if (entry < 0) return TRect(4, 4, 644, 385);
  return TRect(4, 4 + 48 * entry, 644, 49 + 48 * entry);
}

int GunListClient::EntryAt(const TPoint& point) {
  for (int i = 0; i < EntryCount; ++i) {
    const TRect r = EntryRect(i);
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return i;
  }
  return -1;
}

void GunListClient::SetupWindow() {
  created = 1;
  scrollBar->SetLineMagnitude(1);
  // One page is all eight entries. scrollMax is read only here, so SetCount must run before the
  // window is created for the range to hold.
  scrollBar->SetPageMagnitude(EntryCount);
  scrollBar->SetPosition(0);
  scrollBar->SetRange(0, scrollMax);
}

bool GunListClient::EvEraseBkgnd(TDC& dc) {
  dc.FillRectPattern(GetClientRect(), Brush(GroundBrushResource));
  return true;
}

void GunListClient::Paint(TDC& dc, bool, const TRect&) {
  if (Game.font16) dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < EntryCount; ++i) {
    const TRect r = EntryRect(i);
    // The framed entry uses the hover pattern; every other entry uses the palette's pattern.
    dc.FillRectPattern(r, entries[i].framed ? Brush(HoverBrushResource) : PaletteBrush());
    dc.FrameRect(r, TColor::White());
    dc.SetTextColor(entries[i].colour);
    dc.TextOut(r.left + 4, r.top + 4, entries[i].lines[0]);
    dc.TextOut(r.left + 4, r.top + 24, entries[i].lines[1]);
  }
}

void GunListClient::EvMouseMove(unsigned modKeys, const TPoint& point) {
  TWindow::EvMouseMove(modKeys, point);
  // While any mouse button is held, the frame stays where it is.
  if (modKeys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) return;
  MoveHoverFrame(*this, entries, EntryCount, hoverEntry, EntryAt(point), EntryRect);
}

void GunListClient::EvLButtonUp(unsigned modKeys, const TPoint& point) {
  TWindow::EvLButtonUp(modKeys, point);
  const int entry = EntryAt(point);
  if (entry == -1) return;
  // Entry to list row: with listTop 10, entry 3 reads row 13. A row past ListRowCount gives
  // NoCorps, so nothing is focused, but the list still closes.
  const uint32_t index = Game.listTop + static_cast<uint32_t>(entry);
  const uint16_t corps = index < ListRowCount ? uint16_t{Game.listRows[index].id} : NoCorps;
  TGxMDIClient* game = FindGameObject(this);
  if (game && corps < CorpsCount) game->FocusProvince(FindCastleProvince(Corps[corps].castle));
  if (Parent()) Parent()->CloseWindow(0);
}

void GunListClient::EvVScroll(int, int, TScrollBar& bar) {
  // The top row follows the thumb, and the game fills the entries again from it.
  Game.listTop = static_cast<uint16_t>(bar.GetPosition());
  if (TGxMDIClient* game = FindGameObject(this)) game->RefillCorpsRows();
}

GunListPalette::GunListPalette(TWindow* parent, const char* title, GunListClient* client)
    : PaletteFrame(parent, title, client ? client : new GunListClient, GunListClient::Size, OpenFlag::CorpsList,
                   PaletteSlot::CorpsList, PalettePlace::CorpsList) {}
