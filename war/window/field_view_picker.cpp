// The attack-target picker: the field's lanes 0-5 as a board of 32-pixel tiles, read from the
// tile kinds the target pick left in BattleWork.shownGrid.

#include "model/battle_work.h"
#include "model/game_state.h"
#include "platform/bitmap_resources.h"
#include "platform/dc.h"
#include "war/window/field_view.h"

namespace {

constexpr int BoardTiles = 9;
constexpr int BoardLanes = 6;
constexpr int BoardRows = 8;
constexpr int Tile = 32;
constexpr int BoardLeft = 8;
constexpr int BoardTop = 32;
constexpr uint8_t TargetKind = 4;
constexpr uint8_t HiddenTargetKind = 10;

bool IsTarget(uint8_t kind) { return kind == TargetKind || kind == HiddenTargetKind; }

// The cell under the point; false outside the board.
bool CellAt(const TPoint& point, int& lane, int& row) {
  if (point.x < BoardLeft || point.y < BoardTop) return false;
  lane = (point.x - BoardLeft) / Tile;
  row = (point.y - BoardTop) / Tile;
  return lane < BoardLanes && row < BoardRows;
}

}  // namespace

MarkClient::MarkClient(TWindow* parent) : TWindow(parent, ""), tiles_(LoadBitmapResource(BoardTiles)) {
  SetBkgndColor(TColor(128, 128, 128));
  for (int c = 0; c < BoardLanes; ++c) {
    for (int r = 0; r < BoardRows; ++r) board_[c * BoardRows + r] = BattleWork.shownGrid[c][r];
  }
  UiChoice = -1;
}

void MarkClient::Paint(TDC& dc, bool, const TRect&) {
  dc.FillRect(GetClientRect(), BkgndColor());
  dc.SelectFont(*Game.font16);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor::White());
  dc.TextOut(16, 4, "どの部隊を攻撃しますか？");
  for (int r = 0; r < BoardRows; ++r) {
    for (int c = 0; c < BoardLanes; ++c) {
      dc.DrawDib(BoardLeft + Tile * c, BoardTop + Tile * r, tiles_,
                 TRect(TPoint(board_[c * BoardRows + r] * Tile, 0), TSize(Tile, Tile)));
    }
  }
}

void MarkClient::EvMouseMove(unsigned, const TPoint& point) {
  int lane, row;
  if (!CellAt(point, lane, row)) return;
  int32_t* hover = BattleWork.pickHover;
  if (lane + 6 * row == hover[2]) return;
  // The remembered cell may come from an earlier opening; it is a cell of the board all the same.
  if (hover[0] >= 0 && hover[0] < BoardLanes && hover[1] >= 0 && hover[1] < BoardRows) {
    board_[hover[0] * BoardRows + hover[1]] = BattleWork.shownGrid[hover[0]][hover[1]];
  }
  const uint8_t kind = BattleWork.shownGrid[lane][row];
  if (IsTarget(kind)) board_[lane * BoardRows + row] = static_cast<uint8_t>(kind + 1);
  hover[0] = lane;
  hover[1] = row;
  hover[2] = lane + 6 * row;
  Invalidate(false);
}

void MarkClient::EvLButtonUp(unsigned, const TPoint& point) {
  int lane, row;
  if (!CellAt(point, lane, row) || !IsTarget(BattleWork.shownGrid[lane][row])) return;
  UiChoice = lane + 6 * row;
  TopWindow()->CloseWindow(IDOK);
}

MarkPalette::MarkPalette(TWindow* parent, const char* title)
    : TFloatingFrame(parent, title, new MarkClient(nullptr), true) {
  SetClientSize(TSize(208, 298));
  // As the battle's dialogs around it, the picker is left with Escape: no target, as its close box.
  Attr().escapeCloses = true;
}

void MarkPalette::SetupWindow() { MoveWindow(CentredOn(Parent(), WindowSizeFor(TSize(208, 298)))); }
