#include "model/model_rules.h"

#include "model/world_tables.h"

uint8_t ProvinceControl(uint8_t province, uint8_t house) {
  const ProvinceRecord& p = Provinces[province];
  uint32_t held = 0;
  uint32_t total = 0;
  for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c) {
    const uint32_t weight = Castles[c].terrain + Castles[c].level + 2u;
    total += weight;
    if (Castles[c].ownerHouse == house) held += weight;
  }
  return total == 0 ? 0 : static_cast<uint8_t>(held * 100 / total);
}

void HouseKoku(uint8_t house) {
  uint32_t koku = 0;
  for (uint8_t p = 0; p < ProvinceCount; ++p) koku += Provinces[p].koku * ProvinceControl(p, house) / 100u;
  Houses[house].totalKoku = static_cast<uint16_t>(koku);
}

uint8_t FindCastleProvince(uint16_t castle) {
  for (uint8_t p = 0; p < ProvinceCount; ++p)
    if (castle >= Provinces[p].firstCastle && castle <= Provinces[p].lastCastle) return p;
  return NoProvince;
}
