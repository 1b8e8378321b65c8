#pragma once
// How long a modal run may last on the virtual clock before the test takes it as hung.

#include <cstdint>

// A window nobody answers fails the test soon.
constexpr uint64_t UnansweredWindowMs = 10 * 60 * 1000;
// While a battle's window is open, it and every window opened over it may last as long as a battle
// can: its rows wait on the player's orders, which run no window of their own, for as long as he
// takes, so a long battle is judged by the test's own time and stall checks, not by this limit.
constexpr uint64_t BattleWindowMs = 2 * 3600 * 1000;
