#pragma once
// The fields of a scenario the game itself derives or keeps in step (owners, koku, ranks, command
// points, troops, loyalty, stipends, member order, the independents' flags, the game state and the
// rename pools), computed with the game's own rules once the houses, corps and generals stand.

#include "tools/mkdata/geography.h"
#include "tools/mkdata/people.h"
#include "tools/mkdata/scenario_builder.h"
#include "tools/mkdata/scenario_source.h"

void DeriveFields(const Geography& geo, const People& people, const ScenarioSource& source, const BuiltScenario& built);

// GameState.soldierCap in a year, as the season phase sets it.
uint16_t SoldierCapIn(int year);
// The era (EraTable index) of a stored date and the year within it.
struct EraDate {
  uint8_t era;
  uint8_t eraYear;
};
EraDate EraOf(int year, int season);
