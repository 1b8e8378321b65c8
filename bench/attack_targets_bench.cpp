// The castles a computer house may attack are marked twice in each of its turns, once in the
// military phase and once in the politics phase, over every castle of the country.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/shown_game.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/turns/living_houses.h"

namespace {

// Every living computer house's marks in the season's turn order, on the generated first scenario
// after one military turn of every house, so that each has its aggression and its peace list.
void BM_AttackTargets(benchmark::State& state) {
  ShownGame game;
  if (!game.Open(false)) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  game.Restart();
  std::vector<uint8_t> houses;
  for (const uint8_t house : Game.houseOrder) {
    if (house == Game.playerHouse || !IsLivingHouse(house)) continue;
    houses.push_back(house);
    Game.actingHouse = house;
    computer::ThinkMilitary();
  }
  for (auto _ : state) {
    for (const uint8_t house : houses) {
      Game.actingHouse = house;
      computer::MarkAttackTargets();
    }
    benchmark::DoNotOptimize(Castles[CastleCount - 1].aiMark);
  }
  state.counters["houses"] = static_cast<double>(houses.size());
}
BENCHMARK(BM_AttackTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
