// The provinces a computer house aims at: entry 0 is its home, entries 1-3 the goals it turns to
// next, mixed at a new game and after a succession so that no two games unfold alike.

#include <utility>

#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/season/season_update.h"

void season::ShuffleGoalProvinces(uint8_t house) {
  uint8_t* goals = Houses[house].aiProvinces;
  for (int i = 1; i <= 3; ++i) std::swap(goals[i], goals[1 + Random(2)]);
}
