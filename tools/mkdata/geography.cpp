/*
 * Loads the country from three tables under the data folder, checks it, and fills one Geography
 * that every scenario shares. LoadGeography sets the order. Provinces come first, because castle
 * lines name their province. Castles come next: they are sorted by province to get their ids, and
 * their roads are kept as unresolved tokens. Then follow each province's contiguous castle id
 * range, the two-way links, the connection checks, the province neighbours, the rebuilds, and
 * finally the marker placement. A bad line stops the load through SourceLine::Fail or a DataError
 * naming the table.
 */
#include "tools/mkdata/geography.h"

#include <algorithm>
#include <set>

#include "model/world_tables.h"
#include "tools/mkdata/province_markers.h"

// Ranges are contiguous: each first equals the previous first + count, ending at 59 + 9 = 68
// provinces. ReadProvinces rejects any province id outside its region's range. Index 9 is the
// region the gun-level check in ReadProvinces singles out.
const RegionRange Regions[RegionCount] = {
    {u8"東北", 0, 4},   {u8"関東", 4, 8},  {u8"東海", 12, 8}, {u8"甲信", 20, 4}, {u8"北陸", 24, 6},
    {u8"近畿", 30, 10}, {u8"山陰", 40, 7}, {u8"山陽", 47, 7}, {u8"四国", 54, 5}, {u8"九州", 59, 9},
};

namespace {

// Road distances when the sources give none: within a province, between provinces, over the sea.
constexpr int DefaultInnerDistance = 4;
constexpr int DefaultOuterDistance = 7;
constexpr int DefaultSeaDistance = 10;
constexpr int MaxDistance = 63;  // six bits of the link word

// The land masses: a road on land never leaves its own.
enum Island { Honshu, Awaji, Shikoku, Kyushu };
// Province 54 starts region 8's range but forms its own land mass. So a road between provinces 53
// and 54 must be marked as sea, as must one between 54 and 55.
Island IslandOf(int province) {
  if (province == 54) return Awaji;
  if (province >= 55 && province <= 58) return Shikoku;
  if (province >= 59) return Kyushu;
  return Honshu;
}

// Matches the UTF-8 name exactly against Regions. An unknown name goes to at.Fail.
int RegionNamed(const SourceLine& at, const std::string& name) {
  for (int r = 0; r < RegionCount; ++r)
    if (name == Regions[r].name) return r;
  at.Fail("unknown region \"" + name + "\"");
}

void ReadProvinces(Geography& geo, const std::string& path) {
  // Ids must run 0, 1, 2, … in line order, so a province's id is its index in geo.provinces.
  // kokuMax and mineMax are read before koku and mine, because they are the upper bounds of those
  // two.
  for (const SourceLine& line : ReadTable(path, 12)) {
    ProvinceSource p;
    p.at = line;
    const int id = line.Int(0, 0, 255, "province id");
    if (id != static_cast<int>(geo.provinces.size()))
      line.Fail("province id " + std::to_string(id) + " out of order, expected " +
                std::to_string(geo.provinces.size()));
    p.name = line.Field(1);
    ToSjis(line, p.name, 6, "province name");
    p.region = RegionNamed(line, line.Field(2));
    if (id < Regions[p.region].first || id >= Regions[p.region].first + Regions[p.region].count)
      line.Fail("province " + std::to_string(id) + " does not lie in the id range of region " + line.Field(2));
    p.mapX = line.Int(3, 0, 639, "map x");
    p.mapY = line.Int(4, 0, 287, "map y");
    p.kokuMax = line.Int(6, 1, 65535, "kokuMax");
    p.koku = line.Int(5, 0, p.kokuMax, "koku");
    p.mineMax = line.Int(8, 0, 250, "mineMax");
    p.mine = line.Int(7, 0, p.mineMax, "mine");
    p.residents = line.Int(9, 0, 100, "residents");
    p.troopQuality = line.Int(10, 1, 150, "troop quality");
    p.gunLevel = line.Int(11, 0, 12, "gun level");
    if (p.region == 9 && p.gunLevel == 0) line.Fail("a province of Kyushu needs gun level 1 or more");
    // Names are unique, so provinceIds can resolve castle lines by province name.
    if (geo.provinceIds.count(p.name)) line.Fail("province \"" + p.name + "\" given twice");
    geo.provinceIds[p.name] = static_cast<uint8_t>(id);
    geo.provinces.push_back(std::move(p));
  }
  if (geo.provinces.size() != ProvinceCount)
    throw DataError(path + ": " + std::to_string(geo.provinces.size()) + " provinces, expected " +
                    std::to_string(ProvinceCount));
}

// One road as a castle line gives it; the far end is resolved once every castle is known.
struct RoadToken {
  // Points into the castle lines vector, which LoadGeography keeps alive until AddLinks has used
  // every token.
  const SourceLine* at;
  uint16_t from;
  std::string to;
  int distance;  // 0: the default
  bool sea;
};

// Sorting by province with a stable sort keeps source order within each province. Lines for
// provinces 3, 1, 3 become ids B = 0, A = 1, C = 2. The castle id is the position after sorting,
// which AssignRanges relies on.
void ReadCastles(Geography& geo, const std::vector<SourceLine>& lines, std::vector<RoadToken>& roads) {
  // Castle ids run through the provinces in order, each province's castles in the order given.
  std::vector<const SourceLine*> ordered;
  for (const SourceLine& line : lines) ordered.push_back(&line);
  std::vector<uint8_t> provinceOf;
  for (const SourceLine* line : ordered) provinceOf.push_back(geo.ProvinceId(*line, line->Field(0)));
  std::vector<std::size_t> order(ordered.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return provinceOf[a] < provinceOf[b]; });

