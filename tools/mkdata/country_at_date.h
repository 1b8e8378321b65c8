#pragma once
// The provinces and castles of the world tables at a scenario's stored date: the sources describe
// the country at the start of 1560, and a later date grows it season by season by the game's own
// rules (koku, mines, towns and gun levels), with the castle rebuilds that happened by then.

#include <vector>

#include "tools/mkdata/geography.h"

// Fills Provinces and Castles (owners left to the independents, no garrisons) for the date.
void FillCountry(const Geography& geo, int storedYear, int storedSeason);
// Gun production level of every province at the date.
std::vector<int> GunLevelsAt(const Geography& geo, int storedYear, int storedSeason);
