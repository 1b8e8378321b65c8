#include "model/world_tables.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Zero-initialised until a scenario or a save is loaded over them.
ProvinceRecord Provinces[ProvinceCount];
CastleRecord Castles[CastleCount];
HouseRecord Houses[HouseCount];
CorpsRecord Corps[CorpsCount];
GeneralRecord Generals[GeneralCount];
NamePool Renames;

void ClearCorps(CorpsRecord& corps) {
  std::memset(&corps, 0, sizeof corps);
  std::fill(std::begin(corps.members), std::end(corps.members), NoGeneral);
  corps.castle = NoCastle;
  corps.targetCastle = NoCastle;
  corps.lenderHouse = NoHouse;
}

void ClearGeneral(GeneralRecord& general) {
  std::memset(&general, 0, sizeof general);
  general.corps = NoCorps;
  general.appearYear = 0xFF;  // never enters play by himself
  general.appearProvince = NoProvince;
  general.appearHouse = NoHouse;
}
