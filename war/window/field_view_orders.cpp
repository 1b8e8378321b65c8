// The player's orders on the field: a click on a unit opens its window, a command is carried out
// (after a target pick for the strikes), and a right click opens the whole army's orders.

#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "gfx/field_dib.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "war/battle/battle_notices.h"
#include "war/battle/battle_steps.h"
#include "war/field/field_battle.h"
#include "war/field/field_notices.h"
#include "war/field/unit_actions.h"
#include "war/window/battle_window.h"
#include "war/window/field_view.h"

namespace {

// Handles the player's orders on the field. BeginPlayerOrders resets every unit's acted flag, sets
// awaitingOrders and enables both click handlers. It jumps to the player-orders step, and
// WaitForOrders pauses the sequence there. A left click on a unit, or on its strip, runs
// PlayerUnitCommand, which opens the unit's window until a command is carried out or dismissed.
// SetCommandEnables fills BattleWork.commandOff, and those flags become the window's buttons.
// Strikes go through PickTarget, which writes tile kinds into shownGrid for the target palette and
// then copies the grid back. Once awaitingOrders is cleared, the click handlers resume the
// sequence. EndPlayerOrders recovers spirit and applies the deferred check jump.
constexpr uint8_t PlayerSide = 0;
constexpr uint8_t RainEffect = 1;
constexpr uint8_t FogEffect = 2;
// A unit with spirit at or below this value cannot charge.
constexpr int LowSpirit = 30;  // a charge needs more
constexpr int LabelStripHeight = 44;
constexpr int BottomStripTop = 352;
constexpr int StripWidth = 128;
// The sound effect of each command: attack, charge, guns, forward, back, swap.
constexpr int32_t ActionSounds[6] = {3, 4, 5, 6, 6, 7};

// BattleWork.neighbourCells and the target pick's tile kinds.
constexpr uint8_t NearEmpty = 0;
// A side-one cell is coded 2 and a side-zero cell 1, each named for the side it is an enemy of.
constexpr uint8_t NearEnemyOfSideZero = 2;
constexpr uint8_t NearEnemyOfSideOne = 1;
constexpr uint8_t NearOffField = 3;
constexpr uint8_t TileEmpty = 0, TileActing = 1, TileOwn = 3, TileTarget = 4, TileEnemy = 6, TileActingDetached = 7,
                  TileOwnLaneZero = 9, TileGunsAhead = 10;

// The 3 x 3 block is stored by lane offset, then row offset. dr = -1, dl = 1 reads index 6.
uint8_t Near(int dr, int dl) { return BattleWork.neighbourCells[(dr + 1) + (dl + 1) * 3]; }

bool HasReserveForSwap(uint8_t side) {
  for (const BattleUnit& u : BattleWork.units[side]) {
    if (u.general >= 0 && u.column == UnitColumnReserve && u.spirit > 0 && u.acted == 0) return true;
  }
  return false;
}

bool IsSideZeroUnit(uint8_t cell) { return cell != NoUnit && (cell & SideOneBit) == 0; }

// Side 0's formation units below or diagonally below the cell see through fog.
bool SeenThroughFog(int lane, int row) {
  if (row + 1 >= BattleGridRows) return false;
  for (int l = lane - 1; l <= lane + 1; ++l) {
    // Only formation lanes 1 to 5 count; a unit on the detached lane does not see through fog.
    if (l >= 1 && l <= 5 && IsSideZeroUnit(BattleWork.grid[l][row + 1])) return true;
  }
  return false;
}

void MarkIfEnemy(int lane, int row) {
  if (lane < 0 || lane >= BattleGridLanes || row < 0 || row >= BattleGridRows) return;
  // Only a cell already drawn as an enemy becomes a target, so fog-hidden or empty cells never do.
  if (BattleWork.shownGrid[lane][row] == TileEnemy) BattleWork.shownGrid[lane][row] = TileTarget;
}

}  // namespace

