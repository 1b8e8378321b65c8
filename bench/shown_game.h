#pragma once
// The program on the generated first scenario, on screen as in a game, for the benchmarks that run
// the main script or the computer's turns: the world is kept so that every run starts from it.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/gx_app.h"
#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "support/game_folder.h"
#include "support/modal_script.h"

// The world tables and the game state, kept so every run starts from the same world.
struct WorldCopy {
  void Save();
  void Restore() const;

  std::vector<std::vector<uint8_t>> tables;
  GameState state{};
};

// The frame with the map, and with palettes the information palettes. Every box is answered OK (a
// new retainer of the player's house who asks to be taken on is).
struct ShownGame {
  // False when the generated game folder cannot be read.
  bool Open(bool palettes);
  // The kept world again, the generator seeded from it, the script at its first row.
  void Restart();

  GameFolder folder;
  ModalScript modals;
  std::unique_ptr<TGxApp> app;
  TGxMDIClient* client = nullptr;
  WorldCopy world;
};
