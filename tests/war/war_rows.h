#pragma once
// Rows of the main script and of the battle window's script that the war tests run to.

#include <cstdint>

// The main script: the last step of the independents' moves, just before the battles, and the
// first row of the checks after them.
constexpr uint32_t LastIndependentsStep = 0x08030000;
constexpr uint32_t EndChecks = 0x0B000000;
// The battle window's script: the row that waits while the player picks the assault order.
constexpr uint32_t AssaultPickRow = 0x80010000;
