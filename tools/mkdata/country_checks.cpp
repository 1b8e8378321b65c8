/*
 * Checks the province and castle records held in the global Provinces and Castles arrays,
 * reporting each problem through CheckReport's Add, Range, Name and Scratch. Run checks provinces
 * before castles. CheckProvinces ties neighbour lists to castle links through Linked. CheckCastles
 * checks values, mirrored links, owners and bands, then ends with two reachability searches.
 */
#include "tools/mkdata/country_checks.h"

#include <algorithm>

#include "model/model_rules.h"
#include "model/world_tables.h"
#include "tools/mkdata/check_report.h"
#include "tools/mkdata/geography.h"

namespace {

class CountryChecks : public CheckReport {
 public:
  using CheckReport::CheckReport;
  void Run() {
    CheckProvinces();
    CheckCastles();
  }

 private:
  void CheckProvinces() {
    // next is where the next province's castle range must begin, so the ranges must be contiguous
    // and in order. After the loop it must equal CastleCount.
    uint16_t next = 0;
    for (std::size_t p = 0; p < ProvinceCount; ++p) {
      const ProvinceRecord& r = Provinces[p];
      Name("KUNI.BIN", "province", p, r.name, 6);
      if (r.firstCastle != next) Add("KUNI.BIN", "province", p, "firstCastle does not follow the previous range");
      // The range is inclusive; e.g. 10..12 counts 3. A reversed range gives 0 or less and fails
      // the 1..28 range.
      const int count = r.lastCastle - r.firstCastle + 1;
      Range("KUNI.BIN", "province", p, "castle count", count, 1, 28);
      next = static_cast<uint16_t>(r.lastCastle + 1);
      int region = -1;
      // The expected region is the Regions entry whose span holds the index, or -1 when none does,
      // which no stored byte equals.
      for (int g = 0; g < RegionCount; ++g)
        if (static_cast<int>(p) >= Regions[g].first && static_cast<int>(p) < Regions[g].first + Regions[g].count)
          region = g;
      if (r.region != region)
        Add("KUNI.BIN", "province", p, "region " + std::to_string(r.region) + ", expected " + std::to_string(region));
      Range("KUNI.BIN", "province", p, "harvest", r.harvest, 1, 100);
      Range("KUNI.BIN", "province", p, "koku", r.koku, 0, r.kokuMax);
      Range("KUNI.BIN", "province", p, "mineMax", r.mineMax, 0, 250);
      Range("KUNI.BIN", "province", p, "mine", r.mine, 0, r.mineMax);
      Range("KUNI.BIN", "province", p, "residents", r.residents, 0, 100);
      Range("KUNI.BIN", "province", p, "troopQuality", r.troopQuality, 1, 150);
      // Provinces of region 9 need gun level at least 1.
      Range("KUNI.BIN", "province", p, "gunLevel", r.gunLevel, r.region == 9 ? 1 : 0, 12);
      Range("KUNI.BIN", "province", p, "mapColour", r.mapColour, 4, 4);
      bool packed = true;
      for (std::size_t i = 0; i < NeighbourSlots; ++i) {
        const uint8_t q = r.neighbours[i];
        if (q == NoProvince) {
          // An empty slot followed by a filled one marks the list as unpacked. The last slot needs
          // no follower.
          packed = packed && (i + 1 == NeighbourSlots || r.neighbours[i + 1] == NoProvince);
          continue;
        }
        if (q >= ProvinceCount || q == p) {
          Add("KUNI.BIN", "province", p, "neighbours[" + std::to_string(i) + "] is not another province");
          continue;
        }
        // Each neighbour must list this province back exactly once and must be reached by a castle
        // link. The loop below checks the reverse, so neighbours and linked provinces must match.
        if (std::count(std::begin(Provinces[q].neighbours), std::end(Provinces[q].neighbours), p) != 1)
          Add("KUNI.BIN", "province", p, "neighbour " + std::to_string(q) + " does not list it back once");
        if (!Linked(static_cast<uint8_t>(p), q))
          Add("KUNI.BIN", "province", p, "neighbour " + std::to_string(q) + " has no road or sea link to it");
      }
      if (!packed) Add("KUNI.BIN", "province", p, "neighbours are not packed to the front");
      for (uint8_t q = 0; q < ProvinceCount; ++q)
        if (q != p && Linked(static_cast<uint8_t>(p), q) &&
            std::count(std::begin(r.neighbours), std::end(r.neighbours), q) == 0)
          Add("KUNI.BIN", "province", p, "linked province " + std::to_string(q) + " is not a neighbour");
      Scratch("KUNI.BIN", "province", p,
              {r.controlPct, r.badHarvest, r.recruitDone, r.gunsBought, r.floodWorkDone, r.mineWorkDone, r.mark,
               r.aiReach, r.reserved});
      if (r.recruits || r.gunStock || r.aiValue) Add("KUNI.BIN", "province", p, "per-turn stock is not zero");
    }
    if (next != CastleCount) out_.push_back(folder_ + "/KUNI.BIN: the castle ranges do not cover all 431 castles");
  }

  // True when any castle in a's range links to a castle in province b. The 32-bit counter and the
  // CastleCount bound keep a bad range from looping forever or reading past the table.
  bool Linked(uint8_t a, uint8_t b) const {
    const ProvinceRecord& p = Provinces[a];
    for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c)
      for (uint16_t link : Castles[c].links) {
        const uint16_t far = LinkWordCastle(link);
        if (far < CastleCount && FindCastleProvince(far) == b) return true;
      }
    return false;
  }

