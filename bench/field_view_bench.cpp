// The field view of the battle window on the generated first scenario: a full paint of the window
// with ten units, their strips and the centre panel shown, and the redraw after every unit moved.
// Each must stay far below a 100 ms tick.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/shown_game.h"
#include "model/battle_work.h"
#include "war/battle_window.h"

namespace {

// Five units a side face each other in lanes 1-5; side 0 has its detached unit out in lane 0.
struct FieldAtHand {
  bool Open() {
    if (!game.Open(false)) return false;
    std::memset(&BattleWork, 0, sizeof BattleWork);
    std::memset(BattleWork.columns, 0xFF, sizeof BattleWork.columns);
    std::memset(BattleWork.grid, 0xFF, sizeof BattleWork.grid);
    std::memset(BattleWork.shownGrid, 0xFF, sizeof BattleWork.shownGrid);
    BattleWork.viewMode = ViewPlayerAttacks;
    BattleWork.defenderSide = 1;
    for (int side = 0; side < 2; ++side) {
      for (int u = 0; u < BattleUnitsPerSide; ++u) {
        BattleUnit& unit = BattleWork.units[side][u];
        unit = {static_cast<int16_t>(side * 12 + u), 200, 20, 60, 100, UnitColumnReserve, 0, 10, 0, 0, 0, 0};
      }
      for (int c = 0; c < 6; ++c) {
        if (side == 1 && c == BattleDetachedColumn) continue;
        const uint8_t lane = c == BattleDetachedColumn ? 0 : static_cast<uint8_t>(c + 1);
        Place(side, c, side == 0 ? 5 : 2, lane);
      }
    }
    palette = std::make_unique<BattlePalette>(game.client, "合戦");
    palette->Create();
    palette->Show(true);
    Battle().KillTimer(1);
    Battle().RedrawField(1);
    for (uint8_t side = 0; side < 2; ++side)
      for (int c = 0; c < 5; ++c) Battle().DrawColumn(side, c);
    Battle().ShowStrikePanel(0, 2, 1, 2, 0);
    return true;
  }
  static void Place(int side, int column, int row, uint8_t lane) {
    const uint8_t cell = static_cast<uint8_t>(side == 1 ? column | 0x80 : column);
    BattleWork.units[side][column].column = static_cast<uint8_t>(column);
    BattleWork.columns[side][column] = {static_cast<uint8_t>(column), lane, static_cast<uint8_t>(row), 0};
    BattleWork.grid[lane][row] = cell;
  }
  // Every unit one row toward the enemy, or back again.
  void MoveEveryUnit() {
    step = !step;
    for (int side = 0; side < 2; ++side) {
      for (int c = 0; c < 6; ++c) {
        BattleColumn& at = BattleWork.columns[side][c];
        if (at.unit == 0xFF) continue;
        BattleWork.grid[at.gridColumn][at.gridRow] = 0xFF;
        const int home = side == 0 ? 5 : 2;
        at.gridRow = static_cast<uint8_t>(step ? home + (side == 0 ? -1 : 1) : home);
        BattleWork.grid[at.gridColumn][at.gridRow] = static_cast<uint8_t>(side == 1 ? c | 0x80 : c);
      }
    }
  }
  BattleClient& Battle() { return palette->Client(); }
  ShownGame game;
  std::unique_ptr<BattlePalette> palette;
  bool step = false;
};

void BM_FieldViewFullPaint(benchmark::State& state) {
  FieldAtHand field;
  if (!field.Open()) {
    state.SkipWithError("no generated first scenario");
    return;
  }
  for (auto _ : state) {
    field.Battle().Invalidate(false);
    field.Battle().UpdateWindow();
  }
}
BENCHMARK(BM_FieldViewFullPaint)->Unit(benchmark::kMillisecond);

void BM_FieldRedrawAfterEveryUnitMoved(benchmark::State& state) {
  FieldAtHand field;
  if (!field.Open()) {
    state.SkipWithError("no generated first scenario");
    return;
  }
  for (auto _ : state) {
    field.MoveEveryUnit();
    field.Battle().RedrawField(0);
    field.Battle().UpdateWindow();
  }
}
BENCHMARK(BM_FieldRedrawAfterEveryUnitMoved)->Unit(benchmark::kMillisecond);

}  // namespace
