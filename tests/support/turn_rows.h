#pragma once
// Rows of the main script that tests wait for or step to.

#include <cstdint>

constexpr uint32_t MilitaryHead = 0x05000000;  // the military phase's first row
constexpr uint32_t MilitaryHold = 0x05020001;  // the player's turn waits for his commands
constexpr uint32_t PoliticsHead = 0x06000000;
constexpr uint32_t PoliticsHold = 0x06020001;
constexpr uint32_t OperationsHead = 0x07000000;
constexpr uint32_t OperationsHold = 0x07020001;
constexpr uint32_t IndependentsHead = 0x08000000;
constexpr uint32_t LastIndependentsStep = 0x08030000;  // the independents' last step, before the battles
constexpr uint32_t BattleHead = 0x09000000;
constexpr uint8_t EndChecksPhase = 0x0B;
