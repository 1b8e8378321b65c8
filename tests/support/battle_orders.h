#pragma once
// Attack orders set by hand for the tests and benchmarks of battles.

#include <cstdint>

#include "model/world_tables.h"

struct AttackOrder {
  uint16_t corps = NoCorps;
  uint16_t target = NoCastle;
};

// A corps of a computer house next to a castle it may attack: with `againstPlayer` one of the
// player's, the castle his head stands in where a computer house borders it; otherwise a castle of
// another computer house. None found: NoCorps. Leaves the castle relations marked for some house.
AttackOrder FindAttack(bool againstPlayer);
// Takes back every order of the season and gives this one alone.
void GiveOnlyOrder(const AttackOrder& order);
