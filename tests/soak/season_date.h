#pragma once
// The game's year and season as a soak prints them: "1560/1".

#include <string>

#include "model/game_state.h"

inline std::string Date() { return std::to_string(Game.year) + "/" + std::to_string(Game.season); }
