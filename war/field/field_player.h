#pragma once
// Where the player commands his side of a field battle: through the battle window's formation
// palette and his orders there.

#include <cstdint>

// The player's formation and placement for his side.
void AskPlayerFormation(uint8_t side);
// The player's half-round for his side.
void PlayerSideActs(uint8_t side);
