#pragma once
// How the houses of a date stand to each other: alliances written into both houses' lists,
// subordination into the master's list with the vassal's overlord set (a vassal has no ties of its
// own), and attitudes, mirrored (80 between allies, 70 between master and vassal, 50 elsewhere unless
// the sources say).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/mkdata/scenario_source.h"

// houses by house id; ids maps a house's key to its id. A mistake is an error at its line.
void RelateHouses(const std::vector<const HouseSource*>& houses, const std::map<std::string, uint8_t>& ids);
