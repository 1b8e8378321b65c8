#pragma once
// Shared rules over the world tables.

#include <cstdint>

// The share 0-100 of a province's castle weight that a house holds; house 0xFF gives the
// independents' share. A castle weighs its terrain + level + 2.
uint8_t ProvinceControl(uint8_t province, uint8_t house);
// Recomputes HouseRecord.totalKoku: each province's koku times the house's control, divided per term.
void HouseKoku(uint8_t house);
// The first province whose castle range holds the castle, 0xFF if none.
uint8_t FindCastleProvince(uint16_t castle);
