#pragma once
// Where the player commands his side of a field battle. The battle window's palettes and orders
// take these over; until then they give his side the computer's choices, and nothing is shown.

#include <cstdint>

// The player's formation and placement for his side.
void AskPlayerFormation(uint8_t side);
// The player's half-round for his side.
void PlayerSideActs(uint8_t side);
