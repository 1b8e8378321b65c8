// Consistency of the links between the world tables, checked by the season soak and the tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One readable line per broken invariant of the world tables ("corps 70: stands in no castle"),
// empty when the world is sound. Each line begins with the table and id of the record it is about.
// Reads the tables only.
std::vector<std::string> WorldInvariantProblems();

// The lines of WorldInvariantProblems about records that contradict each other or name the wrong
// record, without the value rules (soldiers, guns, castle levels, provisions and attitudes within
// their bounds, a corps' members in order): the rules follow the links unchecked, while a value out
// of its bounds misleads nothing. What the load refuses; the game saves only worlds that pass.
std::vector<std::string> WorldLinkProblems();

// The houses' ties, also checked by the data builder on every scenario: an alliance is in both
// lists; a subordinate slot exactly when the vassal's overlord is the holder; no living house names
// a destroyed one or serves one; attitudes within 1..100 (they need not match both ways: a capture
// lowers one side only). One line per fault of a living house, without the house's name.
struct HouseProblem {
  std::size_t house;
  std::string text;
};
std::vector<HouseProblem> HouseRelationProblems();
