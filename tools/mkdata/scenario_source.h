#pragma once
// One start date as the sources describe it (scenarios/D?.txt): the houses with their heads,
// families, castles and retainers, the named independents and religious strongholds, the generals
// of the events, and the wandering retainers who appear later.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/mkdata/geography.h"
#include "tools/mkdata/people.h"
#include "tools/mkdata/source_reader.h"

// A general named in a scenario: "name", "name@year" (appears in that year) or "name>castle" (is
// placed there). A house's retainers may also hold "+n", n retainers of our own invention.
struct GeneralRef {
  SourceLine at;
  std::size_t person = 0;
  int appearYear = 0;  // 0: in play at the start
  int castle = -1;     // -1: wherever the builder puts him
};

struct HouseSource {
  SourceLine at;
  std::size_t master = 0;  // index into People::houses
  GeneralRef head;
  std::vector<GeneralRef> family;  // heirs after the head
  std::vector<uint16_t> castles;   // the seat first
  SourceLine castlesAt;
  std::vector<GeneralRef> retainers;  // in service, or appearing later
  int inventedRetainers = 0;          // "+n": men of our own from the house's region
  int money = 0;
  int prestige = 0;
  uint8_t courtTitle = 0xFF;
  int mobilisation = 0;
  int minRank = 0;
  uint8_t home = 0;
  std::vector<uint8_t> goals;
  std::vector<std::pair<SourceLine, std::string>> allies;   // house keys
  std::vector<std::pair<SourceLine, std::string>> vassals;  // house keys
  std::vector<std::pair<std::string, int>> attitudes;       // house key, value
  SourceLine attitudesAt;
};

// Independents holding one castle with named generals; religious ones lie dormant (status 9).
struct BandSource {
  SourceLine at;
  uint16_t castle = 0;
  std::vector<GeneralRef> members;
  bool religious = false;
};

// A general out of service who may enter play in a province from a year on.
struct RoninSource {
  GeneralRef general;
  uint8_t province = 0;
};

struct ScenarioSource {
  std::string code;  // "DA"
  std::string file;
  int year = 0;    // the first season played
  int season = 0;  // 0 spring .. 3 winter
  int lastYear = 0;
  std::string title;  // UTF-8
  std::vector<HouseSource> houses;
  std::vector<BandSource> bands;
  std::vector<RoninSource> ronin;
  // The generals of the events; unset when the story is not told at this date.
  std::vector<GeneralRef> religiousLeader;   // at most one
  std::vector<GeneralRef> refugeeHeir;       // at most one
  std::vector<GeneralRef> refugeeRetainers;  // three or none
  std::string patronHouse;
  SourceLine eventsAt;
  int ikkoPlaceholders = 0;

  // The stored date: the season before the first one played.
  int StoredYear() const { return season == 0 ? year - 1 : year; }
  int StoredSeason() const { return season == 0 ? 3 : season - 1; }
};

ScenarioSource LoadScenarioSource(const std::string& dataFolder, const std::string& code, const Geography& geo,
                                  const People& people);
