// A full paint of the battle window's siege view on a siege of the generated first scenario, the
// window on the screen: the field surface, the header, the six corps panels and the captions.

#include <benchmark/benchmark.h>

#include "bench/battle_view_at_hand.h"

namespace {

void BM_SiegeViewFullPaint(benchmark::State& state) {
  BattleViewAtHand battle;
  if (!battle.Open()) {
    state.SkipWithError("no siege in the generated first scenario");
    return;
  }
  BattleClient& view = battle.Battle();
  view.ShowSiegeScene();
  view.SetCaption(0, 184, 176, "強襲の順番を決めます");
  view.SetCaption(1, 184, 204, "第壱軍団は、どの軍団にしますか");
  view.UpdateWindow();
  if (!battle.PaintedEverything()) {
    state.SkipWithError("the battle window is not on the screen: nothing was painted");
    return;
  }
  for (auto _ : state) {
    view.Invalidate(false);
    view.UpdateWindow();
  }
}
BENCHMARK(BM_SiegeViewFullPaint)->Unit(benchmark::kMillisecond);

}  // namespace
