#pragma once
// Game paths are written as the game writes them (".\DA\SYSTEM.BIN"); the host sees them relative to
// the program folder, which is the current directory at start.

#include <string>

// ".\DA\SYSTEM.BIN" -> "./DA/SYSTEM.BIN"; Shift-JIS bytes are turned into UTF-8.
std::string HostPath(const std::string& gamePath);

// True when the game path names an existing regular file.
bool GameFileExists(const std::string& gamePath);
