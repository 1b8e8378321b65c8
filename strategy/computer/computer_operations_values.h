#pragma once
// What a computer house weighs before it orders an attack: the strength of a garrison in defence, of
// its own garrison marching out, of one corps, and whether a province is one of its goals. Soldiers
// and guns count in tens; every value is a plain integer that only compares with its like.

#include <cstdint>

// A garrison's worth in a fight and the guns it carries.
struct GarrisonStrength {
  int64_t value = 0;
  int64_t guns = 0;
};

// The castle's garrison holding it: its generals valued at 100 % without a march, the six best in
// full and the 7th to 12th at two thirds each.
GarrisonStrength CastleDefenceValue(uint16_t castle);
// The castle's garrison marching out over a march of the given cost, at the owner's mobilisation
// (100 % when mobilised, and in autumn and winter).
GarrisonStrength CastleAttackValue(uint16_t castle, int marchCost);
// One corps at pct %: (pct % of its soldiers + pct % of its guns) x its quality / 1000.
int64_t CorpsAttackValue(uint16_t corps, int pct);
// The share of its soldiers the house may lead out this season: its mobilisation, or 100 % when it
// is mobilised or in autumn and winter.
int FieldPercent(uint8_t house);
// 1 when the house is the independents or the province is not among its five goals, else 0.
uint8_t ProvinceNotTargeted(uint8_t house, uint8_t province);