  for (std::size_t index : order) {
    const SourceLine& line = *ordered[index];
    CastleSource c;
    c.at = line;
    c.province = provinceOf[index];
    c.key = line.Field(1);
    // The key before any '/' is the name. A key without '/' is its own name.
    c.name = c.key.substr(0, c.key.find('/'));
    ToSjis(line, c.name, 6, "castle name");
    c.terrain = line.Int(2, 0, 60, "terrain");
    c.levelMax = line.Int(4, 1, 50, "levelMax");
    c.level = line.Int(3, 1, c.levelMax, "level");
    c.picture = line.Int(5, 0, 3, "picture");
    c.townMax = line.Int(7, 0, 255, "townMax");
    c.town = line.Int(6, 0, c.townMax, "town");
    const uint16_t id = static_cast<uint16_t>(geo.castles.size());
    if (geo.castleIds.count(c.key)) line.Fail("castle \"" + c.key + "\" given twice");
    geo.castleIds[c.key] = id;
    // A road word is an optional '~' for sea, then the castle key, then an optional ":distance"
    // between 1 and MaxDistance. For example, "~Foo:12" is a sea link of 12. A distance of 0 means
    // AddLinks picks the default.
    for (std::string word : Words(line.Field(8))) {
      RoadToken road{&line, id, "", 0, false};
      if (word.front() == '~') {
        road.sea = true;
        word.erase(0, 1);
      }
      const std::size_t colon = word.find(':');
      if (colon != std::string::npos) {
        road.distance = ParseInt(line, word.substr(colon + 1), 1, MaxDistance, "road distance");
        word.erase(colon);
      }
      road.to = word;
      roads.push_back(road);
    }
    geo.castles.push_back(std::move(c));
  }
  if (geo.castles.size() != CastleCount)
    throw DataError(lines.empty() ? std::string("castles: none given")
                                  : lines.front().file + ": " + std::to_string(geo.castles.size()) +
                                        " castles, expected " + std::to_string(CastleCount));
}

