#pragma once
// The rules the independents' phase shares between its steps: which castles a band reaches in its
// province and may attack from there, and the re-dealing of a castle's generals among its corps.

#include <cstdint>

// The reach marks MarkReachableCastles leaves in CastleRecord.actionFlag.
namespace Reach {
constexpr uint8_t Reached = 0;     // held by the same band (or, jointly, by any independents)
constexpr uint8_t InProvince = 1;  // in the province, not reached
constexpr uint8_t Outside = 2;     // outside the province
constexpr uint8_t Attackable = 3;  // in the province, next to a reached castle, held by others
}  // namespace Reach

// Whose castles count as reached: the castle's own band, or every independents' castle.
enum class ReachMode : uint8_t { Band = 0, AllIndependents = 1 };

// A walk from the castle through the castles of its province that its holders reach, over the
// links (sea links are closed by a typhoon). A castle whose first corps is led by a status-9
// general reaches no further: its neighbours make no targets.
void MarkReachableCastles(uint16_t castle, ReachMode mode);

// Deals the generals of the castle's garrison corps led by ordinary (status 0) generals out again,
// four to a corps in descending order of soldiers; a corps left without generals is cleared and
// leaves the castle, and each other corps takes the soldier-weighted morale of its new members'
// former corps. Only with at least two such corps. The garrison stays packed.
void RegroupCastleCorps(uint16_t castle);
// The same for the corps led by special generals (status other than 0).
void RegroupSpecialCastleCorps(uint16_t castle);

// True when the corps' leader has status 9, whose castle is left alone; false for an empty record.
bool LedByStatusNine(uint16_t corps);
// True when the castle's first garrison corps is led by a status-9 general; false when it has none.
bool HeldByStatusNine(uint16_t castle);
