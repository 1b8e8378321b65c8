/*
 * Builds the province and castle tables for a stored date by replaying each season after the
 * source date. GunLevelsAt walks those seasons, applying the scheduled regional starts, two fixed
 * boosts and a seeded chance to rise. FillCountry calls it, then grows koku and mines per season,
 * grows towns and applies the rebuilds dated by the stored year. It clears and writes the global
 * Provinces and Castles arrays, leaving owners to the independents and garrisons and attackers
 * empty.
 */
#include "tools/mkdata/country_at_date.h"

#include <algorithm>
#include <cstring>

#include "model/world_tables.h"
#include "platform/sjis_text.h"
#include "tools/mkdata/seeded_random.h"

namespace {

// The sources hold at the start of 1560: the stored date of a scenario starting in its spring.
constexpr int SourceYear = 1559;
// With 1559 season 3 as the origin, the source date counts as zero seasons and 1560 season 0 is
// the first season replayed.
constexpr int SourceSeason = 3;

// The year from which a province's gun level may rise by chance, by level; 0 never.
constexpr int GunRiseYear[13] = {0, 1545, 1550, 1555, 1560, 1565, 1570, 1575, 1580, 1585, 1590, 1595, 0};

// Zero-filling first leaves the bytes after the copied name at zero, and at most size-1 bytes are
// copied, so the last byte stays 0.
void CopyName(char* out, std::size_t size, const std::string& sjis) {
  std::memset(out, 0, size);
  std::memcpy(out, sjis.data(), std::min(sjis.size(), size - 1));
}

// E.g. 1560 season 1 gives 6241 - 6239 = 2. A date before the source gives a negative count, so
// the growth loops run zero times.
int SeasonsAfterSource(int year, int season) { return (year * 4 + season) - (SourceYear * 4 + SourceSeason); }

// One season's growth toward the cap, as the season phase grows koku and mines.
int Grow(int now, int cap, int season, bool halved) {
  // E.g. cap 300 at 100 grows 6, at 200 grows 3; halved gives 3 and 1. For caps up to 100 where g
  // rounds to 0, season 0 still adds 1, and season 2 does so only when the cap is over 50.
  int g = 2 * now <= cap ? cap / 50 : cap / 100;
  if (halved) g /= 2;
  if (cap <= 100 && g == 0 && (season == 0 || (season == 2 && cap > 50))) g = 1;
  return std::min(cap, now + g);
}

int GrowTown(int now, int cap) {
  // At least 1 per season; e.g. cap 50 at 20 grows 150/100 = 1.
  const int g = std::max(1, 2 * now <= cap ? cap * 3 / 100 : cap * 2 / 100);
  return std::min(cap, now + g);
}

}  // namespace

std::vector<int> GunLevelsAt(const Geography& geo, int storedYear, int storedSeason) {
  std::vector<int> level;
  for (const ProvinceSource& p : geo.provinces) level.push_back(p.gunLevel);
  // The fixed seed makes every run for one date draw the same sequence.
  SeededRandom random(0x6A7B1560u);
  const int seasons = SeasonsAfterSource(storedYear, storedSeason);
  for (int s = 1; s <= seasons; ++s) {
    // s = 1 gives (3+1)/4 = 1 → 1560 and (3+1)%4 = 0, the spring of 1560.
    const int year = SourceYear + (SourceSeason + s) / 4;
    const int season = (SourceSeason + s) % 4;
    // In spring, guns start at level 1 for provinces still at 0: regions 1, 3 and 4 in 1560,
    // region 0 in 1565. Provinces 37 and 30 gain 5, capped at 12, in 1568 and 1570.
    if (season == 0) {
      for (std::size_t p = 0; p < level.size(); ++p) {
        const int region = geo.provinces[p].region;
        const bool starts =
            (year == 1560 && (region == 3 || region == 1 || region == 4)) || (year == 1565 && region == 0);
        if (starts && level[p] == 0) level[p] = 1;
      }
      if (year == 1568) level[37] = std::min(12, level[37] + 5);
      if (year == 1570) level[30] = std::min(12, level[30] + 5);
    }
    // Levels 0 and 12 map to GunRiseYear 0, so they never rise here, which keeps l inside the
    // 13-entry table. The draw happens only for eligible levels, so the numbers consumed depend on
    // the levels reached so far.
    for (int& l : level)
      if (GunRiseYear[l] != 0 && year >= GunRiseYear[l] && random.Below(100) < 2) ++l;
  }
  return level;
}