// Castles are sorted by province, so each province's castles hold the next count[p] ids. For
// counts 3 and 2, province 0 gets ids 0–2 and province 1 gets 3–4. A province must have 1 to 28
// castles.
void AssignRanges(Geography& geo) {
  std::vector<int> count(ProvinceCount, 0);
  for (const CastleSource& c : geo.castles) ++count[c.province];
  uint16_t next = 0;
  for (std::size_t p = 0; p < ProvinceCount; ++p) {
    ProvinceSource& province = geo.provinces[p];
    if (count[p] < 1 || count[p] > 28)
      province.at.Fail("province " + province.name + " has " + std::to_string(count[p]) + " castles, 1-28 fit");
    province.firstCastle = next;
    next = static_cast<uint16_t>(next + count[p]);
    province.lastCastle = static_cast<uint16_t>(next - 1);
  }
}

// Each road is stored at both ends. The same road may be written from both castles, and it is kept
// once if the distance and kind agree; otherwise it is an error. A road with no distance gets 10
// over the sea, 4 within a province, and 7 between provinces.
void AddLinks(Geography& geo, const std::vector<RoadToken>& roads) {
  geo.links.assign(geo.castles.size(), {});
  for (const RoadToken& road : roads) {
    const uint16_t to = geo.CastleId(*road.at, road.to);
    const SourceLine& at = *road.at;
    if (to == road.from) at.Fail("castle \"" + road.to + "\" links to itself");
    const int pa = geo.castles[road.from].province;
    const int pb = geo.castles[to].province;
    if (!road.sea && IslandOf(pa) != IslandOf(pb))
      at.Fail("a road from " + geo.castles[road.from].key + " to " + road.to + " crosses the sea: mark it ~");
    const int distance = road.distance ? road.distance
                                       : (road.sea   ? DefaultSeaDistance
                                          : pa == pb ? DefaultInnerDistance
                                                     : DefaultOuterDistance);
    const RoadLink forth{to, static_cast<uint8_t>(distance), road.sea};
    bool known = false;
    for (const RoadLink& link : geo.links[road.from]) {
      if (link.castle != to) continue;
      if (link.distance != forth.distance || link.sea != forth.sea)
        at.Fail("the link between " + geo.castles[road.from].key + " and " + road.to +
                " is given twice with different distances or kinds");
      known = true;
    }
    if (known) continue;
    geo.links[road.from].push_back(forth);
    geo.links[to].push_back({road.from, forth.distance, forth.sea});
  }
  // The limit is checked only after every road has been added at both ends, since the far end's
  // list also grows.
  for (std::size_t c = 0; c < geo.castles.size(); ++c)
    if (geo.links[c].size() > LinkSlots)
      geo.castles[c].at.Fail("castle " + geo.castles[c].key + " has " + std::to_string(geo.links[c].size()) +
                             " links, at most 5 fit");
}

// Castles reached from start, over every link or only over links within start's province.
std::vector<bool> Reached(const Geography& geo, uint16_t start, bool withinProvince) {
  // Breadth-first search: queue grows while it is scanned by index. In within-province mode, a
  // castle of another province is skipped and never expanded.
  std::vector<bool> seen(geo.castles.size(), false);
  std::vector<uint16_t> queue{start};
  seen[start] = true;
  for (std::size_t i = 0; i < queue.size(); ++i)
    for (const RoadLink& link : geo.links[queue[i]]) {
      if (seen[link.castle]) continue;
      if (withinProvince && geo.castles[link.castle].province != geo.castles[start].province) continue;
      seen[link.castle] = true;
      queue.push_back(link.castle);
    }
  return seen;
}

void CheckConnected(const Geography& geo) {
  // Every castle must be reachable from castle 0 over any links. Each province's castles must also
  // be reachable from its firstCastle without leaving the province, so AssignRanges must have run.
  const std::vector<bool> all = Reached(geo, 0, false);
  for (std::size_t c = 0; c < geo.castles.size(); ++c)
    if (!all[c])
      geo.castles[c].at.Fail("castle " + geo.castles[c].key + " cannot be reached from " + geo.castles[0].key);
  for (const ProvinceSource& p : geo.provinces) {
    const std::vector<bool> inner = Reached(geo, p.firstCastle, true);
    for (uint16_t c = p.firstCastle; c <= p.lastCastle; ++c)
      if (!inner[c])
        geo.castles[c].at.Fail("castle " + geo.castles[c].key + " is not linked to " + geo.castles[p.firstCastle].key +
                               " by roads within " + p.name);
  }
}

