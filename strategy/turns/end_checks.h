#pragma once
// The checks at the end of every season: the player's house destroyed, the country unified, the
// court's appointments of 太閤 and 関白, and the final year.

#include <cstdint>

// Set when a check has ended the game; the end-of-game step clears it after returning to the title.
extern uint8_t GameOverFlag;

// The house's total koku (recomputed) plus that of every house subordinate to it.
unsigned HouseStrength(uint8_t house);

// The court envoy's fanfare, also heard when a computer house is made 関白.
constexpr int32_t CourtEnvoySound = 0;