void BattleClient::FillNeighbourCells(int lane, int row) {
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dl = -1; dl <= 1; ++dl) {
      const int l = lane + dl, r = row + dr;
      uint8_t code = NearOffField;
      // Lanes 0 to 5 and the grid's rows are on the field; every other cell is coded off field.
      if (l >= 0 && l <= 5 && r >= 0 && r < BattleGridRows) {
        const uint8_t cell = BattleWork.grid[l][r];
        code = cell == NoUnit ? NearEmpty : (cell & SideOneBit) ? NearEnemyOfSideZero : NearEnemyOfSideOne;
      }
      BattleWork.neighbourCells[(dr + 1) + (dl + 1) * 3] = code;
    }
  }
}

void BattleClient::SetCommandEnables(uint8_t cell) {
  const uint8_t side = (cell & SideOneBit) ? 1 : 0;
  const uint8_t column = cell & 0x7F;
  uint8_t* off = BattleWork.commandOff;
  // Every command starts off. An empty column or a unit that has already acted leaves them all
  // off.
  std::memset(off, 1, 6);
  const BattleColumn& at = BattleWork.columns[side][column];
  if (at.unit == BattleEmptyCell) return;
  const BattleUnit& unit = BattleWork.units[side][at.unit];
  if (unit.acted) return;
  if (column == BattleDetachedColumn) {
    // A detached unit moves forward unless at row 0, moves back unless on the last row, and can
    // charge when a side-one unit stands in its row on lanes 1 to 5.
    off[ActionForward] = at.gridRow == 0;
    off[ActionBack] = at.gridRow == BattleGridRows - 1;
    for (int l = 1; l <= 5; ++l) {
      const uint8_t other = BattleWork.grid[l][at.gridRow];
      if (other != NoUnit && (other & SideOneBit)) off[ActionCharge] = 0;
    }
    return;
  }
  const uint8_t enemy = side == 0 ? NearEnemyOfSideZero : NearEnemyOfSideOne;
  const int ahead = AheadStep(side);
  FillNeighbourCells(at.gridColumn, at.gridRow);
  // A charge needs an enemy straight ahead. An attack needs a possible charge or an enemy
  // diagonally ahead. Without either, forward is allowed when the cell ahead is on the field.
  if (Near(ahead, 0) == enemy) off[ActionCharge] = 0;
  if (off[ActionCharge] == 0 || Near(ahead, -1) == enemy || Near(ahead, 1) == enemy) {
    off[ActionAttack] = 0;
  } else if (Near(ahead, 0) != NearOffField) {
    off[ActionForward] = 0;
  }
  // Guns need no rain and guns left, plus either a unit in side 1's column of the same index or an
  // allowed attack.
  if (BattleWork.weatherEffect != RainEffect && unit.guns > 0 &&
      (BattleWork.columns[1][column].unit != BattleEmptyCell || off[ActionAttack] == 0)) {
    off[ActionGuns] = 0;
  }
  // Applied after attack was decided, so low spirit bars only the charge, not the attack derived
  // from it.
  if (unit.spirit <= LowSpirit) off[ActionCharge] = 1;
  // Back and swap need a cell behind on the field. Swap also needs a reserve unit that can sortie.
  if (Near(-ahead, 0) != NearOffField) {
    off[ActionBack] = 0;
    off[ActionSwap] = HasReserveForSwap(side) ? 0 : 1;
  }
}

void BattleClient::OpenUnitWindow(uint8_t cell) {
  const uint8_t side = (cell & SideOneBit) ? 1 : 0;
  const uint8_t column = cell & 0x7F;
  char lines[3][160] = {};
  UnitWindowLines(side, BattleWork.columns[side][column].unit, lines);
  // A side-one unit only shows its lines and offers no commands.
  if (side == 1) {
    ComWin2 window(this);
    for (int n = 0; n < 3; ++n) window.SetLine(n, lines[n]);
    window.Execute();
    return;
  }
  SetCommandEnables(cell);
  ComWin window(this);
  for (int n = 0; n < 3; ++n) window.SetLine(n, lines[n]);
  for (int n = 0; n < 6; ++n) window.SetButtonEnabled(n, BattleWork.commandOff[n] == 0);
  window.Execute();
}

