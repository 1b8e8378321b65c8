#include "model/castle_paths.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <iterator>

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

// Calls visit(castle, cost, sea) for each link of castle `from` to a castle whose relation is Own,
// in link order: the road distance, tripled where a disaster struck either end, and whether the
// link crosses the sea.
template <typename Visit>
void ForEachOwnLink(uint16_t from, Visit visit) {
  const CastleRecord& castle = Castles[from];
  const bool fromHit = castle.disasterHit != 0;
  for (uint16_t link : castle.links) {
    const uint16_t f = link & LinkCastleBits;
    if (f >= CastleCount || Castles[f].relation != CastleRelation::Own) continue;
    uint32_t cost = LinkWordDistance(link);
    if (fromHit || Castles[f].disasterHit != 0) cost *= 3;
    visit(f, cost, (link & LinkSea) != 0);
  }
}

// While a CastlePathMemo keeps, nothing ForEachOwnLink reads changes: each castle's own links are
// found the first time a search leaves it and read from here by the searches after.
struct KeptOwnLinks {
  struct Link {
    uint16_t castle;
    uint8_t cost;  // at most 3 * 63
    bool sea;
  };
  struct Castle {
    uint32_t memo = 0;  // the memo the links were found in; 0 none
    uint8_t count = 0;
    Link links[LinkSlots];
  };
  uint32_t memo = 0;  // the memo that keeps now; each one numbered anew
  Castle castles[CastleCount];

  void StartMemo() {
    if (++memo != 0) return;
    // Numbered round: no castle's links may pass for the new memo's.
    for (Castle& castle : castles) castle.memo = 0;
    memo = 1;
  }

  template <typename Visit>
  void ForEach(uint16_t from, Visit visit) {
    Castle& kept = castles[from];
    if (kept.memo != memo) {
      kept.memo = memo;
      kept.count = 0;
      ForEachOwnLink(from, [&kept](uint16_t f, uint32_t cost, bool sea) {
        kept.links[kept.count++] = {f, static_cast<uint8_t>(cost), sea};
      });
    }
    // Read once: the search's stores could alias a byte count.
    const std::size_t count = kept.count;
    for (std::size_t i = 0; i < count; ++i) visit(kept.links[i].castle, kept.links[i].cost, kept.links[i].sea);
  }
};
KeptOwnLinks keptOwnLinks;

// The relaxation from start through the castles whose relation is Own: dist of every castle reached
// (CutOff where only a closed sea link reaches it), those castles in touched, each once; their
// count. With Typhoon the typhoon's rule on the sea links of struck castles is compiled in; with
// Kept the links come from keptOwnLinks.
template <bool Typhoon, bool Kept>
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
    // A castle in the queue was reached below CutOff, and no link of its own lowers its cost.
    const uint32_t here = dist[e];
    const bool seaClosed = Typhoon && Castles[e].disasterHit == 1;
    const auto visit = [&](uint16_t f, uint32_t cost, bool sea) {
      if (seaClosed && sea && dist[f] >= CutOff) {
        if (dist[f] == Unreached) touched[touchedCount++] = f;
        dist[f] = CutOff;
        return;
      }
      const uint32_t reached = here + cost;
      if (reached >= dist[f] || reached >= CutOff) return;
      if (dist[f] == Unreached) touched[touchedCount++] = f;
      dist[f] = static_cast<uint16_t>(reached);
      if (pending == QueueSlots) return;
      queue[tail] = f;
      tail = (tail + 1) % QueueSlots;
      ++pending;
    };
    if (Kept)
      keptOwnLinks.ForEach(e, visit);
    else
      ForEachOwnLink(e, visit);
  }
  return touchedCount;
}

// The distances of a search, Unreached everywhere between searches: a search sets only those of the
// castles it reaches, and sets them back when it is done.
struct SearchDistances {
  uint16_t dist[CastleCount];
  SearchDistances() { std::fill(std::begin(dist), std::end(dist), Unreached); }
};
SearchDistances searchDistances;

// A search's route costs: each reached castle in `castles`, its cost at the same index; their count.
// With kept, the castles' own links come from keptOwnLinks.
std::size_t Search(uint16_t start, uint8_t house, uint16_t (&castles)[CastleCount], uint8_t (&costs)[CastleCount],
                   bool kept) {
  uint16_t(&dist)[CastleCount] = searchDistances.dist;
  const bool typhoon = (Game.weatherFlags & TyphoonFlag) != 0;
  const std::size_t count = typhoon ? (kept ? Relax<true, true>(start, dist, castles)
                                            : Relax<true, false>(start, dist, castles))
                                    : (kept ? Relax<false, true>(start, dist, castles)
                                            : Relax<false, false>(start, dist, castles));
  const uint32_t factor = 101u - (house < HouseCount ? Houses[house].mobilisation : 0u);
  for (std::size_t i = 0; i < count; ++i) {
    const uint16_t c = castles[i];
    uint8_t cost = RouteCost::CutOffByTyphoon;
    if (dist[c] != CutOff) {
      const uint32_t scaled = factor * dist[c] / 100u;
      cost = static_cast<uint8_t>(scaled < RouteCost::Unreachable ? scaled : RouteCost::Unreachable);
    }
    costs[i] = cost;
    dist[c] = Unreached;
  }
  return count;
}

