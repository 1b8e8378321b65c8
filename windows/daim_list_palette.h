#pragma once
// The grid of all 61 houses that the house commands pick from: one text cell per house id in four
// columns, the cell under the pointer highlighted, a left-button release on a cell handed to one
// hook (OnPick) that each command's grid overrides. Six level buttons below colour the houses of
// one daimyo level red; the diplomatic grids hide them.

#include <cstdint>

#include "platform/geometry.h"
#include "platform/window.h"
#include "ui/palette_frame.h"

class TButton;

struct DaimCell {
  char text[160];
  TColor colour;
  uint8_t highlighted;
};

class DaimListClient : public TWindow {
 public:
  static constexpr int CellCount = 61;
  static constexpr int TextBytes = 160;
  static constexpr int LevelCount = 6;
  static constexpr int FirstLevelButtonId = 100;
  static constexpr TSize Size{626, 360};

  DaimListClient();
  ~DaimListClient() override;

  // Copies the text and colour type (ListLineColour) into the cell and repaints it. A cell outside
  // 0..60 or a text of TextBytes or more changes nothing.
  void SetItem(int cell, const char* text, int colourType);
  // The level buttons are hidden when the window is made; set it before.
  void SetHideLevelButtons(bool hide) { hideLevelButtons = hide; }
  // The cell 0..60 under a client point (all four edges belong to it), -1 when none.
  static int CellAt(const TPoint& point);
  // As CellAt, but a cell without text is no cell: the pointer does not highlight it and a click on
  // it picks nothing.
  int CellWithTextAt(const TPoint& point) const;
  // Cell i's rectangle: column i mod 4, row i div 4; cell 60's above 60; the whole grid below 0.
  static TRect CellRect(int cell);
  // A level button (1..6): the houses of that level red; the same level again, the normal colours.
  void CmLevel(int level);

  // The house the player clicked; empty here.
  virtual void OnPick(int) {}

  // While the hook runs (its questions, waits and result grid), clicks pick nothing and the grid
  // does not close; the hook closes it through ClosePalette, once it has returned.
  bool InHook() const { return hookDepth > 0; }
  void ClosePalette() { closeRequested = true; }
  bool CanClose() override;

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  bool EvCommand(int id) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvMouseMove(unsigned modKeys, const TPoint& point) override;

  DaimCell cells[CellCount];
  uint8_t hideLevelButtons = 0;
  uint8_t created = 0;
  uint8_t levelFilter = 0;  // 0 none; 1..6 the level whose button coloured the grid
  TButton* levelButtons[LevelCount];

  // The highlighted cell, shared by every grid and kept from one to the next.
  static int32_t hoverCell;

 private:
  int32_t hookDepth = 0;
  bool closeRequested = false;
};

// A house's cell text, "%8s家 %4s %2s": its name, the attitude word and the relation mark.
void FormatHouseCell(char* out, uint8_t house, const char* attitudeWord, const char* relationMark);
// Empties the cells past the last house that has a head: in a game of fewer than 61 houses those
// ids were never a house, and a grid of the houses ends with the last one.
void ClearCellsPastTheLastHouse(DaimListClient& grid);

class DaimListPalette : public PaletteFrame {
 public:
  // Builds a plain DaimListClient when no client is given; placed below the message line until the
  // player moves it.
  DaimListPalette(TWindow* parent, const char* title, DaimListClient* client = nullptr);
  ~DaimListPalette() override;
  DaimListClient& Client() const { return *static_cast<DaimListClient*>(GetClientWindow()); }
};
