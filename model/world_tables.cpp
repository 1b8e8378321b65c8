#include "model/world_tables.h"

// Zero-initialised until a scenario or a save is loaded over them.
ProvinceRecord Provinces[ProvinceCount];
CastleRecord Castles[CastleCount];
HouseRecord Houses[HouseCount];
CorpsRecord Corps[CorpsCount];
GeneralRecord Generals[GeneralCount];
NamePool Renames;
