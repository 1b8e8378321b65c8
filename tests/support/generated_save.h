#pragma once
// A generated scenario as a saved game: the whole country of the data builder's scenario folder,
// saved in slot 1 of a tiny game folder at the start of a season, ready to be loaded through the
// start and slot dialogs.

#include <cstdint>
#include <functional>
#include <string>

class GameFolder;
class ModalScript;

// Reads the world tables and the game state of a generated scenario folder ("DA", "DB" or "DC");
// false when it cannot be read.
bool ReadGeneratedScenario(const std::string& scenario);

// Writes the tiny game into the folder and the generated scenario into slot 1 ("D0") as `player`
// saved it at the start of a season, with the scenario's own profiles (the retainers offered come
// from them). prepare changes the read world as the test needs and names the player's house; tables
// and Game hold the saved world afterwards. False when the scenario or its profiles cannot be read.
bool WriteGeneratedSave(const GameFolder& folder, const std::string& scenario, const std::function<uint8_t()>& prepare);

// Answers the start and slot dialogs so that the program opens the game saved in slot 1, and every
// other box OK; the battle window runs on its own.
void OpenSlotOneAndAnswerOk(ModalScript& modals);

// The first living house, which a new player is offered first.
uint8_t FirstLivingHouse();
// The largest house by koku, the least likely to fall in a long game.
uint8_t LargestHouse();
