#pragma once
// The corps list "軍団一覧" of the 軍団情報 command: eight entries of two lines over
// GameState.listRows, a scroll bar, a frame under the pointer, and a click that focuses the
// province where the corps stands and closes the list.

#include <cstdint>

#include "platform/geometry.h"
#include "platform/window.h"
#include "strategy/commands/command_lists.h"
#include "ui/palette_frame.h"

class TScrollBar;

struct GunListEntry {
  char lines[2][180];
  TColor colour;
  uint8_t framed;
};

class GunListClient : public TWindow {
 public:
  static constexpr int EntryCount = CommandWindows::CorpsInfoEntries;
  static constexpr int LineBytes = 180;
  static constexpr int ScrollBarId = 100;
  static constexpr TSize Size{672, 389};

  GunListClient();
  // Copies the text and the colour type's colour into an entry; an entry past 7, a line past 1 or
  // a text of LineBytes or more is refused with an error box.
  void SetItem(int entry, int line, const char* text, int colourType);
  // The list scrolls no further than its last corps in the last entry, so a page of entries is
  // never left empty under it.
  void SetCount(int count) { scrollMax = count > EntryCount ? count - EntryCount : 0; }
  // The entry whose rectangle holds the client point, -1 for none.
  static int EntryAt(const TPoint& point);
  // Entry i's rectangle; below 0 the whole area of the entries.
  static TRect EntryRect(int entry);
  // The colour of a colour type: 2 dark red, 6 olive, 7 black, any other teal.
  static TColor EntryColour(int colourType);

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvMouseMove(unsigned modKeys, const TPoint& point) override;
  void EvVScroll(int scrollCode, int thumbPos, TScrollBar& bar) override;

  GunListEntry entries[EntryCount] = {};
  uint8_t created = 0;
  TScrollBar* scrollBar;
  int32_t scrollMax = 0;  // the last top entry

  // The framed entry, shared by every corps list and kept from one to the next.
  static int32_t hoverEntry;
};

class GunListPalette : public PaletteFrame {
 public:
  // Builds a GunListClient when no client is given.
  GunListPalette(TWindow* parent, const char* title, GunListClient* client = nullptr);
  GunListClient& Client() const { return *static_cast<GunListClient*>(GetClientWindow()); }
};
