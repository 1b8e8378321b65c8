#pragma once
// How far a house can move from one castle through its own castles: the route cost of every castle
// (CastleRecord.routeCost) and the marks the move command shows on the map.

#include <cstddef>
#include <cstdint>

#include "model/world_tables.h"

namespace RouteCost {
constexpr uint8_t Unreachable = 100;
constexpr uint8_t CutOffByTyphoon = 101;
}  // namespace RouteCost

// Fills every castle's route cost from the start castle through castles whose relation is Own
// (after MarkCastleRelations for the house): 0 the start, 1-99 the road distance scaled by the
// house's mobilisation, 100 unreachable, 101 reachable only over a sea link that the typhoon closed.
void FindCastlePath(uint16_t start, uint8_t house);

// The castles a search reached, each once and in no set order: every other castle's route cost is
// Unreachable, so a look for reachable castles need not sweep them all.
struct ReachedCastles {
  uint16_t ids[CastleCount];
  std::size_t size = 0;
  const uint16_t* begin() const { return ids; }
  const uint16_t* end() const { return ids + size; }
};
// FindCastlePath, and the castles it reached.
void FindCastlePath(uint16_t start, uint8_t house, ReachedCastles& reached);
// While one lives, FindCastlePath keeps what each search found, answers a search from a start it
// has already searched (for the same house) by writing those costs again, clears only the costs
// the search before set instead of every castle's, and finds each castle's links to castles whose
// relation is Own once. Its holder promises that nothing a search reads (relations, links, disaster
// marks, the weather, the house's mobilisation) changes, and that nothing but FindCastlePath writes
// routeCost, while it lives: a house's corps moves, which search again and again from the same few
// castles. Builds with assertions check every kept answer against a fresh search. An inner memo
// ends the outer one's keeping.
class CastlePathMemo {
 public:
  CastlePathMemo();
  ~CastlePathMemo();
  CastlePathMemo(const CastlePathMemo&) = delete;
  CastlePathMemo& operator=(const CastlePathMemo&) = delete;
};

// CastleRecord.mapMark := 1 for every castle with a route cost of 100 or more (the others keep
// theirs), then 2 for the start castle.
void MarkUnreachableCastles(uint16_t start);
// CastleRecord.mapMark := 0 on every castle: no castle marked on the province map.
void ClearCastleMapMarks();
