#pragma once
// Rows of the main script and of the battle window's script that the war tests run to.

#include <cstdint>

// The main script's first row of the checks after the battles.
constexpr uint32_t EndChecks = 0x0B000000;
// The battle window's script: the row that waits while the player picks the assault order.
constexpr uint32_t AssaultPickRow = 0x80010000;
