#pragma once
// The country: provinces, castles, roads and sea links, the scheduled castle rebuilds, and where
// each castle's icon sits on its province map. Shared by every scenario: castle ids, province castle
// ranges and links are the same at every date.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/mkdata/source_reader.h"

constexpr int RegionCount = 10;
// The regions by ProvinceRecord::region, with the provinces of each: first id and count.
struct RegionRange {
  const char* name;  // UTF-8, as the sources write it
  int first;
  int count;
};
extern const RegionRange Regions[RegionCount];

struct ProvinceSource {
  SourceLine at;
  std::string name;  // UTF-8
  int region = 0;
  int mapX = 0;  // centre of the province on the national map, for directions between provinces
  int mapY = 0;
  int koku = 0;
  int kokuMax = 0;
  int mine = 0;
  int mineMax = 0;
  int residents = 0;
  int troopQuality = 0;
  int gunLevel = 0;  // at the earliest date
  uint16_t firstCastle = 0;
  uint16_t lastCastle = 0;
};

struct CastleSource {
  SourceLine at;
  uint8_t province = 0;
  std::string key;   // unique in the country; the name, or "name/tag" where names repeat
  std::string name;  // UTF-8, before any rebuild
  int terrain = 0;
  int level = 0;
  int levelMax = 0;
  int picture = 0;
  int town = 0;
  int townMax = 0;
};

struct RoadLink {
  uint16_t castle;
  uint8_t distance;
  bool sea;
};

// A castle torn down and rebuilt under a new name from a year on.
struct CastleRebuild {
  SourceLine at;
  uint16_t castle = 0;
  int year = 0;
  std::string name;  // UTF-8
  int minLevelMax = 0;
  int minTownMax = 0;
};

// Top-left of a castle's 24 x 24 icon on its 352 x 352 province map, in units of 8 pixels.
struct MarkerPlace {
  uint8_t x8 = 0;
  uint8_t y8 = 0;
};

// A castle of another province one road from a castle of this one, drawn at the edge of this
// province's map toward its own province, so that an order or a move across the border can pick it.
struct BorderMarker {
  uint16_t castle = 0;
  MarkerPlace place;
};

struct Geography {
  std::vector<ProvinceSource> provinces;
  std::vector<CastleSource> castles;                     // by castle id
  std::vector<std::vector<RoadLink>> links;              // by castle id, in the order the sources give them
  std::vector<std::vector<uint8_t>> neighbours;          // by province, ascending
  std::vector<CastleRebuild> rebuilds;                   // in source order
  std::vector<MarkerPlace> markers;                      // by castle id, on its own province's map
  std::vector<std::vector<BorderMarker>> borderMarkers;  // by province, after its own castles

  // The castle or province named at a source line; an unknown one is an error there.
  uint16_t CastleId(const SourceLine& at, const std::string& key) const;
  uint8_t ProvinceId(const SourceLine& at, const std::string& name) const;
  // The castle's name in the given year, after every rebuild up to and including it.
  std::string CastleNameIn(uint16_t castle, int year) const;

  std::map<std::string, uint16_t> castleIds;
  std::map<std::string, uint8_t> provinceIds;
};

// Reads geo/provinces.tsv, geo/castles.tsv and geo/castle_rebuilds.tsv under the data folder and
// checks the country: ranges, links, neighbours, connection.
Geography LoadGeography(const std::string& dataFolder);
