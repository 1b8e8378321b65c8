// Reading a sequence must stay linear in its size: a file with a tempo change on every one of its
// thousands of notes reads in milliseconds, as a plain track does.

#include <benchmark/benchmark.h>

#include "platform/midi_reader.h"
#include "support/tempo_ladder.h"

namespace {

void BM_ReadMidiWithATempoChangeOnEveryBeat(benchmark::State& state) {
  const std::vector<uint8_t> bytes = TempoLadderMidi(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadMidi(bytes));
  state.counters["file KB"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(BM_ReadMidiWithATempoChangeOnEveryBeat)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
