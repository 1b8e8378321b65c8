#pragma once
// The block of SENZYUTU.BIN for one province: its map data and the places of its castles. The block
// of the focused province (or of a battle's province) is the one held in memory.

#include <cstddef>
#include <cstdint>

constexpr size_t ProvinceMarkerCount = 28;

#pragma pack(push, 1)
struct CastleMarker {
  uint16_t castle;  // 0xFFFF for an empty marker
  uint8_t x8;       // icon's left edge / 8
  uint8_t y8;       // icon's top edge / 8
};

struct ProvinceMapRecord {
  uint8_t mapData[2420];  // kept with the block; the game reads nothing of it
  CastleMarker markers[ProvinceMarkerCount];
};
#pragma pack(pop)
static_assert(sizeof(CastleMarker) == 4);
static_assert(sizeof(ProvinceMapRecord) == 2532);
static_assert(offsetof(ProvinceMapRecord, markers) == 2420);

constexpr const char* ProvinceMapFile = ".\\SENZYUTU.BIN";

extern ProvinceMapRecord ProvinceMap;
