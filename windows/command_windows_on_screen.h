#pragma once
// The commands' windows as the player sees them: the seam of strategy/commands/command_lists.h
// over the game object's map window, province map palette and command list.

#include <memory>

#include "strategy/commands/command_lists.h"

class TGxMDIClient;

std::unique_ptr<CommandWindows> MakeCommandWindowsOnScreen(TGxMDIClient& game);
