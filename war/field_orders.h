#pragma once
// The computer's orders on the field: how a side the player does not command spends its
// half-round. Everything works on BattleWork and the world tables.

#include <cstdint>

// A computer side's half-round: it refills empty formation columns from the reserve, gives each
// formation unit an order in the order of urgency, moves or strikes with its detached unit, lets
// the units that did nothing rest, and ends with the field's end check.
void ComputerSideActs(uint8_t side);
