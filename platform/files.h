#pragma once
// Game paths are written as the game writes them (".\DA\SYSTEM.BIN"); the host sees them relative to
// the program folder, which is the current directory at start.

#include <functional>
#include <string>

// ".\DA\SYSTEM.BIN" -> "./DA/SYSTEM.BIN"; Shift-JIS bytes are turned into UTF-8.
std::string HostPath(const std::string& gamePath);

// True when the game path names an existing regular file.
bool GameFileExists(const std::string& gamePath);
// The size of the regular file standing at the game path itself (a symbolic link is not followed),
// or -1 when there is none.
long long GameFileBytes(const std::string& gamePath);

// A folder that is replaced whole (a save slot) is written beside it first, in its staged folder
// (".\D0\" -> ".\D0.NEW\"), and takes the folder's place in one step. The retired folder
// (".\D0.old\") only ever holds an old copy that could not be removed; nothing waits for it.
std::string StagedFolder(const std::string& folderPath);
std::string RetiredFolder(const std::string& folderPath);

// Removes whatever stands at the path: a folder with everything in it, a file, or a symbolic link
// (the link itself, never what it points to). True when nothing stands there afterwards.
bool RemoveGamePath(const std::string& gamePath);

// An empty staged folder for the folder, made after clearing whatever stood there; a leftover that
// cannot be removed is moved to the retired folder. False when no empty staged folder could be made.
bool PrepareStagedFolder(const std::string& folderPath);

// Flushes every file of a folder, and the folder itself, to the disk.
bool SyncGameFolder(const std::string& gamePath);

// Puts the filled staged folder in the folder's place in one step, so the folder is always there
// whole, old or new, even when the program is killed on the way; the old copy is then removed.
// False, with the folder untouched, when the staged folder cannot take its place.
bool ReplaceGameFolder(const std::string& folderPath);

// Mends what a replacement cut short left: a missing folder is restored from its staged copy, else
// from its retired one, whichever isWhole accepts first; leftovers beside a folder that stands are
// removed. True when the folder stands afterwards.
bool RepairGameFolder(const std::string& folderPath, const std::function<bool(const std::string&)>& isWhole);