int BattleClient::PickTarget(uint8_t column, int type) {
  for (int l = 0; l < BattleGridLanes; ++l) {
    for (int r = 0; r < BattleGridRows; ++r) {
      const uint8_t cell = BattleWork.grid[l][r];
      uint8_t kind = TileEmpty;
      if (cell != NoUnit) kind = (cell & SideOneBit) ? TileEnemy : (l == 0 ? TileOwnLaneZero : TileOwn);
      // In fog, an enemy counts as seen only from a formation unit below it or diagonally below
      // it.
      if (kind == TileEnemy && BattleWork.weatherEffect == FogEffect && !SeenThroughFog(l, r)) kind = TileEmpty;
      BattleWork.shownGrid[l][r] = kind;
    }
  }
  const BattleColumn& at = BattleWork.columns[PlayerSide][column];
  // The player's units face toward lower rows, so the front is row - 1.
  const int lane = at.gridColumn, row = at.gridRow, front = row - 1;
  BattleWork.shownGrid[lane][row] = column == BattleDetachedColumn ? TileActingDetached : TileActing;
  if (column == BattleDetachedColumn) {
    // The detached unit strikes along its own row across the formation lanes.
    for (int l = 1; l <= 5; ++l) MarkIfEnemy(l, row);
  } else if (type == ActionCharge) {
    MarkIfEnemy(lane, front);
  } else {
    for (int l = lane - 1; l <= lane + 1; ++l) MarkIfEnemy(l, front);
    if (type == ActionGuns) {
      bool hidden = false;
      // Guns scan the lane straight ahead to row 0. An enemy hidden by fog there turns the front
      // cell into a guns-ahead tile unless that cell is already a target.
      for (int r = front; r >= 0; --r) {
        MarkIfEnemy(lane, r);
        const uint8_t cell = BattleWork.grid[lane][r];
        if (cell != NoUnit && (cell & SideOneBit) && BattleWork.shownGrid[lane][r] == TileEmpty) hidden = true;
      }
      if (hidden && front >= 0 && BattleWork.shownGrid[lane][front] != TileTarget) {
        BattleWork.shownGrid[lane][front] = TileGunsAhead;
      }
    }
  }
  {
    MarkPalette picker(this, "攻撃目標");
    picker.Execute();
  }
  // Copies the grid back so shownGrid again matches what the field has drawn.
  std::memcpy(BattleWork.shownGrid, BattleWork.grid, sizeof BattleWork.grid);
  if (UiChoice < 0) return -1;
  // The picker's choice becomes a column: UiChoice 8 gives 8 % 6 - 1 = 1.
  return UiChoice % 6 - 1;
}

int BattleClient::ExecuteUnitCommand(uint8_t cell, int order) {
  const uint8_t side = (cell & SideOneBit) ? 1 : 0;
  const uint8_t column = cell & 0x7F;
  if (order == ActionSwap) {
    // The player picks the reserve unit; a closed roster leaves the column as it was.
    {
      SelBPalette roster(this);
      roster.Client().SetSlot(SelBClient::SwapSlot);
      roster.Execute();
    }
    BattleSound(ActionSounds[order]);
    // The sound plays even when the roster was closed without a pick.
    if (UiChoice >= 0 && UiChoice < BattleUnitsPerSide) SwapInReserve(side, column, static_cast<uint8_t>(UiChoice));
    return 0;
  }
  if (order != ActionAttack && order != ActionCharge && order != ActionGuns) {
    BattleSound(ActionSounds[order]);
    // Forward and back go through ResolveAttack with NoTarget.
    ResolveAttack(side, column, EnemyOf(side), NoTarget, static_cast<uint8_t>(order));
    return 0;
  }
  const int target = PickTarget(column, order);
  // Returning 1 makes PlayerUnitCommand reopen the unit window.
  if (target == -1) return 1;
  const uint8_t enemySide = EnemyOf(side);
  const uint8_t enemyColumn = static_cast<uint8_t>(target);
  // The strike in the centre panel, before and after its losses, each held for a wait when the
  // battle pictures are on.
  const bool shown = ::Game.battleAnim == 1;
  // Read before ResolveAttack, so the after-panel shows the same two units even if the columns
  // change.
  const uint8_t own = BattleWork.columns[side][column].unit;
  const uint8_t enemy = BattleWork.columns[enemySide][enemyColumn].unit;
  if (shown) ShowStrikePanel(side, column, enemySide, enemyColumn, static_cast<uint8_t>(order));
  BattleSound(ActionSounds[order]);
  if (shown) BattlePause();
  ResolveAttack(side, column, enemySide, enemyColumn, static_cast<uint8_t>(order));
  // The detached column has no strip to redraw.
  if (enemyColumn < BattleDetachedColumn) DrawColumn(enemySide, enemyColumn);
  if (shown) {
    SetCentrePanelUnits(side == 0 ? own : enemy, side == 0 ? enemy : own);
    BattlePause();
    HideStrikePanel();
  }
  return 0;
}

