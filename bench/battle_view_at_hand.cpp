#include "bench/battle_view_at_hand.h"

#include <algorithm>

#include "model/battle_work.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "war/battle/battle_setup.h"
#include "war/field/field_battle.h"

namespace {

bool InBattle(int general) {
  for (const auto& side : BattleWork.units)
    for (const BattleUnit& unit : side)
      if (unit.general == general) return true;
  return false;
}

// Every empty unit slot of both sides takes another general in service with his own soldiers and
// guns, so each side fields twelve units, as the largest battles do.
void FillArmies() {
  int next = 0;
  for (int side = 0; side < BattleSideCount; ++side) {
    for (BattleUnit& unit : BattleWork.units[side]) {
      if (unit.general >= 0) continue;
      while (next < static_cast<int>(GeneralCount) && (Generals[next].corps == NoCorps || InBattle(next))) ++next;
      if (next == static_cast<int>(GeneralCount)) return;
      unit = BattleWork.units[side][0];
      unit.general = static_cast<int16_t>(next);
      unit.soldiers = std::max<uint16_t>(Generals[next].soldiers, 1);
      unit.guns = Generals[next].guns;
      unit.splitOff = 0;
      unit.borrowedSoldier = 0;
    }
    BattleWork.sides[side].unitCount = BattleUnitsPerSide;
  }
}

}  // namespace

bool BattleViewAtHand::Open() {
  if (!game.Open(false)) return false;
  order = FindAttack(false);
  if (order.corps == NoCorps) return false;
  Castles[order.target].attackers[0] = order.corps;
  BattleWork.castle = order.target;
  BattleWork.province = FindCastleProvince(order.target);
  SetUpSides();
  BuildArmies();
  FillArmies();
  // Drawn as the player would see it; the sides stay the computer's.
  BattleWork.viewMode = ViewPlayerAttacks;
  palette = std::make_unique<BattlePalette>(game.client, "合戦");
  palette->Create();
  Battle().KillTimer(BattleClient::TimerId);
  palette->Show(true);
  // The window is on the screen once the loop has shown it, as in the program.
  PumpWaitingMessages();
  return true;
}

void BattleViewAtHand::DeployField() {
  RollWeather();
  SplitLoneUnit();
  DeployArmies();
  Battle().LoadBackdrop();
  Battle().RedrawField(1);
  int shown = -1;
  for (uint8_t side = 0; side < BattleSideCount; ++side) {
    for (int c = 0; c < BattleDetachedColumn; ++c) {
      Battle().DrawColumn(side, c);
      if (shown < 0 && BattleWork.columns[0][c].unit != BattleEmptyCell &&
          BattleWork.columns[1][c].unit != BattleEmptyCell)
        shown = c;
    }
  }
  if (shown >= 0) Battle().ShowStrikePanel(0, static_cast<uint8_t>(shown), 1, static_cast<uint8_t>(shown), 0);
  PumpWaitingMessages();
}

void BattleViewAtHand::MoveEveryUnit() {
  forward = !forward;
  // Both sides stand apart (side 1 in rows 0-2, side 0 in rows 5-7), so one row never meets.
  for (int side = 0; side < BattleSideCount; ++side) {
    for (const BattleColumn& at : BattleWork.columns[side])
      if (at.unit != BattleEmptyCell) BattleWork.grid[at.gridColumn][at.gridRow] = BattleEmptyCell;
  }
  for (int side = 0; side < BattleSideCount; ++side) {
    const int step = (side == 0 ? -1 : 1) * (forward ? 1 : -1);
    for (int c = 0; c < BattleColumnCount; ++c) {
      BattleColumn& at = BattleWork.columns[side][c];
      if (at.unit == BattleEmptyCell) continue;
      at.gridRow = static_cast<uint8_t>(at.gridRow + step);
      BattleWork.grid[at.gridColumn][at.gridRow] = static_cast<uint8_t>(side == 1 ? c | 0x80 : c);
    }
  }
}

int BattleViewAtHand::UnitsOnField() const {
  int n = 0;
  for (const auto& side : BattleWork.columns)
    for (const BattleColumn& at : side) n += at.unit != BattleEmptyCell;
  return n;
}
