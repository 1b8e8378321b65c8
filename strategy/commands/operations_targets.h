#pragma once
// The castles an attack order may aim at: the links between two castles, and the marks the province
// map greys the others with.

#include <cstdint>

// 0 when castle b is among the five links of castle a, else 1.
uint8_t CastleLinkMissing(uint16_t a, uint16_t b);
// 0 when a's link to b goes by sea, else 1 (also when there is no link).
uint8_t SeaLinkMissing(uint16_t a, uint16_t b);
// CastleRecord.mapMark := 1 (greyed) on every castle but c itself and the enemy castles linked to c
// (IsEnemyCastle) that have fewer than three corps ordered against them: an ally's or a bound
// house's castle, which the order would refuse, is never offered.
void MarkAttackableCastles(uint16_t c);
