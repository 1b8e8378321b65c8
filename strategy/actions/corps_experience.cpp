/*
 * Changes one stat of each general of a corps by single points on a draw per general:
 * GainCorpsExperience raises the field PointsOf picks, LowerCorpsGeneralStat wears loyalty down.
 */
#include "strategy/actions/corps_experience.h"

#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

constexpr uint8_t MostPoints = 200;

uint8_t* PointsOf(GeneralRecord& g, int kind) {
  switch (kind) {
    case Experience::Military: return &g.military;
    case Experience::Politics: return &g.politics;
    case Experience::Intellect: return &g.intellect;
    // Null, for a general of nonzero status or an unknown kind, leaves that general's drawn gain
    // unused.
    case Experience::Loyalty: return g.status == 0 ? &g.loyalty : nullptr;
    default: return nullptr;
  }
}

}  // namespace

void GainCorpsExperience(uint16_t corps, int kind, int chance) {
  if (corps >= CorpsCount) return;
  for (uint16_t member : Corps[corps].members) {
    if (member >= GeneralCount) continue;
    if (Random(99) >= chance) continue;
    uint8_t* points = PointsOf(Generals[member], kind);
    if (points && *points < MostPoints) ++*points;
  }
}

void LowerCorpsGeneralStat(uint16_t corps, int kind) {
  if (kind != Experience::Loyalty || corps >= CorpsCount) return;
  for (uint16_t member : Corps[corps].members) {
    if (member >= GeneralCount) continue;
    GeneralRecord& g = Generals[member];
    // A general at loyalty 1 is passed over, so loyalty never reaches 0 here.
    if (g.status != 0 || g.loyalty <= 1) continue;
    if (Random(100) < 50) --g.loyalty;
  }
}
