#include "model/castle_paths.h"

#include <cstddef>
#include <cstring>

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

// The castle of a link word, or a number past every castle for the empty word: the one test that
// skips an empty entry also skips a link out of range.
constexpr uint16_t LinkCastleBits = 0x01FF;
static_assert(CastleCount <= LinkCastleBits && (NoLink & LinkCastleBits) >= CastleCount);

// The relaxation from start through the castles whose relation is Own: dist of every castle reached
// (CutOff where only a closed sea link reaches it), those castles in touched, each once; their
// count. With Typhoon the typhoon's rule on the sea links of struck castles is compiled in.
template <bool Typhoon>
std::size_t Relax(uint16_t start, uint16_t (&dist)[CastleCount], uint16_t (&touched)[CastleCount]) {
  uint16_t queue[QueueSlots];
  std::size_t touchedCount = 0;
  dist[start] = 0;
  touched[touchedCount++] = start;
  std::size_t head = 0;
  std::size_t tail = 0;
  std::size_t pending = 1;
  queue[tail++] = start;

  while (pending > 0) {
    const uint16_t e = queue[head];
    head = (head + 1) % QueueSlots;
    --pending;
    const CastleRecord& from = Castles[e];
    // A castle in the queue was reached below CutOff, and no link of its own lowers its cost.
    const uint32_t here = dist[e];
    const bool fromHit = from.disasterHit != 0;
    const bool seaClosed = Typhoon && from.disasterHit == 1;
    for (uint16_t link : from.links) {
      const uint16_t f = link & LinkCastleBits;
      if (f >= CastleCount || Castles[f].relation != CastleRelation::Own) continue;
      if (seaClosed && (link & LinkSea) != 0 && dist[f] >= CutOff) {
        if (dist[f] == Unreached) touched[touchedCount++] = f;
        dist[f] = CutOff;
        continue;
      }
      uint32_t cost = LinkWordDistance(link);
      if (fromHit || Castles[f].disasterHit != 0) cost *= 3;
      const uint32_t reached = here + cost;
      if (reached >= dist[f] || reached >= CutOff) continue;
      if (dist[f] == Unreached) touched[touchedCount++] = f;
      dist[f] = static_cast<uint16_t>(reached);
      if (pending == QueueSlots) continue;
      queue[tail] = f;
      tail = (tail + 1) % QueueSlots;
      ++pending;
    }
  }
  return touchedCount;
}

}  // namespace

// A first-in first-out relaxation, not a priority search: while a typhoon blows, whether a struck
// castle's sea link is closed depends on whether its far end was already reached when the castle is
// looked at, so the order of the queue is part of the result.
void FindCastlePath(uint16_t start, uint8_t house, ReachedCastles& reached) {
  // A corps that stands nowhere reaches nothing.
  if (start >= CastleCount) {
    for (CastleRecord& castle : Castles) castle.routeCost = RouteCost::Unreachable;
    reached.size = 0;
    return;
  }
  uint16_t dist[CastleCount];
  // The castles whose dist left Unreached, each once: only they need more than Unreachable below.
  uint16_t(&touched)[CastleCount] = reached.ids;
  static_assert(Unreached == 0xFFFF);
  std::memset(dist, 0xFF, sizeof dist);
  const std::size_t touchedCount =
      (Game.weatherFlags & TyphoonFlag) != 0 ? Relax<true>(start, dist, touched) : Relax<false>(start, dist, touched);

  const uint32_t factor = 101u - (house < HouseCount ? Houses[house].mobilisation : 0u);
  // Every castle's cost is written on every search, several hundred searches a season: unrolled,
  // the loop is little more than its stores.
#pragma GCC unroll 32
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
  reached.size = touchedCount;
}

void FindCastlePath(uint16_t start, uint8_t house) {
  ReachedCastles reached;
  FindCastlePath(start, house, reached);
}

void MarkUnreachableCastles(uint16_t start) {
  for (CastleRecord& castle : Castles)
    if (castle.routeCost >= RouteCost::Unreachable) castle.mapMark = 1;
  if (start < CastleCount) Castles[start].mapMark = 2;
}

void ClearCastleMapMarks() {
  for (CastleRecord& castle : Castles) castle.mapMark = 0;
}
