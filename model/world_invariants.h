// Consistency of the links between the world tables, checked by the season soak and the tests.
#pragma once

#include <string>
#include <vector>

// One readable line per broken invariant of the world tables ("corps 70: stands in no castle"),
// empty when the world is sound. Reads the tables only.
std::vector<std::string> WorldInvariantProblems();
