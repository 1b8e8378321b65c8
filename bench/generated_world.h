#pragma once
// The generated first scenario for the benchmarks: a whole country of full-size tables, as a
// player's game starts from it.

#include <string>

// The folder of the generated first scenario.
std::string GeneratedScenarioFolder();
// Copies the generated first scenario's profiles into the program folder, where a loaded game
// keeps its working copies; false when they cannot be copied.
bool CopyGeneratedProfiles(const std::string& programFolder);
// Reads the world tables and the game state of the generated first scenario, with the first living
// house as the player's; false when the generated game folder cannot be read.
bool LoadGeneratedWorld();
