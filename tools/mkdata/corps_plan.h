#pragma once
// How a house's serving generals are dealt into corps: the head's corps at the seat, then a corps
// for each castle in the order the sources give them while the house may raise more, then more
// members for the smallest corps, then more corps.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/mkdata/geography.h"
#include "tools/mkdata/scenario_source.h"

// One corps to be: where it stands and its generals, the leader first.
struct CorpsPlan {
  uint16_t castle;
  std::vector<uint16_t> members;
};

// Places one general: in the castle named for him (castle >= 0), else as the leader of a new corps
// in a castle still without one while fewer than limit corps stand, else in the smallest corps.
// No room is an error at the line.
void PlaceGeneral(std::vector<CorpsPlan>& plans, const Geography& geo, const HouseSource& h, uint16_t general,
                  int castle, std::size_t limit, const SourceLine& at);
// How many corps each house may raise: one per castle and per two generals, scaled down so that all
// houses together take at most room records.
std::vector<std::size_t> ShareCorps(const std::vector<const HouseSource*>& houses, std::size_t room);
