// A year of season updates of every house on the generated first scenario, as a player's game runs
// them: the main script one step per tick of the main timer, the news played through its ticks,
// and the national map shown and repainted wherever it changed. Then one season's military and
// politics phases, every house's turn, the player's ended with 終了. Every step must cost well
// under one 100 ms tick.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/shown_game.h"
#include "model/game_state.h"
#include "platform/event_loop.h"
#include "support/season_player.h"

namespace {

constexpr uint32_t SeasonHead = 0x04000000;
constexpr uint32_t SeasonSnapshot = 0x04170000;
constexpr uint32_t MilitaryHead = 0x05000000;
constexpr uint32_t OperationsHead = 0x07000000;
constexpr int SeasonsInAYear = 4;
constexpr double TickMs = 100;               // the main timer
constexpr uint64_t YearLimitMs = 3'600'000;  // virtual time; a year takes a few minutes of it

void BM_SeasonYear(benchmark::State& state) {
  ShownGame game;
  if (!game.Open(state.range(0))) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  MainCommand& script = game.client->Sequencer();
  uint64_t virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.Restart();
    Game.phase = 6;
    script.JumpTo(SeasonHead);
    int seasons = 0;
    uint32_t last = NoStep;
    const uint64_t start = NowMs();
    state.ResumeTiming();
    // After each season's last step the script goes straight on to the next season's head.
    const bool ended = game.app->RunUntil(
        [&] {
          const uint32_t code = script.MaskedCode(0xFFFFFFFF);
          if (seasons == SeasonsInAYear || code == last) return seasons == SeasonsInAYear;
          last = code;
          if (code != SeasonSnapshot) return false;
          if (++seasons == SeasonsInAYear) return true;
          Game.phase = 6;
          script.JumpTo(SeasonHead);
          return false;
        },
        YearLimitMs);
    if (!ended) {
      state.SkipWithError("the year did not end");
      return;
    }
    virtualMs += NowMs() - start;
  }
  state.counters["ticks"] =
      benchmark::Counter(static_cast<double>(virtualMs) / TickMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SeasonYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The military and politics walks of one season, from the military head to the operations head.
// The computer houses' turns are the baseline for their thinking.
void BM_TurnWalks(benchmark::State& state) {
  ShownGame game;
  if (!game.Open(state.range(0))) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  MainCommand& script = game.client->Sequencer();
  SeasonPlayer player(*game.app);
  uint64_t virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.Restart();
    Game.phase = 1;
    Game.resetArmed = 1;
    script.JumpTo(MilitaryHead);
    const uint64_t start = NowMs();
    state.ResumeTiming();
    if (!player.RunUntil([&] { return script.MaskedCode(0xFFFFFFFF) == OperationsHead; }, YearLimitMs)) {
      state.SkipWithError(player.problem().c_str());
      return;
    }
    virtualMs += NowMs() - start;
  }
  state.counters["ticks"] =
      benchmark::Counter(static_cast<double>(virtualMs) / TickMs, benchmark::Counter::kAvgIterations);
  state.counters["turns"] =
      benchmark::Counter(player.militaryTurns + player.politicsTurns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TurnWalks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
