#pragma once
// The checks of the people in a scenario's tables: corps and their bands, houses, families and
// relations, generals' names and values, the rename pools and the special generals of the events.

#include <string>
#include <vector>

// Adds one line per problem to out, each starting with the folder and file.
void CheckPeople(const std::string& folder, std::vector<std::string>& out);