  void CheckCastles() {
    for (std::size_t c = 0; c < CastleCount; ++c) {
      const CastleRecord& r = Castles[c];
      Name("SIROB.BIN", "castle", c, r.name, 6);
      Range("SIROB.BIN", "castle", c, "levelMax", r.levelMax, 1, 50);
      Range("SIROB.BIN", "castle", c, "level", r.level, 1, r.levelMax);
      Range("SIROB.BIN", "castle", c, "picture", r.picture, 0, 3);
      Range("SIROB.BIN", "castle", c, "town", r.town, 0, r.townMax);
      Range("SIROB.BIN", "castle", c, "provisions", r.provisions, 0, 100);
      Range("SIROB.BIN", "castle", c, "terrain", r.terrain, 0, 60);
      Scratch("SIROB.BIN", "castle", c,
              {r.actionCount, r.actionFlag, r.routeCost, r.relation, r.mapMark, r.disasterHit, r.listMark, r.aiMark});
      for (uint16_t a : r.attackers)
        if (a != NoCorps) Add("SIROB.BIN", "castle", c, "has attackers at the start");
      bool ended = false;
      // ended turns true at the first NoLink, and each real link after it is reported.
      for (std::size_t i = 0; i < LinkSlots; ++i) {
        const uint16_t link = r.links[i];
        if (link == NoLink) {
          ended = true;
          continue;
        }
        if (ended) Add("SIROB.BIN", "castle", c, "links are not packed to the front");
        const uint16_t far = LinkWordCastle(link);
        if (far >= CastleCount) continue;  // reported by the invariants
        if (far == c) Add("SIROB.BIN", "castle", c, "links to itself");
        Range("SIROB.BIN", "castle", c, "link distance", LinkWordDistance(link), 1, 63);
        // A mirror must match the castle, the distance and the sea flag; e.g. a road of distance 5
        // needs exactly one road of distance 5 back.
        int back = 0;
        for (uint16_t other : Castles[far].links)
          if (LinkWordCastle(other) == c && LinkWordDistance(other) == LinkWordDistance(link) &&
              LinkWordIsSea(other) == LinkWordIsSea(link))
            ++back;
        if (back != 1) Add("SIROB.BIN", "castle", c, "link to castle " + std::to_string(far) + " is not mirrored");
        const uint8_t a = FindCastleProvince(static_cast<uint16_t>(c));
        const uint8_t b = FindCastleProvince(far);
        // A land road must join provinces of the same island.
        if (!LinkWordIsSea(link) && IslandOf(a) != IslandOf(b))
          Add("SIROB.BIN", "castle", c, "a road on land to castle " + std::to_string(far) + " across the sea");
      }
      // The band rules of a running game are the invariants'; a scenario's band also stands at home.
      if (r.ownerHouse == Independents) {
        // Band corps sit at index indepBand + 320, the same offset FillGameState gives
        // Game.indepCorps. The sum is made before the NoHouse test but is used only after it.
        const uint16_t band = static_cast<uint16_t>(r.indepBand + 320);
        if (r.indepBand == NoHouse) continue;
        // The band must be a corps in use. When the garrison's first slot is filled, the band must
        // also be one of the garrison; an empty garrison skips that part.
        if (band >= CorpsCount || !InUse(Corps[band]))
          Add("SIROB.BIN", "castle", c, "castle of the independents names no band in use");
        else if (r.garrison[0] != NoCorps &&
                 std::find(std::begin(r.garrison), std::end(r.garrison), band) == std::end(r.garrison))
          Add("SIROB.BIN", "castle", c, "indepBand is not a corps of its garrison");
      } else if (r.ownerHouse < HouseCount && !Living(r.ownerHouse)) {
        Add("SIROB.BIN", "castle", c, "owned by destroyed house " + std::to_string(r.ownerHouse));
      }
    }
    Connected();
  }

  // A breadth-first search from castle 0 over all links reports each castle it misses. Then, per
  // province, a search from its first castle that stays inside the range reports each castle of
  // the range it cannot reach.
  void Connected() {
    std::vector<bool> seen(CastleCount, false);
    std::vector<uint16_t> queue{0};
    seen[0] = true;
    for (std::size_t i = 0; i < queue.size(); ++i)
      for (uint16_t link : Castles[queue[i]].links) {
        const uint16_t far = LinkWordCastle(link);
        if (far < CastleCount && !seen[far]) {
          seen[far] = true;
          queue.push_back(far);
        }
      }
    for (std::size_t c = 0; c < CastleCount; ++c)
      if (!seen[c]) Add("SIROB.BIN", "castle", c, "cannot be reached from castle 0");
    for (std::size_t p = 0; p < ProvinceCount; ++p) {
      const uint16_t first = Provinces[p].firstCastle;
      const uint16_t last = Provinces[p].lastCastle;
      // Bad ranges, already reported by CheckProvinces, are skipped so the indices stay inside the
      // table.
      if (first > last || last >= CastleCount) continue;
      std::vector<bool> inner(CastleCount, false);
      std::vector<uint16_t> q{first};
      inner[first] = true;
      for (std::size_t i = 0; i < q.size(); ++i)
        for (uint16_t link : Castles[q[i]].links) {
          const uint16_t far = LinkWordCastle(link);
          if (far >= first && far <= last && !inner[far]) {
            inner[far] = true;
            q.push_back(far);
          }
        }
      for (uint16_t c = first; c <= last; ++c)
        if (!inner[c]) Add("SIROB.BIN", "castle", c, "not linked to its province's first castle within the province");
    }
  }
};

}  // namespace

void CheckCountry(const std::string& folder, std::vector<std::string>& out) { CountryChecks(folder, out).Run(); }
