#pragma once
// What field battles did, counted for tests: the soak reads it to show that every kind of battle and
// every order happens. The program leaves it unset, and the battle code then counts nothing.

#include <array>
#include <cstdint>

struct FieldTraceCounts {
  std::array<int64_t, 6> results{};  // field battles by BattleWork.result
  int64_t breakthroughs = 0;
  int64_t routs = 0;  // units routed
  int64_t splits = 0;
  int64_t detachedCharges = 0;
  std::array<int64_t, 7> orders{};  // by action kind, rest included
};

// Set by a test to count; null otherwise.
extern FieldTraceCounts* FieldTrace;