void ClearRouteCosts() {
  // Every search outside a memo, and a memo's first, writes every castle's cost, some hundred times
  // a season: unrolled, the loop is little more than its stores.
#pragma GCC unroll 32
  for (CastleRecord& castle : Castles) castle.routeCost = RouteCost::Unreachable;
}

// The searches a CastlePathMemo keeps, their castles and costs end to end in one pool.
struct KeptSearches {
  struct Kept {
    uint16_t start;
    uint8_t house;
    uint16_t first;
    uint16_t size;
  };
  static constexpr std::size_t SearchSlots = 64;
  static constexpr std::size_t PoolSlots = 8 * CastleCount;
  static_assert(PoolSlots <= 0xFFFF);

  bool keeping = false;
  Kept searches[SearchSlots];
  std::size_t searchCount = 0;
  uint16_t castles[PoolSlots];
  uint8_t costs[PoolSlots];
  std::size_t used = 0;
  // The kept search whose costs routeCost holds, every castle it did not reach Unreachable; -1
  // when that is not known.
  int written = -1;

  void Forget() {
    searchCount = 0;
    used = 0;
    written = -1;
  }
  int Find(uint16_t start, uint8_t house) const {
    for (std::size_t i = 0; i < searchCount; ++i)
      if (searches[i].start == start && searches[i].house == house) return static_cast<int>(i);
    return -1;
  }
  // The new search's index; -1 when there is no room for it.
  int Keep(uint16_t start, uint8_t house, const uint16_t* reached, const uint8_t* cost, std::size_t size) {
    if (searchCount == SearchSlots || PoolSlots - used < size) return -1;
    searches[searchCount] = {start, house, static_cast<uint16_t>(used), static_cast<uint16_t>(size)};
    std::memcpy(castles + used, reached, size * sizeof *reached);
    std::memcpy(costs + used, cost, size);
    used += size;
    return static_cast<int>(searchCount++);
  }
};

KeptSearches kept;

// Writes the costs of a search, every castle it did not reach Unreachable: while a memo keeps, only
// the castles the search before reached need clearing.
void WriteRouteCosts(const uint16_t* castles, const uint8_t* costs, std::size_t size) {
  if (kept.keeping && kept.written >= 0) {
    const KeptSearches::Kept& before = kept.searches[kept.written];
    for (std::size_t i = 0; i < before.size; ++i) Castles[kept.castles[before.first + i]].routeCost = RouteCost::Unreachable;
  } else {
    ClearRouteCosts();
  }
  for (std::size_t i = 0; i < size; ++i) Castles[castles[i]].routeCost = costs[i];
}

// Whether the route costs and the reached castles are those a fresh search writes: what a memo's
// holder promises.
[[maybe_unused]] bool MatchesFreshSearch(uint16_t start, uint8_t house, const ReachedCastles& reached) {
  uint16_t castles[CastleCount];
  uint8_t costs[CastleCount];
  const std::size_t size = Search(start, house, castles, costs, false);
  if (size != reached.size || !std::equal(castles, castles + size, reached.ids)) return false;
  uint8_t expected[CastleCount];
  std::memset(expected, RouteCost::Unreachable, sizeof expected);
  for (std::size_t i = 0; i < size; ++i) expected[castles[i]] = costs[i];
  for (std::size_t c = 0; c < CastleCount; ++c)
    if (Castles[c].routeCost != expected[c]) return false;
  return true;
}

}  // namespace

CastlePathMemo::CastlePathMemo() {
  kept.Forget();
  kept.keeping = true;
  keptOwnLinks.StartMemo();
}

CastlePathMemo::~CastlePathMemo() {
  kept.keeping = false;
  kept.Forget();
}

// A first-in first-out relaxation, not a priority search: while a typhoon blows, whether a struck
// castle's sea link is closed depends on whether its far end was already reached when the castle is
// looked at, so the order of the queue is part of the result.
void FindCastlePath(uint16_t start, uint8_t house, ReachedCastles& reached) {
  // A corps that stands nowhere reaches nothing.
  if (start >= CastleCount) {
    ClearRouteCosts();
    reached.size = 0;
    kept.written = -1;
    return;
  }
  const int found = kept.keeping ? kept.Find(start, house) : -1;
  if (found >= 0) {
    const KeptSearches::Kept& search = kept.searches[found];
    // The costs of the search asked for again may still stand: then nothing is written.
    if (found != kept.written) WriteRouteCosts(kept.castles + search.first, kept.costs + search.first, search.size);
    std::memcpy(reached.ids, kept.castles + search.first, search.size * sizeof *reached.ids);
    reached.size = search.size;
    kept.written = found;
  } else {
    uint8_t costs[CastleCount];
    reached.size = Search(start, house, reached.ids, costs, kept.keeping);
    WriteRouteCosts(reached.ids, costs, reached.size);
    if (kept.keeping) kept.written = kept.Keep(start, house, reached.ids, costs, reached.size);
  }
  assert(!kept.keeping || MatchesFreshSearch(start, house, reached));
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