void FillCountry(const Geography& geo, int storedYear, int storedSeason) {
  const int seasons = SeasonsAfterSource(storedYear, storedSeason);
  const std::vector<int> guns = GunLevelsAt(geo, storedYear, storedSeason);
  // Fields not set below stay zero.
  std::memset(Provinces, 0, sizeof Provinces);
  for (std::size_t id = 0; id < ProvinceCount; ++id) {
    const ProvinceSource& p = geo.provinces[id];
    ProvinceRecord& r = Provinces[id];
    CopyName(r.name, sizeof r.name, Utf8ToSjis(p.name));
    int koku = p.koku;
    int mine = p.mine;
    for (int s = 1; s <= seasons; ++s) {
      const int season = (SourceSeason + s) % 4;
      // Region 0 koku grows at half rate; mines never do.
      koku = Grow(koku, p.kokuMax, season, p.region == 0);
      mine = Grow(mine, p.mineMax, season, false);
    }
    r.ownerHouse = NoHouse;
    r.harvest = 100;
    r.koku = static_cast<uint16_t>(koku);
    r.kokuMax = static_cast<uint16_t>(p.kokuMax);
    r.mine = static_cast<uint8_t>(mine);
    r.mineMax = static_cast<uint8_t>(p.mineMax);
    r.residents = static_cast<uint8_t>(p.residents);
    r.troopQuality = static_cast<uint8_t>(p.troopQuality);
    r.region = static_cast<uint8_t>(p.region);
    // Slots past the geography's neighbours stay NoProvince.
    std::memset(r.neighbours, NoProvince, sizeof r.neighbours);
    for (std::size_t i = 0; i < geo.neighbours[id].size(); ++i) r.neighbours[i] = geo.neighbours[id][i];
    r.firstCastle = p.firstCastle;
    r.lastCastle = p.lastCastle;
    r.gunLevel = static_cast<uint8_t>(guns[id]);
    r.mapColour = 4;
  }

  std::memset(Castles, 0, sizeof Castles);
  for (std::size_t id = 0; id < CastleCount; ++id) {
    const CastleSource& c = geo.castles[id];
    CastleRecord& r = Castles[id];
    int levelMax = c.levelMax;
    int townMax = c.townMax;
    // Rebuilds in or before the stored year raise the caps and never lower them. Later ones go to
    // the rename pool in FillNamePools.
    for (const CastleRebuild& rebuild : geo.rebuilds)
      if (rebuild.castle == id && rebuild.year <= storedYear) {
        levelMax = std::max(levelMax, rebuild.minLevelMax);
        townMax = std::max(townMax, rebuild.minTownMax);
      }
    int town = c.town;
    // Towns grow every season toward the rebuilt cap, with no seasonal case.
    for (int s = 1; s <= seasons; ++s) town = GrowTown(town, townMax);
    CopyName(r.name, sizeof r.name, Utf8ToSjis(geo.CastleNameIn(static_cast<uint16_t>(id), storedYear)));
    r.terrain = static_cast<uint8_t>(c.terrain);
    r.level = static_cast<uint8_t>(c.level);
    r.levelMax = static_cast<uint8_t>(levelMax);
    r.picture = static_cast<uint8_t>(c.picture);
    r.ownerHouse = Independents;
    r.indepBand = NoHouse;
    r.town = static_cast<uint8_t>(town);
    r.townMax = static_cast<uint8_t>(townMax);
    // Provisions use the source level and town, not the grown town; e.g. level 5 with town 40
    // gives 59, capped at 100.
    r.provisions = static_cast<uint8_t>(std::min(100, 50 + c.level + c.town / 10));
    for (uint16_t& g : r.garrison) g = NoCorps;
    for (uint16_t& a : r.attackers) a = NoCorps;
    // Link slots past the geography's links stay NoLink.
    for (std::size_t i = 0; i < LinkSlots; ++i) {
      r.links[i] = NoLink;
      if (i < geo.links[id].size()) {
        const RoadLink& link = geo.links[id][i];
        r.links[i] = MakeLinkWord(link.castle, link.distance, link.sea);
      }
    }
  }
}
