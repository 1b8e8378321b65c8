// The field battle's order dialogs: the whole army's orders, the column a reserve unit goes to, an
// own unit's commands and an enemy unit's lines.

#include <cstring>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/names.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "resources/resource_ids.h"
#include "ui/confirm.h"
#include "war/window/battle_window.h"
#include "war/window/field_view.h"

namespace {

// Holds the field battle's order dialogs; each reports its result through UiChoice or BattleWork
// rather than a return value. The army dialog turns its sortie button off when no reserve unit can
// sortie, or when no column could take one. Its commands end orders, withdraw the army after a
// confirmation, open the column choice, or list the forces. The column choice turns off each slot
// that is held or blocked and runs the roster for the pressed slot. It then places the picked unit
// on grid row 7. ComWin and ComWin2 show three lines set before Execute; ComWin also returns the
// pressed command as 0 to 5.
constexpr int FirstButton = 101;
constexpr uint8_t PlayerSide = 0;
constexpr uint8_t EnemySide = 1;
constexpr int EnemyNearRow = 6;  // an enemy this near bars the columns in front of it
constexpr uint8_t FogEffect = 2;

template <size_t N>
void CopyIfShorter(char (&field)[N], const char* text) {
  // A null text, or one too long for the field including its terminator, leaves the field
  // unchanged.
  if (text && std::strlen(text) < N) std::strcpy(field, text);
}

bool ColumnHoldsUnit(uint8_t side, int column) { return BattleWork.columns[side][column].unit != BattleEmptyCell; }

// An enemy formation column next to or in front of column k stands on row 6.
bool ColumnBlocked(int k) {
  for (int c = k - 1; c <= k + 1; ++c) {
    // Neighbours outside the formation columns are skipped, so for k = 0 only columns 0 and 1 are
    // checked.
    if (c < 0 || c >= BattleDetachedColumn || !ColumnHoldsUnit(EnemySide, c)) continue;
    if (BattleWork.columns[EnemySide][c].gridRow == EnemyNearRow) return true;
  }
  return false;
}

bool ReserveCanSortie() {
  for (const BattleUnit& u : BattleWork.units[PlayerSide]) {
    // A reserve unit can sortie only if it has a general, has spirit left, and has not yet acted
    // this turn.
    if (u.general >= 0 && u.column == UnitColumnReserve && u.spirit > 0 && u.acted == 0) return true;
  }
  return false;
}

// A side's name in display form, formatted in a copy.
void ShownSideName(uint8_t side, char* out) {
  // The buffer must hold 16 bytes. Zeroing it first terminates a name shorter than that.
  std::memset(out, 0, 16);
  std::memcpy(out, BattleWork.sides[side].name, sizeof BattleWork.sides[side].name);
  FormatFamilyName(out);
}

}  // namespace

AllGunCmdWindow::AllGunCmdWindow(BattleClient* parent) : TDialog(parent, DialogArmyOrders), battle_(parent) {}

void AllGunCmdWindow::SetupWindow() {
  std::memset(BattleWork.dialogFlags, 0, sizeof BattleWork.dialogFlags);
  if (!ReserveCanSortie()) BattleWork.dialogFlags[2] = 1;
  bool freeColumn = false;
  // Stops at the first formation column that is empty and not barred by a nearby enemy.
  for (int k = 0; k < BattleDetachedColumn && !freeColumn; ++k) {
    freeColumn = !ColumnHoldsUnit(PlayerSide, k) && !ColumnBlocked(k);
  }
  // With no free formation column, the detached column is the last chance. If it is held, or fog
  // is on, sortie is off.
  if (!freeColumn && (ColumnHoldsUnit(PlayerSide, BattleDetachedColumn) || BattleWork.weatherEffect == FogEffect)) {
    BattleWork.dialogFlags[2] = 1;
  }
  // Control 103 is the sortie command handled in EvCommand.
  EnableControl(103, BattleWork.dialogFlags[2] == 0);

  char text[FormatSjisCap];
  FormatSjis(text, "%4d年 %2s (%4s%2d年)", Game.year, SeasonNames[Game.season & 3], EraNames[Game.era & 15],
             Game.eraYear);
  SetControlText(1000, text);
  FormatSjis(text, " %6s国  %6s城 ", NameText(Provinces[BattleWork.province].name).text,
             NameText(Castles[BattleWork.castle].name).text);
  SetControlText(1001, text);
  char own[16], enemy[16];
  ShownSideName(PlayerSide, own);
  ShownSideName(EnemySide, enemy);
  FormatSjis(text, " %8s 対 %8s ", own, enemy);
  SetControlText(1002, text);
}

bool AllGunCmdWindow::EvCommand(int id) {
  switch (id) {
    case 101: CmEndOrders(); return true;
    case 102: CmRetreatAll(); return true;
    case 103: CmSortieReserve(); return true;
    case 104: CmForceList(); return true;
    default: return TDialog::EvCommand(id);
  }
}

