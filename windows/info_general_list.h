#pragma once
// The general list "武将一覧" of the 武将情報 command: fifteen rows over GameState.listRows, a scroll
// bar and fourteen column buttons that sort the list by their column or, pressed again, reverse
// it. A click on a row shows the general's profile, focuses his province and closes the list.

#include <cstdint>

#include "platform/geometry.h"
#include "platform/window.h"
#include "strategy/commands/command_lists.h"
#include "ui/palette_frame.h"

class TButton;
class TScrollBar;

struct BListRow {
  char text[160];
  uint8_t framed;
};

class BListClient : public TWindow {
 public:
  static constexpr int RowCount = CommandWindows::GeneralInfoRows;
  static constexpr int TextBytes = 160;
  static constexpr int ScrollBarId = 100;
  static constexpr int FirstColumnId = 101, ColumnCount = 14;
  static constexpr TSize Size{640, 413};

  BListClient();
  // Copies the text into a row; a row past 14 or a text of TextBytes or more is refused with an
  // error box.
  void SetItem(int row, const char* text);
  void SetCount(int count) { scrollMax = count > 1 ? count - 1 : 0; }
  // The row whose rectangle holds the client point, -1 for none.
  static int RowAt(const TPoint& point);
  static TRect RowRect(int row);
  // The rows written again from the list's top, in reverse order when asked.
  void Redraw(bool reversed);
  // A column button: sorts by its key, or reverses the list shown when the key is already in use.
  void PressColumn(int id);
  // The general in a visible row, NoGeneral past the list's end.
  uint16_t GeneralInRow(int row) const;

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvEraseBkgnd(TDC& dc) override;
  bool EvCommand(int id) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvMouseMove(unsigned modKeys, const TPoint& point) override;
  void EvVScroll(int scrollCode, int thumbPos, TScrollBar& bar) override;

  BListRow rows[RowCount] = {};
  uint8_t created = 0;
  int32_t scrollMax = 0;
  TScrollBar* scrollBar;
  TButton* columns[ColumnCount];

  // The framed row, shared by every general list and kept from one to the next.
  static int32_t hoverRow;
};

class BListPalette : public PaletteFrame {
 public:
  // Builds a BListClient when no client is given.
  BListPalette(TWindow* parent, const char* title, BListClient* client = nullptr);
  BListClient& Client() const { return *static_cast<BListClient*>(GetClientWindow()); }
};
