#pragma once
// The checks of the country in a scenario's tables: provinces, their castle ranges, regions and
// neighbours; castles, their values, owners and bands; the roads and sea links joining them.

#include <string>
#include <vector>

// Adds one line per problem to out, each starting with the folder and file.
void CheckCountry(const std::string& folder, std::vector<std::string>& out);
