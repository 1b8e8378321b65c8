// One siege of the generated first scenario, a computer house's corps before a neighbour's castle,
// fought through OpenBattle as the battle phase fights it, the world restored before each run. The
// window alone (built, created and closed with no step run) is measured apart, so the rules' cost
// is the difference. A whole field battle followed by its siege is measured both ways: through
// OpenBattle, and its rules alone, row by row without the window.

#include <benchmark/benchmark.h>

#include "bench/counted_iteration.h"
#include "bench/shown_game.h"
#include "core/gx_command.h"
#include "model/battle_work.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/battle_orders.h"
#include "war/battle/battle_results.h"
#include "war/battle/battle_setup.h"
#include "war/battle/battle_step_table.h"
#include "war/field/field_battle.h"
#include "war/siege/siege.h"
#include "war/window/battle_window.h"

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
    {
      const CountedIteration counted;
      siege.game.client->OpenBattle(siege.order.target);
    }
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
    const CountedIteration counted;
    BattlePalette palette(siege.game.client, "合戦");
    palette.Create();
    palette.Destroy();
  }
}
BENCHMARK(BM_BattleWindowAlone)->Unit(benchmark::kMillisecond);

// The same siege with a seed under which the defenders come out, lose the field and are besieged.
struct FieldBattleAtHand : SiegeAtHand {
  bool Open() {
    if (!SiegeAtHand::Open()) return false;
    for (unsigned s = 1; s < 200; ++s) {
      seed = s;
      if (FightsAndBesieges()) return true;
    }
    return false;
  }
  void Restart() {
    SiegeAtHand::Restart();
    RuntimeSrand(seed);
  }
  // The battle's rows without the window, as a battle without a human side runs them.
  void RunRules() {
    BattleWork.castle = static_cast<int16_t>(order.target);
    BattleWork.province = FindCastleProvince(order.target);
    SetUpSides();
    BuildArmies();
    SortieStep();
    WithdrawStep();
    BattleCommand battle;
    FieldBattleStep(battle);
    SiegeStep(battle);
    WriteBackCasualties();
    ApplyOutcome();
  }
  // Whether the seed's battle is fought in the field and then besieged.
  bool FightsAndBesieges() {
    FieldTraceCounts counts;
    FieldTrace = &counts;
    Restart();
    RunRules();
    FieldTrace = nullptr;
    return counts.results[ResultDefendersWithdraw] + counts.results[ResultDefendersRouted] == 1;
  }
  unsigned seed = 1;
};

bool BattleStarted(const FieldBattleAtHand& battle) {
  return Castles[battle.order.target].attackers[0] != battle.order.corps;
}

void BM_FieldBattleThroughOpenBattle(benchmark::State& state) {
  FieldBattleAtHand battle;
  if (!battle.Open()) {
    state.SkipWithError("no field battle followed by a siege in the generated first scenario");
    return;
  }
  ModalScript modals;
  modals.Always([](ModalRun& run) {
    if (run.caption != "合戦") run.window.CloseWindow(IDOK);
  });
  FieldTraceCounts counts;
  FieldTrace = &counts;
  for (auto _ : state) {
    state.PauseTiming();
    battle.Restart();
    state.ResumeTiming();
    battle.game.client->OpenBattle(battle.order.target);
    state.PauseTiming();
    if (!BattleStarted(battle)) {
      state.SkipWithError("the battle left its attacker waiting");
      return;
    }
    state.ResumeTiming();
  }
  FieldTrace = nullptr;
  if (counts.results[ResultDefendersWithdraw] + counts.results[ResultDefendersRouted] != state.iterations())
    state.SkipWithError("a battle through OpenBattle was not the field battle and siege the rules fought");
}
BENCHMARK(BM_FieldBattleThroughOpenBattle)->Unit(benchmark::kMillisecond);

void BM_FieldBattleRulesAlone(benchmark::State& state) {
  FieldBattleAtHand battle;
  if (!battle.Open()) {
    state.SkipWithError("no field battle followed by a siege in the generated first scenario");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    battle.Restart();
    state.ResumeTiming();
    battle.RunRules();
  }
}
BENCHMARK(BM_FieldBattleRulesAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
