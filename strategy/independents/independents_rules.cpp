/*
 * Rules shared by the independents' phases: whether a corps or castle is led by a status-9
 * general, a breadth-first reach search, and the regrouping of a castle's corps.
 * MarkReachableCastles writes a Reach value into the actionFlag of every castle, which the joint
 * planning reads afterwards to pick corps and staging castles, so each search replaces the last
 * one's marks. Regroup pools the generals of a castle's corps of one kind, deals them out again
 * strongest first, and packs the garrison with CompactCastleCorps.
 */
#include "strategy/independents/independents_rules.h"

#include <algorithm>
#include <vector>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

constexpr uint8_t StrongholdStatus = 9;
// Must equal the bit that the typhoon event sets in Game.weatherFlags.
constexpr uint8_t TyphoonFlag = 0x02;

// Regroups the garrison corps whose leader is ordinary (special false) or special (true).
void Regroup(uint16_t castle, bool special) {
  if (castle >= CastleCount) return;
  std::vector<uint16_t> corps;
  for (uint16_t c : Castles[castle].garrison) {
    if (c >= CorpsCount || Corps[c].members[0] >= GeneralCount) continue;
    if ((Generals[Corps[c].members[0]].status != 0) == special) corps.push_back(c);
  }
  // A corps alone has no one to trade generals with.
  if (corps.size() < 2) return;

  std::vector<uint16_t> members;
  for (uint16_t c : corps)
    for (uint16_t g : Corps[c].members)
      if (g < GeneralCount) {
        // aiMark carries each general's old corps morale through the redeal and is reset to 0 once
        // it has been used.
        Generals[g].aiMark = Corps[c].morale;
        members.push_back(g);
      }
  std::stable_sort(members.begin(), members.end(),
                   [](uint16_t a, uint16_t b) { return Generals[a].soldiers > Generals[b].soldiers; });

  std::size_t next = 0;
  for (uint16_t c : corps) {
    CorpsRecord& record = Corps[c];
    uint32_t soldiers = 0, weighted = 0;
    for (uint16_t& slot : record.members) {
      // Slots fill in order, strongest first, so the first corps gets the best generals and only
      // trailing corps can end up empty.
      slot = next < members.size() ? members[next++] : NoGeneral;
      if (slot == NoGeneral) continue;
      GeneralRecord& g = Generals[slot];
      g.corps = c;
      soldiers += g.soldiers;
      weighted += uint32_t{g.soldiers} * g.aiMark;
      g.aiMark = 0;
    }
    if (record.members[0] == NoGeneral) {
      for (uint16_t& entry : Castles[castle].garrison)
        if (entry == c) entry = NoCorps;
      record.flags = 0;
      record.targetCastle = NoCastle;
      record.castle = NoCastle;
      record.morale = 0;
      continue;
    }
    // Soldier-weighted morale: 100 soldiers at 80 and 50 at 50 give (8000 + 2500) / 150 = 70.
    record.morale = static_cast<uint8_t>(soldiers > 0 ? weighted / soldiers : 0);
  }
  // A dissolved corps must leave no hole before the ones that stay.
  CompactCastleCorps(castle);
}

}  // namespace

bool LedByStatusNine(uint16_t corps) {
  if (corps >= CorpsCount) return false;
  const uint16_t leader = Corps[corps].members[0];
  return leader < GeneralCount && Generals[leader].status == StrongholdStatus;
}

bool HeldByStatusNine(uint16_t castle) { return castle < CastleCount && LedByStatusNine(Castles[castle].garrison[0]); }

void MarkReachableCastles(uint16_t castle, ReachMode mode) {
  for (CastleRecord& k : Castles) k.actionFlag = Reach::Outside;
  if (castle >= CastleCount) return;
  const uint8_t province = FindCastleProvince(castle);
  if (province < ProvinceCount)
    for (uint32_t k = Provinces[province].firstCastle; k <= Provinces[province].lastCastle && k < CastleCount; ++k)
      Castles[k].actionFlag = Reach::InProvince;
  const CastleRecord& start = Castles[castle];
  const bool typhoon = (Game.weatherFlags & TyphoonFlag) != 0;
  // A castle's flag leaves InProvince before it is queued, so it is queued at most once and
  // CastleCount entries suffice.
  static uint16_t queue[CastleCount];
  std::size_t head = 0, tail = 0;
  Castles[castle].actionFlag = Reach::Reached;
  queue[tail++] = castle;
  while (head < tail) {
    const uint16_t h = queue[head++];
    const bool stronghold = HeldByStatusNine(h);
    for (uint16_t link : Castles[h].links) {
      const uint16_t x = LinkWordCastle(link);
      if (x >= CastleCount || (typhoon && LinkWordIsSea(link))) continue;
      CastleRecord& next = Castles[x];
      // Only castles of the start's province are visited, so the search never leaves it.
      if (next.actionFlag != Reach::InProvince) continue;
      const bool same = next.ownerHouse == start.ownerHouse &&
                        (mode == ReachMode::AllIndependents || next.indepBand == start.indepBand);
      if (same) {
        next.actionFlag = Reach::Reached;
        queue[tail++] = x;
      } else if (!stronghold) {
        next.actionFlag = Reach::Attackable;
      }
    }
  }
}

void RegroupCastleCorps(uint16_t castle) { Regroup(castle, false); }
void RegroupSpecialCastleCorps(uint16_t castle) { Regroup(castle, true); }
