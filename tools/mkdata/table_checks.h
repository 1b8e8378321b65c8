#pragma once
// Every rule a scenario's tables must keep for the game to run them as the rules expect: the links
// between the records, the id bands, the relations, the value ranges, and the fields the game
// derives. Reads the tables and Game as loaded; changes nothing.

#include <string>
#include <vector>

// One line per problem, each starting with where ("DA/BUSYO.BIN general 12: ..."); empty when sound.
std::vector<std::string> ScenarioTableProblems(const std::string& folder);
