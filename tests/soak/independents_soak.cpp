/*
 * Checks the independents' phase for a soak. Take, at the phase's head, marks each corps from
 * IndependentCorpsFirst on whose first member is a status-9 general. Problems, after the phase,
 * reports a marked corps with a target castle or the Acted flag, and any member general above 500
 * soldiers.
 */
#include "soak/independents_soak.h"

#include "model/world_tables.h"
#include "war/battle/battle_results_corps.h"

namespace {

constexpr uint16_t SoldierLimit = 500;
constexpr uint8_t StrongholdStatus = 9;

bool LedByStronghold(const CorpsRecord& corps) {
  return corps.members[0] < GeneralCount && Generals[corps.members[0]].status == StrongholdStatus;
}

}  // namespace

void IndependentsPhaseCheck::Take() {
  strongholds_.assign(CorpsCount, false);
  for (std::size_t c = IndependentCorpsFirst; c < CorpsCount; ++c) strongholds_[c] = LedByStronghold(Corps[c]);
}

std::vector<std::string> IndependentsPhaseCheck::Problems() const {
  std::vector<std::string> out;
  for (std::size_t c = IndependentCorpsFirst; c < CorpsCount; ++c) {
    const CorpsRecord& corps = Corps[c];
    if (corps.members[0] >= GeneralCount) continue;
    const bool ordered = corps.targetCastle != NoCastle || (corps.flags & CorpsFlag::Acted);
    // The size test keeps Problems from reading strongholds_ when Take never ran.
    if (c < strongholds_.size() && strongholds_[c] && ordered)
      out.push_back("corps " + std::to_string(c) + ": a status-9 corps with a target");
    for (uint16_t g : corps.members)
      if (g < GeneralCount && Generals[g].soldiers > SoldierLimit)
        out.push_back("general " + std::to_string(g) + ": " + std::to_string(Generals[g].soldiers) + " soldiers");
  }
  return out;
}
