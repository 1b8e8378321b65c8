/*
 * Open writes a small game folder, starts the program with every modal box answered OK, finds the
 * frame's MDI client, copies the map file and loads the generated world, then snapshots the world
 * tables and Game into world. Restart copies that snapshot back, reseeds the runtime random
 * generator from the restored seed and resets the script, so every run begins from the same world.
 * Restart needs an Open that returned true, since it uses client and the saved tables.
 */
#include "bench/shown_game.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "bench/generated_world.h"
#include "model/world_tables.h"
#include "platform/runtime_random.h"
#include "support/tiny_world.h"

void WorldCopy::Save() {
  // Cleared first so a second Save replaces the copy instead of appending to it.
  tables.clear();
  for (const TableFile& table : WorldTableFiles) {
    const auto* bytes = static_cast<const uint8_t*>(table.data);
    tables.emplace_back(bytes, bytes + table.bytes);
  }
  state = Game;
}

void WorldCopy::Restore() const {
  // Table i goes back to WorldTableFiles[i], so the order and sizes must match those of Save.
  for (std::size_t i = 0; i < tables.size(); ++i)
    std::copy(tables[i].begin(), tables[i].end(), static_cast<uint8_t*>(WorldTableFiles[i].data));
  Game = state;
}

bool ShownGame::Open(bool palettes) {
  WriteTinyGame(folder);
  modals.Always([](ModalRun& run) { run.window.CloseWindow(IDOK); });
  app = std::make_unique<TGxApp>();
  // The stop condition already holds, so this run returns at once.
  app->RunUntil([] { return true; }, 0);
  client = &static_cast<TGxMDIClient&>(static_cast<TDecoratedMDIFrame*>(app->GetMainWindow())->GetMDIClient());
  // The player's turns read the focused province's block from the map file.
  std::error_code copied;
  // Errors come back through copied, not as an exception.
  std::filesystem::copy_file(GeneratedGamePath() + "/SENZYUTU.BIN", folder.Path() + "/SENZYUTU.BIN",
                             std::filesystem::copy_options::overwrite_existing, copied);
  // Any failure returns before the world is saved.
  if (!LoadGeneratedWorld() || !CopyGeneratedProfiles(folder.Path()) || copied) return false;
  Game.flowGame = 1;
  Ui.computerFightsPlayerBattles = 1;  // the player's battles are fought unseen, as in the soaks
  app->GetMainWindow()->Show(true);
  if (palettes) client->OpenInfoPalettes();
  world.Save();
  return true;
}

void ShownGame::Restart() {
  world.Restore();
  // Seeded from the restored seed, so each run draws the same numbers.
  RuntimeSrand(Game.randomSeed);
  client->Sequencer().Reset();
}