void DeriveNeighbours(Geography& geo) {
  // A std::set drops repeats and keeps provinces ascending. Neighbours come only from roads that
  // cross a province border, and each province's list is added in id order, so neighbours is
  // indexed by province.
  std::vector<std::set<uint8_t>> sets(ProvinceCount);
  for (std::size_t c = 0; c < geo.castles.size(); ++c)
    for (const RoadLink& link : geo.links[c]) {
      const uint8_t a = geo.castles[c].province;
      const uint8_t b = geo.castles[link.castle].province;
      if (a != b) sets[a].insert(b);
    }
  for (std::size_t p = 0; p < ProvinceCount; ++p) {
    if (sets[p].size() > NeighbourSlots)
      geo.provinces[p].at.Fail("province " + geo.provinces[p].name + " links to " + std::to_string(sets[p].size()) +
                               " provinces, at most 8 fit as neighbours");
    geo.neighbours.emplace_back(sets[p].begin(), sets[p].end());
  }
}

// Needs castle ids, so it runs after ReadCastles. If a rebuild gives a minLevelMax below the
// castle's own levelMax, it is raised to that levelMax.
void ReadRebuilds(Geography& geo, const std::string& path) {
  for (const SourceLine& line : ReadTable(path, 5)) {
    CastleRebuild r;
    r.at = line;
    r.castle = geo.CastleId(line, line.Field(0));
    r.year = line.Int(1, 1500, 1700, "year");
    r.name = line.Field(2);
    ToSjis(line, r.name, 6, "castle name");
    r.minLevelMax = line.Int(3, 1, 50, "minimum levelMax");
    r.minTownMax = line.Int(4, 0, 255, "minimum townMax");
    if (r.minLevelMax < geo.castles[r.castle].levelMax) r.minLevelMax = geo.castles[r.castle].levelMax;
    geo.rebuilds.push_back(std::move(r));
  }
}

}  // namespace

uint16_t Geography::CastleId(const SourceLine& at, const std::string& key) const {
  const auto found = castleIds.find(key);
  if (found == castleIds.end()) at.Fail("unknown castle \"" + key + "\"");
  return found->second;
}

uint8_t Geography::ProvinceId(const SourceLine& at, const std::string& name) const {
  const auto found = provinceIds.find(name);
  if (found == provinceIds.end()) at.Fail("unknown province \"" + name + "\"");
  return found->second;
}

// Scans every rebuild in source order, and the last matching one with year <= the given year wins.
// With rebuilds to X in 1570 and Y in 1600, year 1580 gives X and 1610 gives Y. Before 1570 the
// name is unchanged.
std::string Geography::CastleNameIn(uint16_t castle, int year) const {
  std::string name = castles[castle].name;
  for (const CastleRebuild& r : rebuilds)
    if (r.castle == castle && r.year <= year) name = r.name;
  return name;
}

Geography LoadGeography(const std::string& dataFolder) {
  Geography geo;
  ReadProvinces(geo, dataFolder + "/geo/provinces.tsv");
  std::vector<RoadToken> roads;
  // castleLines stays alive in this scope because the RoadToken::at pointers collected by
  // ReadCastles point into it until AddLinks ends.
  const std::vector<SourceLine> castleLines = ReadTable(dataFolder + "/geo/castles.tsv", 8);
  ReadCastles(geo, castleLines, roads);
  AssignRanges(geo);
  AddLinks(geo, roads);
  CheckConnected(geo);
  DeriveNeighbours(geo);
  ReadRebuilds(geo, dataFolder + "/geo/castle_rebuilds.tsv");
  // Marker layout reads the finished castles, ranges, links and neighbours, so it comes last.
  geo.markers = LayOutMarkers(geo);
  geo.borderMarkers = LayOutBorderMarkers(geo);
  return geo;
}
