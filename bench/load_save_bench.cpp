// Loading and saving a game must feel instant: a few milliseconds for all twelve files.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/gx_app.h"
#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "support/game_folder.h"
#include "support/tiny_world.h"

namespace {

// A built program over a game folder holding the tiny world, saved once in slot 1.
struct SavedGame {
  SavedGame() {
    WriteTinyGame(folder);
    app->RunUntil([] { return true; }, 0);
    BuildTinyWorld(1565, 1);
    Game.playerHouse = 1;
    Game.phase = 2;
    Client().WriteSlot(0);
  }
  TGxMDIClient& Client() {
    return static_cast<TGxMDIClient&>(static_cast<TDecoratedMDIFrame*>(app->GetMainWindow())->GetMDIClient());
  }
  GameFolder folder;
  std::unique_ptr<TGxApp> app = std::make_unique<TGxApp>();
};

void BM_LoadSavedGame(benchmark::State& state) {
  SavedGame game;
  for (auto _ : state) game.Client().LoadScenario(0);
}
BENCHMARK(BM_LoadSavedGame)->Unit(benchmark::kMillisecond);

void BM_SaveGame(benchmark::State& state) {
  SavedGame game;
  for (auto _ : state) benchmark::DoNotOptimize(game.Client().WriteSlot(1));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

}  // namespace
