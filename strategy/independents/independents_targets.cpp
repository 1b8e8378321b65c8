// How the independents choose a castle to attack in their own province, one corps at a time or a
// group of three together, and how a single corps moves next to its target.

#include "strategy/independents/independents_targets.h"

#include <algorithm>

#include "app/gx_mdi_client.h"
#include "model/corps_rules.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/independents/independents_rules.h"

namespace {

constexpr uint16_t ReadyStrength = 150;
constexpr int BoldestOdds = 150;  // the most, in % of the own strength, an attack may face

bool IsAttackable(uint16_t castle) { return Castles[castle].actionFlag == Reach::Attackable; }

// Half as much again for a castle of the independents when a corps weighs alone.
int64_t Weighed(int64_t value, uint16_t castle, bool alone) {
  return alone && Castles[castle].ownerHouse == Independents ? value * 3 / 2 : value;
}

// The first linked castle of the target that the walk reached, the last one when `last`; NoCastle
// when none. With `unused`, only those not yet used in the phase (actionCount 0).
uint16_t ReachedNeighbour(uint16_t target, bool last, bool unused) {
  uint16_t found = NoCastle;
  for (uint16_t link : Castles[target].links) {
    const uint16_t k = LinkWordCastle(link);
    if (k >= CastleCount || Castles[k].actionFlag != Reach::Reached) continue;
    if (unused && Castles[k].actionCount != 0) continue;
    found = k;
    if (!last) break;
  }
  return found;
}

bool Links(uint16_t a, uint16_t b) {
  for (uint16_t link : Castles[a].links)
    if (LinkWordCastle(link) == b) return true;
  return false;
}

}  // namespace

uint16_t ChooseReachableTarget(uint8_t province, int64_t strength, bool alone) {
  const ProvinceRecord& p = Provinces[province];
  const uint32_t first = p.firstCastle, last = std::min<uint32_t>(p.lastCastle, CastleCount - 1);
  // The strongest castle weaker than we are.
  uint16_t best = NoCastle;
  int64_t bestValue = 0;
  for (uint32_t k = first; k <= last; ++k) {
    if (!IsAttackable(k)) continue;
    const int64_t value = Weighed(CountCastleSoldiers(k), k, alone);
    if (value > bestValue && value < strength) best = k, bestValue = value;
  }
  if (best != NoCastle) return best;
  // Else the weakest, and a stronger one only by a bold draw: a draw that fails leaves no target.
  int64_t least = 0;
  for (uint32_t k = first; k <= last; ++k) {
    if (!IsAttackable(k)) continue;
    const int64_t value = Weighed(CountCastleSoldiers(k), k, alone);
    if (value > 0 && (best == NoCastle || value < least)) best = k, least = value;
  }
  if (best != NoCastle) {
    const int64_t odds = least * 100 / strength;
    const bool bold = (alone && least <= strength) || (odds <= BoldestOdds && Random(100) < BoldestOdds - odds);
    return bold ? best : NoCastle;
  }
  // Else, with no garrison to attack, an empty castle, the weakest works first (a corps alone looks only
  // at works above 0).
  best = NoCastle;
  int64_t weakest = 0;
  for (uint32_t k = first; k <= last; ++k) {
    if (!IsAttackable(k) || CountCastleSoldiers(k) != 0) continue;
    const int64_t works = Weighed(Castles[k].level + Castles[k].terrain, k, alone);
    if (alone && works == 0) continue;
    if (best == NoCastle || works < weakest) best = k, weakest = works;
  }
  return best;
}

void TGxMDIClient::ChooseIndependentTarget(uint16_t corps) {
  CorpsRecord& k = Corps[corps];
  k.flags &= static_cast<uint8_t>(~(CorpsFlag::Acted | CorpsFlag::Assembling));
  k.targetCastle = NoCastle;
  const uint16_t s = k.castle;
  const uint8_t province = FindCastleProvince(s);
  if (province >= ProvinceCount || Provinces[province].mark == 0) return;
  const uint16_t strength = CountCastleSoldiers(s);
  if (strength < ReadyStrength) return;
  MarkReachableCastles(s, ReachMode::Band);
  const uint16_t t = ChooseReachableTarget(province, strength, true);
  if (t == NoCastle) return;

  // It moves into a free third slot of the first reached castle next to the target; where that is
  // full or missing it stays, and keeps the target only when its own castle is next to it.
  const uint16_t staging = ReachedNeighbour(t, false, false);
  if (staging != s) {
    if (staging != NoCastle && Castles[staging].garrison[GarrisonSlots - 1] == NoCorps)
      MoveCorpsBetweenCastles(corps, s, staging);
    else if (!Links(s, t))
      return;
  }
  k.targetCastle = t;
  k.flags |= CorpsFlag::Acted;
}