void AllGunCmdWindow::CmEndOrders() {
  BattleWork.awaitingOrders = 0;
  CloseWindow(IDOK);
}

void AllGunCmdWindow::CmRetreatAll() {
  Confirm confirm(this);
  confirm.SetTexts("退却確認", "全軍退却します", "決定", "中止");
  if (confirm.Execute() != IDOK) return;
  BattleWork.awaitingOrders = 0;
  // Which withdrawal result is stored depends on whether the player is the defender.
  BattleWork.result = BattleWork.defenderSide == PlayerSide ? ResultDefendersWithdraw : ResultAttackersWithdraw;
  CloseWindow(IDOK);
}

void AllGunCmdWindow::CmSortieReserve() {
  // Reset so that a column choice closed without a pick leaves -1 and keeps this dialog open.
  UiChoice = -1;
  SelectUnitWindow columns(this, battle_);
  columns.Execute();
  if (UiChoice == -1) return;
  battle_->RedrawField(0);
  CloseWindow(IDOK);
}

void AllGunCmdWindow::CmForceList() {
  ForcePalette forces(this, "戦力一覧");
  forces.Execute();
}

SelectUnitWindow::SelectUnitWindow(TWindow* parent, BattleClient* battle)
    : TDialog(parent, DialogSortieColumn), battle_(battle) {}

void SelectUnitWindow::SetupWindow() {
  for (int i = 0; i < BattleDetachedColumn; ++i) {
    // commandOff is reused here as one disable flag per slot, where 1 means off.
    BattleWork.commandOff[i] = ColumnHoldsUnit(PlayerSide, i) || ColumnBlocked(i);
  }
  BattleWork.commandOff[BattleDetachedColumn] =
      ColumnHoldsUnit(PlayerSide, BattleDetachedColumn) || BattleWork.weatherEffect == FogEffect;
  for (int n = 0; n < 6; ++n) EnableControl(FirstButton + n, BattleWork.commandOff[n] == 0);
}

bool SelectUnitWindow::EvCommand(int id) {
  if (id < FirstButton || id > FirstButton + BattleDetachedColumn) return TDialog::EvCommand(id);
  const int slot = id - FirstButton;
  SelBPalette roster(this);
  roster.Client().SetSlot(slot);
  roster.Execute();
  // Runs even when the roster was closed, because PlaceChosenUnit checks UiChoice itself.
  PlaceChosenUnit(slot);
  CloseWindow(IDOK);
  return true;
}

void SelectUnitWindow::PlaceChosenUnit(int slot) {
  // All low 16 bits set means no pick, which also covers -1.
  if ((UiChoice & 0xFFFF) == 0xFFFF) return;
  const int u = UiChoice;
  if (u < 0 || u >= BattleUnitsPerSide) return;
  BattleUnit& unit = BattleWork.units[PlayerSide][u];
  unit.column = static_cast<uint8_t>(slot);
  unit.acted = 1;
  // The detached slot goes to lane 0 and formation column k goes to lane k + 1, so slot 2 lands on
  // lane 3.
  const uint8_t lane = slot == BattleDetachedColumn ? 0 : static_cast<uint8_t>(slot + 1);
  BattleWork.columns[PlayerSide][slot] = {static_cast<uint8_t>(u), lane, 7, 0};
  BattleWork.grid[lane][7] = static_cast<uint8_t>(slot);
  if (battle_) battle_->DrawColumn(PlayerSide, slot);
}

ComWin::ComWin(TWindow* parent) : TDialog(parent, DialogUnitOrders) {}

void ComWin::SetLine(int n, const char* text) {
  if (n >= 0 && n < 3) CopyIfShorter(lines_[n], text);
}

void ComWin::SetButtonEnabled(int n, bool on) {
  if (n >= 0 && n < 6) buttonOn_[n] = on;
}

void ComWin::SetupWindow() {
  SetControlText(1000, lines_[0]);
  SetControlText(1001, lines_[1]);
  SetControlText(1003, lines_[2]);
  // buttonOn_ holds whatever SetButtonEnabled set before Execute.
  for (int n = 0; n < 6; ++n) EnableControl(FirstButton + n, buttonOn_[n] != 0);
}

bool ComWin::EvCommand(int id) {
  if (id < FirstButton || id >= FirstButton + 6) return TDialog::EvCommand(id);
  // The command index follows button order from FirstButton.
  UiChoice = id - FirstButton;
  CloseWindow(IDOK);
  return true;
}

ComWin2::ComWin2(TWindow* parent) : TDialog(parent, DialogEnemyUnit) {}

void ComWin2::SetLine(int n, const char* text) {
  if (n >= 0 && n < 3) CopyIfShorter(lines_[n], text);
}

void ComWin2::SetupWindow() {
  for (int n = 0; n < 3; ++n) SetControlText(1000 + n, lines_[n]);
}
