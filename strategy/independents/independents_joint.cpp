// The independents' joint operations (共同作戦): in a province whose independents act together, the
// corps of every castle they hold there, strongest first, go in threes into one staging castle next
// to a target, or gather in their weakest castle when no target suits them. A stronghold's castle
// (its first corps led by a status-9 general) is never a staging or gathering castle: its generals
// keep out of the operations.

#include <algorithm>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/independents/independents_rules.h"
#include "strategy/independents/independents_targets.h"

namespace {

constexpr std::size_t MaxPlanned = 30;
constexpr std::size_t GroupSize = 3;
constexpr uint16_t ReadyStrength = 150;
constexpr int32_t Highlighted = 3;
constexpr int32_t Plain = 4;

// The corps of the province's reached castles, not led by a status-9 general, at most 30, the most
// soldiers first.
std::vector<uint16_t> CollectReachedCorps(const ProvinceRecord& p) {
  std::vector<uint16_t> corps;
  for (uint32_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
    if (Castles[k].actionFlag != Reach::Reached) continue;
    for (uint16_t c : Castles[k].garrison)
      if (c < CorpsCount && corps.size() < MaxPlanned && !LedByStatusNine(c)) corps.push_back(c);
  }
  std::stable_sort(corps.begin(), corps.end(),
                   [](uint16_t a, uint16_t b) { return CountCorpsSoldiers(a) > CountCorpsSoldiers(b); });
  return corps;
}

// A reached castle not yet used that is no stronghold's.
bool OpenToGroup(uint16_t castle) {
  return castle < CastleCount && Castles[castle].actionFlag == Reach::Reached && Castles[castle].actionCount == 0 &&
         !HeldByStatusNine(castle);
}

// The last castle linked to the target that is open to a group; NoCastle when none.
uint16_t StagingCastle(uint16_t target) {
  uint16_t found = NoCastle;
  for (uint16_t link : Castles[target].links) {
    const uint16_t k = LinkWordCastle(link);
    if (OpenToGroup(k)) found = k;
  }
  return found;
}

// The castle of the province open to a group with the weakest works, the first on ties; NoCastle when
// none.
uint16_t GatheringCastle(const ProvinceRecord& p) {
  uint16_t found = NoCastle;
  for (uint32_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
    const CastleRecord& castle = Castles[k];
    if (!OpenToGroup(static_cast<uint16_t>(k))) continue;
    if (found == NoCastle || castle.level + castle.terrain < Castles[found].level + Castles[found].terrain)
      found = static_cast<uint16_t>(k);
  }
  return found;
}

// Puts the corps into garrison slot `slot` of the castle; the corps standing there takes the mover's
// place in its former castle. Both castles stay packed, so each move reads where the mover stands now.
void MoveIntoSlot(uint16_t corps, uint16_t castle, std::size_t slot) {
  const uint16_t from = Corps[corps].castle;
  const uint16_t fromSlot = FindCorpsSlotInCastle(corps);
  if (from >= CastleCount || fromSlot == NoSlot || (from == castle && fromSlot == slot)) return;
  const uint16_t other = Castles[castle].garrison[slot];
  Castles[castle].garrison[slot] = corps;
  Castles[from].garrison[fromSlot] = other;
  Corps[corps].castle = castle;
  if (other != NoCorps) Corps[other].castle = from;
  CompactCastleCorps(from);
  CompactCastleCorps(castle);
}

}  // namespace

void TGxMDIClient::PlanIndependentJointOperation(uint16_t corps) {
  const uint16_t s = Corps[corps].castle;
  const uint8_t province = FindCastleProvince(s);
  if (province >= ProvinceCount || Provinces[province].mark == 0) return;
  const ProvinceRecord& p = Provinces[province];
  events->Post(new KuniEvent(province, Highlighted));
  MarkReachableCastles(s, ReachMode::AllIndependents);
  for (uint32_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) Castles[k].actionCount = 0;
  std::vector<uint16_t> planned = CollectReachedCorps(p);

  std::size_t next = 0;
  while (next < planned.size()) {
    const std::size_t end = std::min(planned.size(), next + GroupSize);
    int64_t strength = 0;
    for (std::size_t i = next; i < end; ++i) strength += CountCorpsSoldiers(planned[i]);
    // A group too weak to attack gathers; tested first, so a group of no soldiers divides by nothing.
    const uint16_t t = strength < ReadyStrength ? NoCastle : ChooseReachableTarget(province, strength, false);
    const uint16_t staging = t != NoCastle ? StagingCastle(t) : GatheringCastle(p);
    // A group with nowhere to gather ends the planning at once: the corps still listed stay joint
    // candidates and the province stays highlighted.
    if (staging == NoCastle && t == NoCastle) return;
    if (staging == NoCastle) break;
    Castles[staging].actionCount = 1;
    if (t != NoCastle) {
      Castles[t].actionCount = 1;
      Castles[t].actionFlag = Reach::InProvince;
    }
    for (std::size_t i = next; i < end; ++i) MoveIntoSlot(planned[i], staging, i - next);
    for (std::size_t i = next; i < end; ++i) {
      CorpsRecord& c = Corps[planned[i]];
      c.flags = static_cast<uint8_t>((c.flags & ~CorpsFlag::Assembling) | CorpsFlag::Acted);
      c.targetCastle = t;
    }
    ::RegroupCastleCorps(staging);
    RegroupSpecialCastleCorps(staging);
    next = end;
  }
  // A target with no castle to stage in stops the planning: the corps not yet grouped give up the
  // phase's flags and any target.
  for (std::size_t i = next; i < planned.size(); ++i) {
    CorpsRecord& c = Corps[planned[i]];
    c.flags &= static_cast<uint8_t>(~(CorpsFlag::Acted | CorpsFlag::Assembling));
    c.targetCastle = NoCastle;
  }
  events->Post(new KuniEvent(province, Plain));
}
