/*
 * Implements the house grid window and its palette frame. The client keeps 61 fixed-size text
 * cells laid out four to a row, paints them over a tiled bitmap, and highlights the cell under the
 * pointer while no button is held. A left-button release over a cell with text calls OnPick inside
 * a HookScope. While hookDepth is above zero, clicks, level buttons and closing are refused, and a
 * close the hook asks for through ClosePalette is carried out only after the hook returns. The
 * palette's destructor clears the HouseList flag and the game's pointer to it.
 */
#include "windows/daim_list_palette.h"

#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "platform/bitmap_resources.h"
#include "platform/button.h"
#include "platform/dc.h"
#include "ui/palette_places.h"
#include "windows/list_palette.h"

namespace {

constexpr int GridBrushResource = 2;
constexpr int Columns = 4;
constexpr int ColumnPitch = 152, RowPitch = 20;
constexpr TRect WholeGrid{14, 0, 614, 316};
constexpr const char* LevelCaptions[DaimListClient::LevelCount] = {"国人",     "豪族", "小大名",
                                                                   "戦国大名", "覇者", "天下人"};

const TDib& GridBrush() {
  // Loaded once on first use and shared by every grid.
  static const TDib brush = LoadBitmapResource(GridBrushResource);
  return brush;
}

// Counts a hook as running for as long as the scope lasts.
class HookScope {
 public:
  explicit HookScope(int32_t& depth) : depth_(depth) { ++depth_; }
  ~HookScope() { --depth_; }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;

 private:
  int32_t& depth_;
};

}  // namespace

int32_t DaimListClient::hoverCell = -1;

DaimListClient::DaimListClient() : TWindow(nullptr) {
  for (DaimCell& cell : cells) {
    std::strcpy(cell.text, "－－－－－ －－ －");
    cell.colour = TColor::White();
    cell.highlighted = 0;
  }
  // Button k starts at x = 4 + 104k, so button 5 spans 524 to 624, inside the 626-wide client.
  for (int k = 0; k < LevelCount; ++k)
    levelButtons[k] =
        new TButton(this, FirstLevelButtonId + k, LevelCaptions[k], TRect(TPoint(4 + 104 * k, 330), TSize(100, 24)));
}

DaimListClient::~DaimListClient() = default;

void DaimListClient::SetupWindow() {
  created = 1;
  if (hideLevelButtons)
    for (TButton* button : levelButtons) button->Show(false);
}

void DaimListClient::SetItem(int cell, const char* text, int colourType) {
  // A text of TextBytes or more would leave no room for its terminator. created stays 0 until
  // SetupWindow, so cells filled before then are only stored, not repainted.
  if (cell < 0 || cell >= CellCount || std::strlen(text) >= TextBytes) return;
  std::strcpy(cells[cell].text, text);
  cells[cell].colour = ListLineColour(colourType);
  if (created) InvalidateRect(CellRect(cell), false);
}

int DaimListClient::CellAt(const TPoint& point) {
  for (int i = 0; i < CellCount; ++i) {
    const TRect r = CellRect(i);
    if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) return i;
  }
  return -1;
}

int DaimListClient::CellWithTextAt(const TPoint& point) const {
  const int cell = CellAt(point);
  return cell != -1 && cells[cell].text[0] != '\0' ? cell : -1;
}

TRect DaimListClient::CellRect(int cell) {
  if (cell < 0) return WholeGrid;
  const int i = cell < CellCount ? cell : CellCount - 1;
  // Example: cell 9 is column 1, row 2, giving the rectangle 166,40 to 310,56.
  const int c = i % Columns, r = i / Columns;
  return TRect(14 + ColumnPitch * c, RowPitch * r, 158 + ColumnPitch * c, RowPitch * r + 16);
}

void DaimListClient::CmLevel(int level) {
  TGxMDIClient* game = FindGameObject(this);
  if (!game) return;
  // The grid is always refilled in normal colours first. Pressing the active level again stops
  // there and clears the filter; another level then has its houses, with the player's own, redrawn
  // over that.
  game->FillHouseGrid(0, 0);
  if (levelFilter == level) {
    levelFilter = 0;
    return;
  }
  game->FillHouseGrid(1, static_cast<uint8_t>(level));
  levelFilter = static_cast<uint8_t>(level);
}

bool DaimListClient::EvCommand(int id) {
  if (id < FirstLevelButtonId || id >= FirstLevelButtonId + LevelCount) return TWindow::EvCommand(id);
  // Level buttons are ignored while a hook runs, but the command still counts as handled.
  if (!InHook()) CmLevel(id - FirstLevelButtonId + 1);
  return true;
}

void DaimListClient::Paint(TDC& dc, bool, const TRect& rect) {
  dc.FillRectPattern(rect, GridBrush());
  if (Game.font16) dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < CellCount; ++i) {
    const TRect r = CellRect(i);
    if (cells[i].highlighted) {
      dc.FillRect(r, TColor::White());
      dc.SetTextColor(TColor::Black());
    } else {
      dc.SetTextColor(cells[i].colour);
    }
    dc.TextOut(r.left, r.top, cells[i].text);
  }
}

void DaimListClient::EvLButtonUp(unsigned modKeys, const TPoint& point) {
  TWindow::EvLButtonUp(modKeys, point);
  if (InHook()) return;
  const int cell = CellWithTextAt(point);
  if (cell == -1) return;
  {
    HookScope hook(hookDepth);
    OnPick(cell);
  }
  // The close is done here, after the hook scope has ended, because CanClose refuses while InHook
  // is true.
  if (!closeRequested) return;
  closeRequested = false;
  if (Parent()) Parent()->CloseWindow(0);
}

void DaimListClient::EvMouseMove(unsigned modKeys, const TPoint& point) {
  TWindow::EvMouseMove(modKeys, point);
  // The highlight does not move while any mouse button is held.
  if (modKeys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) return;
  const int cell = CellWithTextAt(point);
  if (cell == hoverCell) return;
  if (cell != -1) {
    cells[cell].highlighted = 1;
    InvalidateRect(CellRect(cell), false);
  }
  // hoverCell is shared with other grids, so it is range-checked before indexing this grid's
  // cells.
  if (hoverCell != -1 && hoverCell < CellCount) {
    cells[hoverCell].highlighted = 0;
    InvalidateRect(CellRect(hoverCell), false);
  }
  hoverCell = cell;
}

bool DaimListClient::CanClose() { return !InHook() && TWindow::CanClose(); }

DaimListPalette::DaimListPalette(TWindow* parent, const char* title, DaimListClient* client)
    : PaletteFrame(parent, title, client ? client : new DaimListClient, DaimListClient::Size, OpenFlag::HouseList,
                   PaletteSlot::HouseList, PalettePlace::HouseList) {}

DaimListPalette::~DaimListPalette() {
  Destroy();
  Ui.openFlags[OpenFlag::HouseList] = 0;
  // The game's pointer is nulled only if it still names this palette, so a grid made current after
  // this one keeps its place.
  if (TGxMDIClient* game = FindGameObject(Parent()); game && game->daimListPalette == this)
    game->daimListPalette = nullptr;
}
