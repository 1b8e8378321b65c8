#pragma once
// What the computer reads off the field before it gives one of its formation units an order. Column
// k of a side is its formation column entry k; the enemy is the other side, and the enemy's column k
// is the unit facing it.

#include <cstdint>

constexpr uint16_t NoNeighbour = 0xFFFF;  // WeakestNeighbourSpirit with no enemy around
constexpr uint16_t NoReserveUnit = 0xFFFF;

// The highest spirit among enemy units in the 3 x 3 cells around the column's unit (lanes 1-5 only);
// 0 when there is none.
uint16_t StrongestNeighbourSpirit(uint8_t side, uint8_t column);
// The lowest such spirit; NoNeighbour when there is none.
uint16_t WeakestNeighbourSpirit(uint8_t side, uint8_t column);
// Whether the column's unit stands on row 0 or row 7.
bool AtEdgeRow(uint8_t side, uint8_t column);
// The side's reserve unit with a general, not acted, spirit above 0 and the highest spirit, the
// first on ties; NoReserveUnit when there is none.
uint16_t BestReserveUnit(uint8_t side);
// The side's reserve unit of the greatest strength, the first on ties; BattleEmptyCell when there is none.
uint8_t StrongestReserveUnit(uint8_t side);
// False when a swap is worthwhile: the unit stands off the edge rows and the strongest reserve unit
// has at least 10 more spirit; true for a column with no unit.
bool NoBetterReserve(uint8_t side, uint8_t column);
// The greatest strength among enemy units in the three cells two rows ahead of the unit; 0 when
// there is none, and so on the enemy's two back rows.
int64_t ThreatAhead(uint8_t side, uint8_t column);
// Whether the facing enemy column is empty or further off than the unit's guns reach; true for a
// column with no unit.
bool OutOfGunRange(uint8_t side, uint8_t column);
// The enemy column of the lowest spirit in the three cells one row ahead, scanned from the left,
// the first on ties; NoTarget when there is none.
uint8_t WeakestTargetColumn(uint8_t side, uint8_t column);