void BattleClient::RideOffAlongLane(int lane, int row, uint8_t cell, int lastRow) {
  if (BattleWork.viewMode == ViewNoHumanSide) return;
  // The enemy's detached unit is hidden on the field until it rides off.
  if (BattleWork.shownGrid[lane][row] == cell) {
    EraseUnitAt(lane, row, cell);
    BattleWork.shownGrid[lane][row] = NoUnit;
  }
  const int step = lastRow > row ? 1 : -1;
  // Steps toward lastRow, drawing and erasing in each row up to and including it. Row 3 to lastRow
  // 7 passes rows 4 to 7.
  for (int r = row + step; r != lastRow + step; r += step) {
    DrawUnitAt(lane, r, cell);
    UpdateWindow();
    EraseUnitAt(lane, r, cell);
  }
}

void BattleClient::PlayerUnitCommand(uint8_t cell) {
  const uint8_t side = (cell & SideOneBit) ? 1 : 0;
  const uint8_t column = cell & 0x7F;
  // The battle's steps wait while the unit's windows are open: a battle decided meanwhile would
  // clear its units under them and take the command after its end.
  SequencerPause pause(Command());
  for (;;) {
    const uint8_t u = BattleWork.columns[side][column].unit;
    // Stops once the column is empty, its unit has no general, or orders have ended.
    if (u == BattleEmptyCell || BattleWork.units[side][u].general < 0 || !BattleWork.awaitingOrders) return;
    UiChoice = -1;
    OpenUnitWindow(cell);
    const int order = UiChoice;
    if (order == -1) return;
    // Read before the command, since the command may move the unit.
    const uint8_t lane = BattleWork.columns[side][column].gridColumn;
    const uint8_t row = BattleWork.columns[side][column].gridRow;
    if (ExecuteUnitCommand(cell, order) == 1) continue;
    if (column < BattleDetachedColumn) {
      // Only formation columns adjust spirit and have a strip to redraw.
      SpiritAfterOrder(side, u, static_cast<uint8_t>(order));
      DrawColumn(side, column);
    } else if (order == ActionCharge && BattleWork.columns[side][column].unit == u) {
      // The detached unit that charged rides off along its lane and back into the reserve.
      SendToReserve(side, column);
      BattleWork.units[side][u].acted = 1;
      RideOffAlongLane(lane, row, cell, BackRow(side));
    }
    RedrawField(0);
    return;
  }
}

void BattleClient::AskFormation(uint8_t side) {
  // Nothing is drawn on this battle's field yet.
  std::memset(BattleWork.shownGrid, NoUnit, sizeof BattleWork.shownGrid);
  // The sequence is resumed only if it was paused here.
  const bool wasRunning = Command().IsState(2);
  if (wasRunning) Command().Pause();
  {
    SelZinPalette palette(this);
    palette.Client().SetSide(side);
    palette.Execute();
  }
  if (wasRunning) Command().Resume();
  // Forced, because shownGrid was cleared and nothing on the field is drawn yet.
  RedrawField(1);
  for (uint8_t s = 0; s < BattleSideCount; ++s) {
    for (int c = 0; c < BattleDetachedColumn; ++c) DrawColumn(s, c);
  }
}

