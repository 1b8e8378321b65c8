/*
 * Plays the player's half of a field battle through the battle window's own handlers. A 50 ms
 * timer gives each half-round's orders: it picks a column, stores in wanted_ the command the unit
 * orders dialog should get, then clicks the column. Answer meets the modal windows that those
 * clicks and the battle raise, reads wanted_ when the unit orders dialog appears and clears it.
 * busy_ keeps the timer from starting a second round while its own clicks are still being handled.
 */
#include "support/field_driver.h"

#include "model/battle_work.h"
#include "model/game_state.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "war/battle_window.h"
#include "war/field_battle.h"
#include "war/field_view.h"

namespace {

constexpr unsigned DriverTimer = 7;
constexpr int DialogUnitOrdersButton = 101;

// Aims 20 pixels in from the cell's top-left corner.
TPoint CellPoint(const TRect& r) { return TPoint(r.left + 20, r.top + 20); }

// Side 0's first formation column whose unit may take the command, -1 none.
int ColumnFor(BattleClient& battle, int order) {
  // SetCommandEnables recomputes BattleWork.commandOff for one column, so the check after it
  // reflects that column's unit. Columns from BattleDetachedColumn on are never tried, and the
  // enables stay as set for the last column tried.
  for (int c = 0; c < BattleDetachedColumn; ++c) {
    if (BattleWork.columns[0][c].unit == BattleEmptyCell) continue;
    battle.SetCommandEnables(static_cast<uint8_t>(c));
    if (BattleWork.commandOff[order] == 0) return c;
  }
  return -1;
}

}  // namespace

FieldDriver::FieldDriver() : TWindow(nullptr) { SetTimer(DriverTimer, 50); }

// Each window is recognised by its palette class or by its dialog resource id. A branch that
// handles the run returns true, and a run it does not recognise falls through to false.
bool FieldDriver::Answer(ModalRun& run) {
  if (auto* formation = dynamic_cast<SelZinPalette*>(&run.window)) {
    ++formations;
    for (TWindow* child : formation->Client().Children()) {
      if (auto* button = dynamic_cast<TButton*>(child); button && button->Id() == 100) button->Click();
    }
    return true;
  }
  if (auto* deployment = dynamic_cast<PostBPalette*>(&run.window)) {
    PostBClient& board = deployment->Client();
    // Walks side 0's units in index order while the board still has a column to fill, so units go
    // in left to right until the columns run out. Slots without a general, and units already out
    // of the reserve, are skipped.
    for (int u = 0; u < BattleUnitsPerSide && board.CurrentColumn() >= 0; ++u) {
      if (BattleWork.units[0][u].general < 0 || BattleWork.units[0][u].column != UnitColumnReserve) continue;
      board.EvLButtonUp(0, CellPoint(PostBClient::CellRect(u)));
      board.EvLButtonUp(0, CellPoint(PostBClient::CellRect(u)));
    }
    return true;
  }
  if (auto* picker = dynamic_cast<MarkPalette*>(&run.window)) {
    // Rows are scanned in the outer loop and the six lanes in the inner one, so the topmost, then
    // leftmost, cell of kind 4 or 10 wins. The click lands 5 pixels into the cell of the picker's
    // 32-pixel grid: lane 2, row 1 gives (77, 69).
    for (int r = 0; r < BattleGridRows; ++r) {
      for (int l = 0; l < 6; ++l) {
        const uint8_t kind = BattleWork.shownGrid[l][r];
        if (kind != 4 && kind != 10) continue;
        picker->GetClientWindow()->EvLButtonUp(0, TPoint(8 + 32 * l + 5, 32 + 32 * r + 5));
        return true;
      }
    }
    // When no cell qualifies, the picker is cancelled so that the modal run still ends.
    run.window.CloseWindow(IDCANCEL);
    return true;
  }
  if (run.resourceId == DialogUnitOrders) {
    auto& dialog = static_cast<TDialog&>(run.window);
    // Button ids count up from 101 by command value. wanted_ is cleared right after the press, so
    // a second unit orders dialog from the same click gets no press.
    if (wanted_ >= 0) dialog.PressButton(DialogUnitOrdersButton + wanted_);
    wanted_ = -1;
    // If UiChoice is still -1 afterwards, the dialog is cancelled rather than left waiting.
    if (UiChoice == -1) run.window.CloseWindow(IDCANCEL);
    return true;
  }
  if (run.resourceId == DialogSortie) {  // はい when asked, else 確認
    auto& dialog = static_cast<TDialog&>(run.window);
    // Presses IDOK when that button is visible, and button 101 otherwise.
    dialog.PressButton(dialog.IsControlVisible(IDOK) ? IDOK : 101);
    return true;
  }
  if (run.resourceId == DialogWithdrawNotice) {
    static_cast<TDialog&>(run.window).PressButton(IDOK);
    return true;
  }
  if (run.resourceId == DialogArmyOrders) {
    static_cast<TDialog&>(run.window).PressButton(101);
    return true;
  }
  return false;
}

void FieldDriver::EvTimer(unsigned) {
  BattleClient* battle = BattleClient::Active();
  // The timer acts only when a battle is active and awaiting orders, while the command is not in
  // state 2, and while no earlier tick is still inside this handler.
  if (busy_ || !battle || !BattleWork.awaitingOrders || battle->Command().IsState(2)) return;
  busy_ = true;
  ++halfRounds;
  // An attack takes priority: at most one attacking column per half-round.
  const int column = ColumnFor(*battle, ActionAttack);
  if (column >= 0) {
    wanted_ = ActionAttack;
    ++attacks;
    // Clicks the middle of the column's 128-pixel strip at height 370; column 2 gives (320, 370).
    battle->FieldLeftClick(TPoint(column * 128 + 64, 370));  // the column's label strip
  } else {
    // Nobody in reach: the whole line steps forward.
    for (int c; BattleWork.awaitingOrders && (c = ColumnFor(*battle, ActionForward)) >= 0;) {
      wanted_ = ActionForward;
      ++forwards;
      battle->FieldLeftClick(TPoint(c * 128 + 64, 370));
    }
  }
  // Unless the clicks already ended the orders, a right click ends them.
  if (BattleWork.awaitingOrders) battle->FieldRightClick();
  busy_ = false;
}
