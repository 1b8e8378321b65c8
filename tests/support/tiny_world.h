#pragma once
// Small worlds and game folders built in code, for tests that need tables, scenarios and slots.

#include <cstdint>
#include <string>

class GameFolder;

// Every record empty with its none values, every attitude 50, every province owning six castles of
// its own, every castle independent; the game state cleared but for the program's shared fonts, palette and
// wallpaper, with every house in the turn order by its id.
void BuildEmptyWorld();

// The empty world with two houses in provinces 0 and 1:
// - house 1: castles 2 and 3 of province 0, corps 64 (head general 10 "織田  信長" and general 11)
//   in castle 2;
// - house 2: castle 4 of province 0 and castle 6 of province 1, corps 65 (head general 20
//   "武田  信玄") in castle 6.
// A fresh scenario: no player house yet, phase 6, spring of the given year.
void BuildTinyWorld(uint16_t year = 1560, uint8_t season = 0);

// Writes the tables and the game state into a folder of the game folder ("DA", "D0", ...) as a
// scenario (with its TITLE.BIN) or as a saved game; the header is made from the state.
void WriteScenarioFolder(const GameFolder& folder, const std::string& name, const std::string& title);
void WriteSavedFolder(const GameFolder& folder, const std::string& name);
// A slot that holds no game: only its SYSTEM.BIN, year 0xFFFF.
void WriteEmptySlot(const GameFolder& folder, const std::string& name);
// The tiny world as all three scenarios, five empty slots, SENZYUTU.BIN and the working copies of
// the history and the profiles.
void WriteTinyGame(const GameFolder& folder);
