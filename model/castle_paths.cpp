#include "model/castle_paths.h"

#include <cstddef>

#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/world_tables.h"

namespace {

constexpr uint16_t Unreached = 0xFFFF;
constexpr uint16_t CutOff = 0xFFFE;
constexpr uint8_t TyphoonFlag = 0x02;
// A castle is queued again each time its cost improves, so the queue may hold more entries than
// there are castles: a few hundred at most on maps of 431 castles even with five random links each.
// An entry that finds the queue full is dropped rather than overrunning it.
constexpr std::size_t QueueSlots = 4096;

}  // namespace

// A first-in first-out relaxation, not a priority search: while a typhoon blows, whether a struck
// castle's sea link is closed depends on whether its far end was already reached when the castle is
// looked at, so the order of the queue is part of the result.
void FindCastlePath(uint16_t start, uint8_t house) {
  uint16_t dist[CastleCount];
  uint16_t queue[QueueSlots];
  // The castles whose dist left Unreached, each once: only they need more than Unreachable below.
  uint16_t touched[CastleCount];
  std::size_t touchedCount = 0;
  for (uint16_t& d : dist) d = Unreached;
  dist[start] = 0;
  touched[touchedCount++] = start;
  std::size_t head = 0;
  std::size_t tail = 0;
  std::size_t pending = 1;
  queue[tail++] = start;
  const bool typhoon = (Game.weatherFlags & TyphoonFlag) != 0;

  while (pending > 0) {
    const uint16_t e = queue[head];
    head = (head + 1) % QueueSlots;
    --pending;
    const CastleRecord& from = Castles[e];
    for (uint16_t link : from.links) {
      const uint16_t f = LinkWordCastle(link);
      if (f >= CastleCount || Castles[f].relation != CastleRelation::Own) continue;
      if (typhoon && LinkWordIsSea(link) && from.disasterHit == 1 && dist[f] >= CutOff) {
        if (dist[f] == Unreached) touched[touchedCount++] = f;
        dist[f] = CutOff;
        continue;
      }
      uint32_t cost = LinkWordDistance(link);
      if (from.disasterHit != 0 || Castles[f].disasterHit != 0) cost *= 3;
      const uint32_t reached = dist[e] + cost;
      if (reached >= dist[f] || reached >= CutOff) continue;
      if (dist[f] == Unreached) touched[touchedCount++] = f;
      dist[f] = static_cast<uint16_t>(reached);
      if (pending == QueueSlots) continue;
      queue[tail] = f;
      tail = (tail + 1) % QueueSlots;
      ++pending;
    }
  }

  const uint32_t factor = 101u - (house < HouseCount ? Houses[house].mobilisation : 0u);
  // Every castle's cost is written on every search, several hundred searches a season: unrolled,
  // the loop is little more than its stores.
#pragma GCC unroll 8
  for (CastleRecord& castle : Castles) castle.routeCost = RouteCost::Unreachable;
  for (std::size_t i = 0; i < touchedCount; ++i) {
    const uint16_t c = touched[i];
    uint8_t cost = RouteCost::CutOffByTyphoon;
    if (dist[c] != CutOff) {
      const uint32_t scaled = factor * dist[c] / 100u;
      cost = static_cast<uint8_t>(scaled < RouteCost::Unreachable ? scaled : RouteCost::Unreachable);
    }
    Castles[c].routeCost = cost;
  }
}

void MarkUnreachableCastles(uint16_t start) {
  for (CastleRecord& castle : Castles)
    if (castle.routeCost >= RouteCost::Unreachable) castle.mapMark = 1;
  Castles[start].mapMark = 2;
}

void ClearCastleMapMarks() {
  for (CastleRecord& castle : Castles) castle.mapMark = 0;
}