void BattleClient::FieldLeftClick(const TPoint& point) {
  // The orders may have ended by a click before their row closes the clicks.
  if (!BattleWork.awaitingOrders) return;
  uint8_t cell = FieldDib::UnitAt(point.x, point.y, BattleWork.grid);
  const int strip = point.x / StripWidth;
  // An empty field spot may still be a strip. A side-1 strip takes clicks above y 44, and a side-0
  // strip below y 352, when its column holds a unit.
  if (cell == NoUnit && strip >= 0 && strip < BattleDetachedColumn) {
    if (point.y < LabelStripHeight && BattleWork.columns[1][strip].unit != BattleEmptyCell) {
      cell = static_cast<uint8_t>(SideOneBit | strip);
    } else if (point.y > BottomStripTop && BattleWork.columns[0][strip].unit != BattleEmptyCell) {
      cell = static_cast<uint8_t>(strip);
    }
  }
  // The enemy's detached unit cannot be clicked.
  if (cell == (SideOneBit | DetachedUnit) || cell == NoUnit) return;
  const uint8_t side = (cell & SideOneBit) ? 1 : 0;
  const uint8_t column = cell & 0x7F;
  PlayerUnitCommand(cell);
  if (column < BattleDetachedColumn) DrawColumn(side, column);
  RedrawField(0);
  // Once, not until decided: an undecided battle goes on taking orders.
  if (BattleWork.awaitingOrders) CheckFieldEnd();
  // Resumed only when the orders' row paused it.
  if (BattleWork.awaitingOrders == 0 && Command().IsState(1)) Command().Resume();
}

void BattleClient::FieldRightClick() {
  if (!BattleWork.awaitingOrders) return;
  {
    AllGunCmdWindow orders(this);
    orders.Execute();
  }
  if (BattleWork.awaitingOrders) CheckFieldEnd();
  // Resumed only when the orders' row paused it.
  if (BattleWork.awaitingOrders == 0 && Command().IsState(1)) Command().Resume();
}

void BattleClient::BeginPlayerOrders(uint8_t side) {
  BattleWork.orderingSide = side;
  TellOrdersOf(side);
  // Clears acted for both sides, so every unit may act again.
  for (auto& units : BattleWork.units) {
    for (BattleUnit& u : units) u.acted = 0;
  }
  for (uint8_t s = 0; s < BattleSideCount; ++s) {
    for (int c = 0; c < BattleDetachedColumn; ++c) DrawColumn(s, c);
  }
  // The check step depends on the half round. It is stored now and applied by EndPlayerOrders.
  Command().SetDeferredJump(BattleWork.halfRound == 0 ? BattleStep::FieldFirstCheck : BattleStep::FieldSecondCheck);
  BattleWork.awaitingOrders = 1;
  leftClickOn = rightClickOn = 1;
  Command().JumpTo(BattleStep::PlayerOrders);
}

void BattleClient::WaitForOrders() {
  // Orders ended by a click before this row was reached leave nothing to wait for.
  if (BattleWork.awaitingOrders && Command().IsState(2)) Command().Pause();
}

void BattleClient::EndPlayerOrders() {
  const uint8_t side = BattleWork.orderingSide;
  for (int u = 0; u < BattleUnitsPerSide; ++u) {
    const BattleUnit& unit = BattleWork.units[side][u];
    if (unit.general < 0 || unit.acted || unit.spirit == 0) continue;
    // A unit that did not act recovers 100 in reserve or 300 on the field; units with no general
    // or no spirit recover nothing.
    RecoverSpirit(side, u, unit.column == UnitColumnReserve ? 100 : 300);
  }
  leftClickOn = rightClickOn = 0;
  Command().ApplyDeferredJump();
}
