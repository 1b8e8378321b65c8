#pragma once
// Game paths are written as the game writes them (".\DA\SYSTEM.BIN"); the host sees them relative to
// the program folder, which is the current directory at start.

#include <string>

// ".\DA\SYSTEM.BIN" -> "./DA/SYSTEM.BIN"; Shift-JIS bytes are turned into UTF-8.
std::string HostPath(const std::string& gamePath);

// True when the game path names an existing regular file.
bool GameFileExists(const std::string& gamePath);

// Folders the save code stages a slot in before it replaces the slot whole.
bool MakeGameFolder(const std::string& gamePath);
// Removes a folder and everything in it; a folder that does not exist is no error.
void RemoveGameFolder(const std::string& gamePath);
// Puts the staged folder in the place of the target folder: the target is replaced only when the
// staged one is in place, so a failure leaves one of the two whole.
bool ReplaceGameFolder(const std::string& stagedPath, const std::string& targetPath);
