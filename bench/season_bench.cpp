// A whole season update of every house on the generated first scenario: all its steps, as the
// script runs them one per tick, must together cost well under one 100 ms tick.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/gx_app.h"
#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "strategy/living_houses.h"
#include "support/game_folder.h"
#include "support/tiny_world.h"

namespace {

bool ReadGenerated(const std::string& file, void* data, std::size_t bytes) {
  std::ifstream in(GeneratedGamePath() + "/DA/" + file, std::ios::binary);
  return static_cast<bool>(in.read(static_cast<char*>(data), static_cast<std::streamsize>(bytes)));
}

// The world tables and the game state, kept so every season starts from the same world.
struct WorldCopy {
  void Save() {
    tables.clear();
    for (const TableFile& table : WorldTableFiles) {
      const auto* bytes = static_cast<const uint8_t*>(table.data);
      tables.emplace_back(bytes, bytes + table.bytes);
    }
    state = Game;
  }
  void Restore() const {
    for (std::size_t i = 0; i < tables.size(); ++i)
      std::copy(tables[i].begin(), tables[i].end(), static_cast<uint8_t*>(WorldTableFiles[i].data));
    Game = state;
  }
  std::vector<std::vector<uint8_t>> tables;
  GameState state{};
};

void BM_SeasonUpdate(benchmark::State& state) {
  GameFolder folder;
  WriteTinyGame(folder);
  auto app = std::make_unique<TGxApp>();
  app->RunUntil([] { return true; }, 0);
  auto& client = static_cast<TGxMDIClient&>(static_cast<TDecoratedMDIFrame*>(app->GetMainWindow())->GetMDIClient());

  for (const TableFile& table : WorldTableFiles)
    if (!ReadGenerated(table.fileName, table.data, table.bytes)) {
      state.SkipWithError("the generated game folder cannot be read");
      return;
    }
  uint8_t sysdat[SysDatSize];
  if (!ReadGenerated("SYSDAT.BIN", sysdat, sizeof sysdat)) {
    state.SkipWithError("the generated game folder cannot be read");
    return;
  }
  ReadSysDat(sysdat);
  Game.playerHouse = 0;
  while (Game.playerHouse < HouseCount && !IsLivingHouse(Game.playerHouse)) ++Game.playerHouse;
  Game.phase = 6;
  Game.flowGame = 1;
  WorldCopy world;
  world.Save();

  MainCommand& script = client.Sequencer();
  for (auto _ : state) {
    state.PauseTiming();
    world.Restore();
    script.Reset();
    script.JumpTo(0x04000000);
    state.ResumeTiming();
    // The news is dropped unplayed, so every display-event row passes in one step.
    do {
      client.Step();
      while (client.Events().Pop()) {
      }
    } while (script.StepCode() != 0x04170000);
  }
}
BENCHMARK(BM_SeasonUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
