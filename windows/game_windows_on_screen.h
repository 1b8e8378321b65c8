#pragma once
// The game object's services' windows as the player sees them: the seam of core/game_windows.h over
// the game object's palettes, its map window and the modal windows of ui/.

#include <memory>

#include "core/game_windows.h"

class TGxMDIClient;

std::unique_ptr<GameWindows> MakeGameWindowsOnScreen(TGxMDIClient& game);
