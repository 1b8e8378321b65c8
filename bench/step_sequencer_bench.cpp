// The sequencer is asked for a step on every 100 ms tick of the game and of every battle.

#include <benchmark/benchmark.h>

#include "core/gx_command.h"

namespace {

void BM_MainScriptPass(benchmark::State& state) {
  MainCommand sequencer;
  for (auto _ : state) {
    for (int row = 0; row < 88; ++row) benchmark::DoNotOptimize(sequencer.Next());
  }
  state.SetItemsProcessed(state.iterations() * 88);
}
BENCHMARK(BM_MainScriptPass);

void BM_JumpAcrossTheScript(benchmark::State& state) {
  MainCommand sequencer;
  for (auto _ : state) {
    sequencer.JumpTo(0x0C000000);
    sequencer.Next();
    sequencer.JumpTo(0x16000000);
    benchmark::DoNotOptimize(sequencer.Next());
  }
}
BENCHMARK(BM_JumpAcrossTheScript);

}  // namespace
