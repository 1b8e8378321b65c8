// One siege of the generated first scenario, a computer house's corps before a neighbour's castle,
// fought through OpenBattle as the battle phase fights it, the world restored before each run. The
// window alone (built, created and closed with no step run) is measured apart, so the rules' cost
// is the difference.

#include <benchmark/benchmark.h>

#include "bench/shown_game.h"
#include "model/battle_work.h"
#include "model/world_tables.h"
#include "support/battle_orders.h"
#include "war/battle_window.h"

namespace {

// The game on the first scenario with the attacker already in the target's first attacker slot.
struct SiegeAtHand {
  bool Open() {
    if (!game.Open(false)) return false;
    order = FindAttack(false);
    return order.corps != NoCorps;
  }
  void Restart() {
    game.Restart();
    for (uint16_t& slot : Castles[Corps[order.corps].castle].garrison)
      if (slot == order.corps) slot = NoCorps;
    Castles[order.target].attackers[0] = order.corps;
  }
  ShownGame game;
  AttackOrder order;
};

void BM_SiegeThroughOpenBattle(benchmark::State& state) {
  SiegeAtHand siege;
  if (!siege.Open()) {
    state.SkipWithError("no siege in the generated first scenario");
    return;
  }
  // Every box but the battle window is answered at once.
  ModalScript modals;
  modals.Always([](ModalRun& run) {
    if (run.caption != "合戦") run.window.CloseWindow(IDOK);
  });
  for (auto _ : state) {
    state.PauseTiming();
    siege.Restart();
    state.ResumeTiming();
    siege.game.client->OpenBattle(siege.order.target);
    state.PauseTiming();
    // A battle that never started would leave its attacker in the slot and make the rules look free.
    if (Castles[siege.order.target].attackers[0] == siege.order.corps) {
      state.SkipWithError("the battle left its attacker waiting");
      return;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SiegeThroughOpenBattle)->Unit(benchmark::kMillisecond);

void BM_BattleWindowAlone(benchmark::State& state) {
  SiegeAtHand siege;
  if (!siege.Open()) {
    state.SkipWithError("no siege in the generated first scenario");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    siege.Restart();
    state.ResumeTiming();
    BattlePalette palette(siege.game.client, "合戦");
    palette.Create();
    palette.Destroy();
  }
}
BENCHMARK(BM_BattleWindowAlone)->Unit(benchmark::kMillisecond);

}  // namespace
