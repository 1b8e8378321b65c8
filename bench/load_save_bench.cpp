// Loading and saving a game of full size (the generated first scenario, about 713 KB with its
// profiles) must feel instant. Beside them, a plain read and a plain write of the same files show
// what the file system alone costs; the profiles are copied to the program folder on both sides.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gx_app.h"
#include "app/gx_mdi_client.h"
#include "bench/generated_world.h"
#include "model/game_files.h"
#include "model/game_state.h"
#include "support/game_folder.h"
#include "support/tiny_world.h"

namespace fs = std::filesystem;

namespace {

constexpr int SavedSlot = 0;
constexpr int WrittenSlot = 1;
// The profile files that a load copies to the program folder and a save copies back.
const char* const Profiles[] = {"SINFO.BIN", "BINFO.BIN"};

// A built program over a game folder whose slot 0 holds the generated first scenario, saved.
struct SavedGame {
  SavedGame() {
    WriteTinyGame(folder);
    app->RunUntil([] { return true; }, 0);
    ready = LoadGeneratedWorld() && CopyGeneratedProfiles(folder.Path());
    Game.phase = 2;
    ready = ready && Client().WriteSlot(SavedSlot);
  }
  TGxMDIClient& Client() {
    return static_cast<TGxMDIClient&>(static_cast<TDecoratedMDIFrame*>(app->GetMainWindow())->GetMDIClient());
  }
  fs::path SlotFolder(int slot) const { return fs::path(folder.Path()) / ("D" + std::to_string(slot)); }

  GameFolder folder;
  std::unique_ptr<TGxApp> app = std::make_unique<TGxApp>();
  bool ready = false;
};

std::vector<uint8_t> ReadWhole(const fs::path& file) {
  std::vector<uint8_t> bytes(fs::file_size(file));
  FILE* in = std::fopen(file.c_str(), "rb");
  if (in) {
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
  }
  return bytes;
}

void WriteWhole(const fs::path& file, const std::vector<uint8_t>& bytes) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return;
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

bool IsProfile(const fs::path& file) {
  for (const char* profile : Profiles)
    if (file.filename() == profile) return true;
  return false;
}

void SetBytes(benchmark::State& state, const SavedGame& game) {
  int64_t bytes = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(game.SlotFolder(SavedSlot)))
    bytes += static_cast<int64_t>(entry.file_size());
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LoadSavedGame(benchmark::State& state) {
  SavedGame game;
  if (!game.ready) return state.SkipWithError("the generated game could not be saved");
  for (auto _ : state) game.Client().LoadScenario(SavedSlot);
  SetBytes(state, game);
}
BENCHMARK(BM_LoadSavedGame)->Unit(benchmark::kMillisecond);

// Every file of the slot read into memory; the profiles also written to the program folder.
void BM_PlainReadOfASlot(benchmark::State& state) {
  SavedGame game;
  if (!game.ready) return state.SkipWithError("the generated game could not be saved");
  for (auto _ : state)
    for (const fs::directory_entry& entry : fs::directory_iterator(game.SlotFolder(SavedSlot))) {
      const std::vector<uint8_t> bytes = ReadWhole(entry.path());
      if (IsProfile(entry.path())) WriteWhole(fs::path(game.folder.Path()) / entry.path().filename(), bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
  SetBytes(state, game);
}
BENCHMARK(BM_PlainReadOfASlot)->Unit(benchmark::kMillisecond);

void BM_SaveGame(benchmark::State& state) {
  SavedGame game;
  if (!game.ready) return state.SkipWithError("the generated game could not be saved");
  for (auto _ : state) benchmark::DoNotOptimize(game.Client().WriteSlot(WrittenSlot));
  SetBytes(state, game);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// The same files written from memory into a new folder in place of the last one, as a save
// stages a slot; the profiles read from the program folder first, as a save copies them.
void BM_PlainWriteOfASlot(benchmark::State& state) {
  SavedGame game;
  if (!game.ready) return state.SkipWithError("the generated game could not be saved");
  const fs::path target = game.SlotFolder(WrittenSlot);
  std::vector<std::pair<fs::path, std::vector<uint8_t>>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(game.SlotFolder(SavedSlot)))
    files.emplace_back(entry.path().filename(), ReadWhole(entry.path()));
  for (auto _ : state) {
    fs::remove_all(target);
    fs::create_directory(target);
    for (const auto& [name, bytes] : files)
      WriteWhole(target / name, IsProfile(name) ? ReadWhole(fs::path(game.folder.Path()) / name) : bytes);
  }
  SetBytes(state, game);
}
BENCHMARK(BM_PlainWriteOfASlot)->Unit(benchmark::kMillisecond);

}  // namespace
