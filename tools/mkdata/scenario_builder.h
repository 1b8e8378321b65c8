#pragma once
// Builds one start date into the game's own tables (Provinces, Castles, Houses, Corps, Generals,
// Renames and Game): houses with their castles, corps and generals, the independents, the special
// generals of the events, and every field the game derives, computed with the game's own rules.

#include <string>
#include <vector>

#include "tools/mkdata/geography.h"
#include "tools/mkdata/people.h"
#include "tools/mkdata/scenario_source.h"

// What the profiles say of a general record.
struct GeneralNote {
  enum Role {
    Head,
    Family,
    Retainer,
    Newcomer,
    Independent,
    Religious,
    EventLeader,
    Refugee,
    Placeholder,
    Wanderer,
    Model
  };
  Role role = Model;
  int person = -1;  // index into People::persons; -1 for a man of our own invention
  int house = -1;   // the house he serves or will join
  int province = 0;
};

struct BuiltScenario {
  std::vector<GeneralNote> generals;   // by general id
  std::vector<std::string> houseKeys;  // by house id; empty for an unused id
};

// First id of the religious-uprising placeholders; the first of them gets triple guns in a force.
constexpr int PlaceholderFirstId = 470;

// Builds the scenario into the tables; a mistake in the sources is a DataError at its line.
BuiltScenario BuildScenario(const Geography& geo, const People& people, const ScenarioSource& source);
