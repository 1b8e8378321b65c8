// Route costs are searched for every corps a computer house moves, every season.

#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/generated_world.h"
#include "model/castle_paths.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/world_tables.h"

namespace {

constexpr uint8_t House = 1;
constexpr uint16_t GridWidth = 21;

void ClearCastles() {
  std::memset(Castles, 0, sizeof Castles);
  for (CastleRecord& castle : Castles) {
    castle.ownerHouse = House;
    for (uint16_t& link : castle.links) link = NoLink;
  }
  Houses[House].overlord = House;
  std::memset(Houses[House].relatedHouses, NoHouse, sizeof Houses[House].relatedHouses);
  Houses[House].mobilisation = 0;
  Game.weatherFlags = 0;
}

void Road(uint16_t a, uint16_t b, uint8_t distance, bool sea = false) {
  for (uint16_t from : {a, b}) {
    uint16_t* links = Castles[from].links;
    std::size_t slot = 0;
    while (links[slot] != NoLink) ++slot;
    links[slot] = MakeLinkWord(from == a ? b : a, distance, sea);
  }
}

// All 431 castles in one line; the search runs from one end to the other.
void BM_CastlePathChain(benchmark::State& state) {
  ClearCastles();
  for (uint16_t c = 1; c < CastleCount; ++c) Road(c - 1, c, 1 + c % 5);
  MarkCastleRelations(House);
  for (auto _ : state) {
    FindCastlePath(0, House);
    benchmark::DoNotOptimize(Castles[CastleCount - 1].routeCost);
  }
}
BENCHMARK(BM_CastlePathChain);

// A grid 21 castles wide with uneven roads, so that many castles are reached more than once before
// their cheapest cost is known, some sea links, and a typhoon over struck castles.
void BM_CastlePathGrid(benchmark::State& state) {
  ClearCastles();
  for (uint16_t c = 0; c < CastleCount; ++c) {
    const uint16_t right = c + 1;
    const uint16_t below = c + GridWidth;
    if (right % GridWidth != 0 && right < CastleCount) Road(c, right, static_cast<uint8_t>(1 + (c * 7) % 40));
    if (below < CastleCount) Road(c, below, static_cast<uint8_t>(1 + (c * 13) % 40), c % 9 == 0);
    Castles[c].disasterHit = c % 17 == 0;
  }
  Game.weatherFlags = 0x02;
  MarkCastleRelations(House);
  for (auto _ : state) {
    FindCastlePath(0, House);
    benchmark::DoNotOptimize(Castles[CastleCount - 1].routeCost);
  }
}
BENCHMARK(BM_CastlePathGrid);

// The generated country of the first date as one house's realm: every castle its own, searched
// from the castle farthest from castle 0, about the longest route the search can meet.
void BM_CastlePathCountry(benchmark::State& state) {
  if (!LoadGeneratedWorld()) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  Game.weatherFlags = 0;
  for (CastleRecord& castle : Castles) castle.ownerHouse = House;
  Houses[House].overlord = House;
  MarkCastleRelations(House);
  FindCastlePath(0, House);
  uint16_t farthest = 0;
  for (uint16_t c = 0; c < CastleCount; ++c)
    if (Castles[c].routeCost < RouteCost::Unreachable && Castles[c].routeCost > Castles[farthest].routeCost)
      farthest = c;
  for (auto _ : state) {
    FindCastlePath(farthest, House);
    benchmark::DoNotOptimize(Castles[0].routeCost);
  }
}
BENCHMARK(BM_CastlePathCountry);

}  // namespace
