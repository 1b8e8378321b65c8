// The battle window's field view on a battle of the generated first scenario, the window on the
// screen: a full paint with the armies, their strips and the centre panel, and the redraw after
// every unit has moved. Each must stay far below a 100 ms tick.

#include <benchmark/benchmark.h>

#include "bench/battle_view_at_hand.h"

namespace {

// The field deployed and painted once; false (the run skipped) when nothing could be painted.
bool OpenField(BattleViewAtHand& battle, benchmark::State& state) {
  if (!battle.Open()) {
    state.SkipWithError("no field battle in the generated first scenario");
    return false;
  }
  battle.DeployField();
  battle.Battle().Invalidate(false);
  battle.Battle().UpdateWindow();
  if (!battle.PaintedEverything()) {
    state.SkipWithError("the battle window is not on the screen: nothing was painted");
    return false;
  }
  state.counters["units"] = battle.UnitsOnField();
  return true;
}

void BM_FieldViewFullPaint(benchmark::State& state) {
  BattleViewAtHand battle;
  if (!OpenField(battle, state)) return;
  for (auto _ : state) {
    battle.Battle().Invalidate(false);
    battle.Battle().UpdateWindow();
  }
}
BENCHMARK(BM_FieldViewFullPaint)->Unit(benchmark::kMillisecond);

void BM_FieldRedrawAfterEveryUnitMoved(benchmark::State& state) {
  BattleViewAtHand battle;
  if (!OpenField(battle, state)) return;
  for (auto _ : state) {
    battle.MoveEveryUnit();
    battle.Battle().RedrawField(0);
    battle.Battle().UpdateWindow();
  }
}
BENCHMARK(BM_FieldRedrawAfterEveryUnitMoved)->Unit(benchmark::kMillisecond);

}  // namespace
