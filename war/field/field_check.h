#pragma once
// The battle work's rules for the field, checked after every half-round in the checked (debug)
// build. What breaks them is kept for tests to read; the program never stops for it.

#include <string>
#include <vector>

// The broken rules of BattleWork's units, columns and grid as they stand; empty when all hold.
std::vector<std::string> FieldWorkProblems();
// In the checked build, adds FieldWorkProblems() to the kept list; nothing otherwise.
void CheckFieldAfterHalfRound();
// What the checks found since the last call, and clears it.
std::vector<std::string> TakeFieldWorkProblems();
