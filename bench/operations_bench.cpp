// The season's last two strategic phases on the generated first scenario, after every computer
// house's military and politics turns (not timed): every living computer house's operations turn in
// the turn order, and the independents' phase without playing its news. Each is reported in µs;
// with the rest of the thinking a season of some sixty houses must stay well under a millisecond.
// Then the two phases as the main script walks them, with their news, in ticks of the main timer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "bench/counted_iteration.h"
#include "bench/shown_game.h"
#include "core/event_access.h"
#include "core/gx_command.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/turns/living_houses.h"
#include "support/season_player.h"
#include "support/turn_rows.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double TickMs = 100;           // the main timer
constexpr uint64_t LimitMs = 3'600'000;  // virtual time

// Every living computer house's turn of one phase, in the season's turn order.
void ThinkInTurnOrder(TGxMDIClient& client, void (*think)(TGxMDIClient&)) {
  for (const uint8_t house : Game.houseOrder) {
    if (house == Game.playerHouse || !IsLivingHouse(house)) continue;
    Game.actingHouse = house;
    think(client);
  }
}

// The world as the operations phase finds it: the military and politics turns of every house.
void PrepareOperations(ShownGame& game) {
  game.Restart();
  Game.flowGame = 1;
  ThinkInTurnOrder(*game.client, [](TGxMDIClient&) { computer::ThinkMilitary(); });
  ThinkInTurnOrder(*game.client, &computer::ThinkPolitics);
}

// The independents' rows one after the other, as the main script runs them.
void RunIndependents(TGxMDIClient& client) {
  MainCommand& script = client.Sequencer();
  for (uint32_t row : {0x08000000u, 0x08010000u, 0x08020000u, 0x08030000u}) {
    script.JumpTo(row);
    script.Next();
    client.IndependentsPhase();
  }
}

void DropNews(TGxMDIClient& client) {
  while (client.Events().IsPending()) client.Events().Pop();
}

// Times `timed` alone, on the world as the operations phase finds it and `prepare` then leaves it.
template <typename Prepare, typename Timed>
void TimeOnPreparedWorld(benchmark::State& state, Prepare prepare, Timed timed) {
  ShownGame game;
  if (!game.Open(false)) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  for (auto _ : state) {
    PrepareOperations(game);
    prepare(*game.client);
    DropNews(*game.client);
    const auto start = Clock::now();
    timed(*game.client);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    DropNews(*game.client);
  }
}

void BM_OperationsTurns(benchmark::State& state) {
  TimeOnPreparedWorld(
      state, [](TGxMDIClient&) {}, [](TGxMDIClient& client) { ThinkInTurnOrder(client, &computer::ThinkOperations); });
}
BENCHMARK(BM_OperationsTurns)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_IndependentsPhase(benchmark::State& state) {
  TimeOnPreparedWorld(
      state,
      [](TGxMDIClient& client) {
        ThinkInTurnOrder(client, &computer::ThinkOperations);
        Game.phase = 4;
      },
      RunIndependents);
}
BENCHMARK(BM_IndependentsPhase)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The operations and independents' walks of one season, from the operations head to the
// independents' last step, the player's turn ended with 終了 and every house's and band's news
// played. The walk stops before the battle phase: the step code seen is the row that has just run,
// and the battle head's row marches and fights the whole phase. Arg 1: with the information
// palettes open, as a player keeps them; 0: closed.
void BM_OperationsAndIndependentsWalks(benchmark::State& state) {
  ShownGame game;
  if (!game.Open(state.range(0) != 0)) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  MainCommand& script = game.client->Sequencer();
  SeasonPlayer player(*game.app);
  uint64_t operationsMs = 0, independentsMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PrepareOperations(game);
    DropNews(*game.client);
    Game.phase = 3;
    Game.resetArmed = 1;
    script.JumpTo(OperationsHead);
    const uint64_t start = NowMs();
    const std::size_t modalsBefore = game.modals.Captions().size();
    state.ResumeTiming();
    const CountedIteration counted;
    uint64_t independentsStart = 0;
    const bool walked = player.RunUntil(
        [&] {
          const uint32_t code = script.MaskedCode(0xFFFFFFFF);
          if (code == IndependentsHead && independentsStart == 0) independentsStart = NowMs();
          return code == LastIndependentsStep;
        },
        LimitMs);
    if (!walked || independentsStart == 0) {
      state.SkipWithError(player.problem().c_str());
      return;
    }
    const auto& captions = game.modals.Captions();
    if (std::find(captions.begin() + static_cast<std::ptrdiff_t>(modalsBefore), captions.end(), "合戦") !=
        captions.end()) {
      state.SkipWithError("the walk ran into the battle phase");
      return;
    }
    operationsMs += independentsStart - start;
    independentsMs += NowMs() - independentsStart;
  }
  const auto ticks = [](uint64_t ms) {
    return benchmark::Counter(static_cast<double>(ms) / TickMs, benchmark::Counter::kAvgIterations);
  };
  state.counters["operations_ticks"] = ticks(operationsMs);
  state.counters["independents_ticks"] = ticks(independentsMs);
}
BENCHMARK(BM_OperationsAndIndependentsWalks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
