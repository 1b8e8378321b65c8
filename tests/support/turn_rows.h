#pragma once
// Rows of the main script that tests wait for or step to.

#include <cstdint>

constexpr uint32_t MilitaryHead = 0x05000000;  // the military phase's first row
constexpr uint32_t MilitaryHold = 0x05020001;  // the player's turn waits for his commands
constexpr uint32_t PoliticsHold = 0x06020001;
constexpr uint32_t OperationsHold = 0x07020001;
constexpr uint8_t EndChecksPhase = 0x0B;
