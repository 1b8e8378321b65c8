// The computer houses' thinking on the generated first scenario, the world restored before each
// run: one house's military and politics turns, the season's random events, and a whole season of
// thinking after its update. A season of some sixty thinking houses, the update with the map shown
// included, must stay under a millisecond.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench/counted_iteration.h"
#include "bench/shown_game.h"
#include "core/event_access.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/turns/living_houses.h"

namespace {

constexpr uint32_t SeasonHead = 0x04000000;
constexpr uint32_t SeasonSnapshot = 0x04170000;  // the update's last step
constexpr uint64_t SeasonLimitMs = 3'600'000;    // virtual time

// The computer house with the most koku (largest) or the fewest.
uint8_t ComputerHouse(bool largest) {
  uint8_t chosen = NoHouse;
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (h == Game.playerHouse || !IsLivingHouse(h)) continue;
    if (chosen == NoHouse ||
        (largest ? Houses[h].totalKoku > Houses[chosen].totalKoku : Houses[h].totalKoku < Houses[chosen].totalKoku))
      chosen = h;
  }
  return chosen;
}

// Arg 1: the largest computer house; 0: the smallest. Timed by hand around the two turns, since
// pausing the timer for the restore would cost as much as the turns.
void BM_HouseThinking(benchmark::State& state) {
  ShownGame game;
  if (!game.Open(false)) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  const uint8_t house = ComputerHouse(state.range(0));
  state.SetLabel("house " + std::to_string(house) + ", " + std::to_string(Houses[house].totalKoku) + "000 koku");
  for (auto _ : state) {
    game.Restart();
    Game.actingHouse = house;
    const auto start = std::chrono::steady_clock::now();
    computer::ThinkMilitary();
    computer::ThinkPolitics(*game.client);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_HouseThinking)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The season's random events alone, the world restored before each run and the news they queued
// dropped after it; timed by hand as above. Successive runs draw other events.
void BM_RandomEvents(benchmark::State& state) {
  ShownGame game;
  if (!game.Open(false)) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  unsigned seed = 0;
  for (auto _ : state) {
    game.Restart();
    RuntimeSrand(++seed);
    const auto start = std::chrono::steady_clock::now();
    game.client->RandomEvents();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    while (game.client->Events().IsPending()) game.client->Events().Pop();
  }
}
BENCHMARK(BM_RandomEvents)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every living computer house's turn of one phase, in the season's turn order.
int ThinkInTurnOrder(TGxMDIClient& client, void (*think)(TGxMDIClient&)) {
  int turns = 0;
  for (const uint8_t house : Game.houseOrder) {
    if (house == Game.playerHouse || !IsLivingHouse(house)) continue;
    Game.actingHouse = house;
    think(client);
    ++turns;
  }
  return turns;
}

// A whole season of thinking: the season update as the main script runs it with the map shown,
// then every living computer house's military turn and every one's politics turn in the turn order.
// The walks' own cost (their messages, the map coloured for each house, the news) is BM_TurnWalks.
void BM_ThinkingSeason(benchmark::State& state) {
  ShownGame game;
  if (!game.Open(false)) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  MainCommand& script = game.client->Sequencer();
  int turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.Restart();
    Game.phase = 6;
    script.JumpTo(SeasonHead);
    state.ResumeTiming();
    const CountedIteration counted;
    const bool updated =
        game.app->RunUntil([&] { return script.MaskedCode(0xFFFFFFFF) == SeasonSnapshot; }, SeasonLimitMs);
    if (!updated) {
      state.SkipWithError("the season update did not end");
      return;
    }
    turns = ThinkInTurnOrder(*game.client, [](TGxMDIClient&) { computer::ThinkMilitary(); });
    turns += ThinkInTurnOrder(*game.client, &computer::ThinkPolitics);
  }
  state.counters["turns"] = turns;
}
BENCHMARK(BM_ThinkingSeason)->Unit(benchmark::kMillisecond);

}  // namespace
