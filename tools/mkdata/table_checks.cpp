#include "tools/mkdata/table_checks.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "platform/sjis_text.h"
#include "tools/mkdata/derived_fields.h"
#include "tools/mkdata/geography.h"
#include "tools/mkdata/scenario_builder.h"

namespace {

constexpr int RankCpBonus[6] = {1, 2, 5, 8, 11, 15};
constexpr uint8_t ReligiousProvinces[4] = {18, 33, 35, 39};

bool InUse(const CorpsRecord& c) { return c.members[0] != NoGeneral; }
bool Living(std::size_t h) { return Houses[h].headGeneral != NoGeneral; }

// True when the bytes are whole Shift-JIS characters of printable text.
bool ValidSjis(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (!IsSjisLeadByte(c)) continue;
    if (i + 1 >= size) return false;
    const unsigned char t = static_cast<unsigned char>(text[++i]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
  }
  return SjisToUtf8(std::string(text, size)).find("\xEF\xBF\xBD") == std::string::npos;
}

// True when a double-byte character starts at byte 5 of the text (and so straddles byte 6).
bool CutAtSix(const char* text) {
  for (std::size_t i = 0; i < 6;) {
    if (!IsSjisLeadByte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    if (i == 5) return true;
    i += 2;
  }
  return false;
}

class Checker {
 public:
  explicit Checker(const std::string& folder) : folder_(folder) {}

  std::vector<std::string> Run() {
    for (const std::string& problem : WorldInvariantProblems()) out_.push_back(folder_ + ": " + problem);
    CheckProvinces();
    CheckCastles();
    CheckCorps();
    CheckHouses();
    CheckGenerals();
    CheckRenames();
    CheckGameState();
    CheckDerived();
    CheckHousePick();
    CheckSpecials();
    return out_;
  }

 private:
  void Add(const char* file, const char* record, std::size_t id, const std::string& text) {
    out_.push_back(folder_ + "/" + file + " " + record + " " + std::to_string(id) + ": " + text);
  }
  void Range(const char* file, const char* record, std::size_t id, const char* field, long value, long lo, long hi) {
    if (value < lo || value > hi)
      Add(file, record, id,
          std::string(field) + " " + std::to_string(value) + " out of range " + std::to_string(lo) + "-" +
              std::to_string(hi));
  }
  void Name(const char* file, const char* record, std::size_t id, const char* name, std::size_t width) {
    const std::size_t length = strnlen(name, width + 1);
    if (length > width)
      Add(file, record, id, "name is not NUL-terminated within " + std::to_string(width) + " bytes");
    else if (length == 0 || !ValidSjis(name, length))
      Add(file, record, id, "name is empty or not Shift-JIS");
  }

  void CheckProvinces() {
    uint16_t next = 0;
    for (std::size_t p = 0; p < ProvinceCount; ++p) {
      const ProvinceRecord& r = Provinces[p];
      Name("KUNI.BIN", "province", p, r.name, 6);
      if (r.firstCastle != next) Add("KUNI.BIN", "province", p, "firstCastle does not follow the previous range");
      const int count = r.lastCastle - r.firstCastle + 1;
      Range("KUNI.BIN", "province", p, "castle count", count, 1, 28);
      next = static_cast<uint16_t>(r.lastCastle + 1);
      int region = -1;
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
      Range("KUNI.BIN", "province", p, "gunLevel", r.gunLevel, r.region == 9 ? 1 : 0, 12);
      Range("KUNI.BIN", "province", p, "mapColour", r.mapColour, 4, 4);
      bool packed = true;
      for (std::size_t i = 0; i < NeighbourSlots; ++i) {
        const uint8_t q = r.neighbours[i];
        if (q == NoProvince) {
          packed = packed && (i + 1 == NeighbourSlots || r.neighbours[i + 1] == NoProvince);
          continue;
        }
        if (q >= ProvinceCount || q == p) {
          Add("KUNI.BIN", "province", p, "neighbours[" + std::to_string(i) + "] is not another province");
          continue;
        }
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

  bool Linked(uint8_t a, uint8_t b) const {
    const ProvinceRecord& p = Provinces[a];
    for (uint32_t c = p.firstCastle; c <= p.lastCastle && c < CastleCount; ++c)
      for (uint16_t link : Castles[c].links) {
        const uint16_t far = LinkWordCastle(link);
        if (far < CastleCount && FindCastleProvince(far) == b) return true;
      }
    return false;
  }

  void Scratch(const char* file, const char* record, std::size_t id, std::initializer_list<uint8_t> fields) {
    for (uint8_t v : fields)
      if (v != 0) {
        Add(file, record, id, "a scratch field is not zero at the start");
        return;
      }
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
      for (std::size_t i = 0; i < GarrisonSlots; ++i) {
        if (r.garrison[i] == NoCorps)
          ended = true;
        else if (ended)
          Add("SIROB.BIN", "castle", c, "garrison is not packed to the front");
      }
      ended = false;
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
        int back = 0;
        for (uint16_t other : Castles[far].links)
          if (LinkWordCastle(other) == c && LinkWordDistance(other) == LinkWordDistance(link) &&
              LinkWordIsSea(other) == LinkWordIsSea(link))
            ++back;
        if (back != 1) Add("SIROB.BIN", "castle", c, "link to castle " + std::to_string(far) + " is not mirrored");
        const uint8_t a = FindCastleProvince(static_cast<uint16_t>(c));
        const uint8_t b = FindCastleProvince(far);
        if (!LinkWordIsSea(link) && Island(a) != Island(b))
          Add("SIROB.BIN", "castle", c, "a road on land to castle " + std::to_string(far) + " across the sea");
      }
      if (r.ownerHouse == Independents) {
        const uint16_t band = static_cast<uint16_t>(r.indepBand + 320);
        if (r.indepBand == NoHouse || band >= CorpsCount || !InUse(Corps[band]))
          Add("SIROB.BIN", "castle", c, "castle of the independents names no band in use");
        else if (r.garrison[0] != NoCorps &&
                 std::find(std::begin(r.garrison), std::end(r.garrison), band) == std::end(r.garrison))
          Add("SIROB.BIN", "castle", c, "indepBand is not a corps of its garrison");
      } else if (r.indepBand != NoHouse) {
        Add("SIROB.BIN", "castle", c, "a house's castle with indepBand " + std::to_string(r.indepBand));
      } else if (!Living(r.ownerHouse)) {
        Add("SIROB.BIN", "castle", c, "owned by destroyed house " + std::to_string(r.ownerHouse));
      }
    }
    Connected();
  }

  static int Island(uint8_t p) { return p == 54 ? 1 : p >= 55 && p <= 58 ? 2 : p >= 59 && p < ProvinceCount ? 3 : 0; }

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

  void CheckCorps() {
    std::vector<int> listedBy(CorpsCount, -1);
    for (std::size_t h = 0; h < HouseCount; ++h) {
      if (!Living(h)) continue;
      for (uint16_t c : Houses[h].corpsList)
        if (c < CorpsCount) {
          if (listedBy[c] >= 0) Add("DAIMYO.BIN", "house", h, "lists corps " + std::to_string(c) + " listed elsewhere");
          listedBy[c] = static_cast<int>(h);
        }
    }
    for (std::size_t c = 0; c < CorpsCount; ++c) {
      const CorpsRecord& r = Corps[c];
      if (!InUse(r)) {
        if (r.castle != NoCastle) Add("GUNDAN.BIN", "corps", c, "a free record stands in a castle");
        continue;
      }
      if (c < 64) Add("GUNDAN.BIN", "corps", c, "records 0-63 must be free in a scenario");
      Range("GUNDAN.BIN", "corps", c, "morale", r.morale, 0, 150);
      Range("GUNDAN.BIN", "corps", c, "fatigue", r.fatigue, 0, 0);
      if (r.targetCastle != NoCastle) Add("GUNDAN.BIN", "corps", c, "has a target at the start");
      if (r.flags != 0) Add("GUNDAN.BIN", "corps", c, "flags are not 0 at the start");
      if (r.lenderHouse != NoHouse) Add("GUNDAN.BIN", "corps", c, "is lent at the start");
      if (r.castle >= CastleCount) continue;
      const uint8_t owner = Castles[r.castle].ownerHouse;
      if (c >= 320) {
        if (owner != Independents) Add("GUNDAN.BIN", "corps", c, "an independents' corps in a house's castle");
      } else if (listedBy[c] < 0) {
        Add("GUNDAN.BIN", "corps", c, "a house corps no house lists");
      } else if (owner != listedBy[c]) {
        Add("GUNDAN.BIN", "corps", c, "stands in a castle of another owner");
      }
    }
  }

  void CheckHouses() {
    std::vector<int> inFamily(GeneralCount, 0);
    for (std::size_t h = 0; h < HouseCount; ++h) {
      const HouseRecord& r = Houses[h];
      if (!Living(h)) {
        for (uint16_t c : r.corpsList)
          if (c != NoCorps) Add("DAIMYO.BIN", "house", h, "a destroyed house lists corps");
        if (r.overlord != h) Add("DAIMYO.BIN", "house", h, "a destroyed house has a master");
        continue;
      }
      const uint16_t head = r.headGeneral;
      if (head < GeneralCount) {
        const uint16_t c = Generals[head].corps;
        if (c >= CorpsCount || Corps[c].members[0] != head)
          Add("DAIMYO.BIN", "house", h, "head does not lead a corps");
        else if (Corps[c].castle >= CastleCount || Castles[Corps[c].castle].ownerHouse != h)
          Add("DAIMYO.BIN", "house", h, "head's corps stands outside the house's castles");
        if (r.heirs[0] != head) Add("DAIMYO.BIN", "house", h, "head is not family entry 0");
        if (Generals[head].status != 1) Add("DAIMYO.BIN", "house", h, "head's status is not 1");
        Range("DAIMYO.BIN", "house", h, "cp", r.cp, 0,
              2 * (Generals[head].politics / 10 + RankCpBonus[std::min<int>(r.rank, 5)]));
      }
      bool ended = false;
      for (uint16_t g : r.heirs) {
        if (g == NoGeneral) {
          ended = true;
          continue;
        }
        if (ended) Add("DAIMYO.BIN", "house", h, "family list is not packed");
        if (g < GeneralCount) ++inFamily[g];
      }
      ended = false;
      for (uint16_t c : r.corpsList) {
        if (c == NoCorps)
          ended = true;
        else if (ended)
          Add("DAIMYO.BIN", "house", h, "corps list is not packed");
      }
      Range("DAIMYO.BIN", "house", h, "rank", r.rank, 0, 5);
      Range("DAIMYO.BIN", "house", h, "prestige", r.prestige, 1, 25);
      Range("DAIMYO.BIN", "house", h, "mobilisation", r.mobilisation, 0, 100);
      Range("DAIMYO.BIN", "house", h, "money", r.money, 0, 999999);
      Range("DAIMYO.BIN", "house", h, "aiCaution", r.aiCaution, 0, 2);
      if (r.courtTitle != NoCourtTitle) {
        Range("DAIMYO.BIN", "house", h, "courtTitle", r.courtTitle, 0, 40);
        if (r.courtTitle < CourtTitleCount && r.prestige < TitlePrestigeRequirement(r.courtTitle))
          Add("DAIMYO.BIN", "house", h, "prestige too low for its court title");
        if (r.courtTitle >= 36 && r.courtTitle < 39 && Provinces[33].ownerHouse != h)
          Add("DAIMYO.BIN", "house", h, "a court title from 36 up without the capital's province");
      }
      if (r.aiProvinces[0] >= ProvinceCount) Add("DAIMYO.BIN", "house", h, "aiProvinces[0] names no home province");
      for (int i = 1; i < 4; ++i)
        if (r.aiProvinces[i] != NoProvince && r.aiProvinces[i] >= ProvinceCount)
          Add("DAIMYO.BIN", "house", h, "aiProvinces names no province");
      Relations(h);
      for (std::size_t o = 0; o < HouseCount; ++o) {
        Range("DAIMYO.BIN", "house", h, ("attitude[" + std::to_string(o) + "]").c_str(), r.attitude[o], 1, 100);
        if (r.attitude[o] != Houses[o].attitude[h] && Living(o))
          Add("DAIMYO.BIN", "house", h, "attitude toward house " + std::to_string(o) + " is not mirrored");
      }
      for (uint8_t v : r.aiHouses)
        if (v != NoHouse) Add("DAIMYO.BIN", "house", h, "aiHouses are not empty at the start");
      for (uint8_t v : r.aiTargets)
        if (v != NoProvince) Add("DAIMYO.BIN", "house", h, "aiTargets are not empty at the start");
      Scratch("DAIMYO.BIN", "house", h,
              {r.aiAggression, r.aiMilitaryCp, r.aiPoliticsCp, r.aiCp, r.aiMoveCp, r.aiOpsCp, r.aiStance, r.reformDone,
               r.mobilised, r.negotiated, r.reserved});
    }
    for (std::size_t g = 0; g < GeneralCount; ++g) {
      if (Generals[g].status == 1 && inFamily[g] != 1)
        Add("BUSYO.BIN", "general", g, "family (status 1) in " + std::to_string(inFamily[g]) + " family lists");
      if (Generals[g].status != 1 && inFamily[g] > 0)
        Add("BUSYO.BIN", "general", g, "in a family list without status 1");
    }
  }

  void Relations(std::size_t h) {
    const HouseRecord& r = Houses[h];
    for (std::size_t i = 0; i < RelatedHouseSlots; ++i) {
      const uint8_t o = r.relatedHouses[i];
      const uint8_t kind = r.relationKind[i];
      if (o == NoHouse) {
        if (kind != NoHouse) Add("DAIMYO.BIN", "house", h, "a free relation slot with a kind");
        continue;
      }
      if (o >= HouseCount || !Living(o) || o == h) {
        Add("DAIMYO.BIN", "house", h, "related to a house that is not another living house");
        continue;
      }
      const uint16_t back = FindRelatedHouse(o, static_cast<uint8_t>(h));
      if (kind == 0) {
        if (back == NoSlot || Houses[o].relationKind[back] != 0)
          Add("DAIMYO.BIN", "house", h, "alliance with house " + std::to_string(o) + " is not mirrored");
      } else if (kind == 1) {
        if (Houses[o].overlord != h)
          Add("DAIMYO.BIN", "house", h, "vassal house " + std::to_string(o) + " has another master");
        if (back != NoSlot) Add("DAIMYO.BIN", "house", h, "vassal house " + std::to_string(o) + " lists its master");
      } else {
        Add("DAIMYO.BIN", "house", h, "relation kind " + std::to_string(kind));
      }
    }
    if (r.overlord != h) {
      const uint16_t slot = r.overlord < HouseCount ? FindRelatedHouse(r.overlord, static_cast<uint8_t>(h)) : NoSlot;
      if (slot == NoSlot || Houses[r.overlord].relationKind[slot] != 1)
        Add("DAIMYO.BIN", "house", h, "master " + std::to_string(r.overlord) + " does not list it as a vassal");
    }
  }

  void CheckGenerals() {
    const uint16_t cap = Game.soldierCap;
    for (std::size_t g = 0; g < GeneralCount; ++g) {
      const GeneralRecord& r = Generals[g];
      if (r.name[12] != '\0' || strnlen(r.name, 12) != 12 || !ValidSjis(r.name, 12)) {
        Add("BUSYO.BIN", "general", g, "name is not 12 bytes of Shift-JIS");
        continue;
      }
      const bool placeholder = std::memcmp(r.name, " 一向一揆   ", 12) == 0;
      if (!placeholder) {
        if (CutAtSix(r.name)) Add("BUSYO.BIN", "general", g, "a character straddles the family and given names");
        if (r.name[5] == ' ' || r.name[6] == ' ')
          Add("BUSYO.BIN", "general", g, "family not right-aligned or given name not left-aligned");
      }
      Range("BUSYO.BIN", "general", g, "military", r.military, 0, 200);
      Range("BUSYO.BIN", "general", g, "intellect", r.intellect, 0, 200);
      Range("BUSYO.BIN", "general", g, "politics", r.politics, 0, 200);
      Range("BUSYO.BIN", "general", g, "age", r.age, 1, 99);
      Range("BUSYO.BIN", "general", g, "lifespan", r.lifespan, 1, 99);
      Range("BUSYO.BIN", "general", g, "stipend", r.stipend, 0, 250);
      Range("BUSYO.BIN", "general", g, "soldiers", r.soldiers, 0, cap);
      Range("BUSYO.BIN", "general", g, "guns", r.guns, 0, std::min<int>(250, r.soldiers));
      if (r.status != 0 && r.status != 1 && r.status != 2 && r.status != 9)
        Add("BUSYO.BIN", "general", g, "status " + std::to_string(r.status));
      const bool head = r.corps != NoCorps && std::any_of(std::begin(Houses), std::end(Houses),
                                                          [&](const HouseRecord& h) { return h.headGeneral == g; });
      Range("BUSYO.BIN", "general", g, "loyalty", r.loyalty, 0, head ? 250 : 200);
      if (r.corps != NoCorps && r.appearYear != 0xFF && r.appearYear > Game.year - 1500)
        Add("BUSYO.BIN", "general", g, "serves before his year of appearance");
      if (r.aiMark || r.modelMark) Add("BUSYO.BIN", "general", g, "a scratch field is not zero at the start");
      if (r.status == 9 && r.corps == NoCorps) Add("BUSYO.BIN", "general", g, "a dormant leader out of service");
    }
  }

  void CheckRenames() {
    for (std::size_t i = 0; i < GeneralRenameCount; ++i) {
      const GeneralRename& r = Renames.generals[i];
      if (r.general == NoGeneral) continue;
      if (r.general >= GeneralCount) {
        Add("RBNAM.BIN", "rename", i, "names no general");
        continue;
      }
      if (!ValidSjis(r.oldName, 12) || !ValidSjis(r.newName, 12) || r.oldName[12] || r.newName[12])
        Add("RBNAM.BIN", "rename", i, "names are not 12 bytes of Shift-JIS");
      // The old name is the one he bears, or the new name of an earlier rename of his.
      bool matches = std::memcmp(r.oldName, Generals[r.general].name, 12) == 0;
      for (std::size_t j = 0; j < i; ++j)
        matches = matches || (Renames.generals[j].general == r.general &&
                              std::memcmp(Renames.generals[j].newName, r.oldName, 12) == 0);
      if (!matches) Add("RBNAM.BIN", "rename", i, "old name is not the general's name");
      if (r.year <= Game.year) Add("RBNAM.BIN", "rename", i, "year " + std::to_string(r.year) + " is not to come");
    }
    for (std::size_t i = 0; i < CastleRenameCount; ++i) {
      const CastleRename& r = Renames.castles[i];
      if (r.castle == NoCastle) continue;
      if (r.castle >= CastleCount) {
        Add("RSNAM.BIN", "rebuild", i, "names no castle");
        continue;
      }
      Name("RSNAM.BIN", "rebuild", i, r.newName, 6);
      Range("RSNAM.BIN", "rebuild", i, "minLevelMax", r.minLevelMax, 1, 50);
      if (r.year <= Game.year) Add("RSNAM.BIN", "rebuild", i, "year " + std::to_string(r.year) + " is not to come");
    }
  }

  void CheckGameState() {
    const std::string file = folder_ + "/SYSDAT.BIN: ";
    const EraDate era = EraOf(Game.year, Game.season);
    if (Game.season > 3) out_.push_back(file + "season " + std::to_string(Game.season));
    if (Game.era != era.era || Game.eraYear != era.eraYear) out_.push_back(file + "era does not match the date");
    if (Game.phase != 6) out_.push_back(file + "phase " + std::to_string(Game.phase) + ", a scenario holds 6");
    if (Game.playerHouse != NoHouse) out_.push_back(file + "a scenario has no player's house yet");
    if (Game.soldierCap != SoldierCapIn(Game.year)) out_.push_back(file + "soldierCap does not match the year");
    if (Game.lastYear <= Game.year || Game.lastYear > 1700) out_.push_back(file + "lastYear out of range");
    if (Game.musicOn != 1 || Game.battleAnim != 1) out_.push_back(file + "music and battle pictures start on");
    if (Game.weatherFlags != 0 || Game.kampakuDone != 0) out_.push_back(file + "weather or Kampaku flags set");
    if (Game.difficulty > 2) out_.push_back(file + "difficulty out of range");
    for (int i = 0; i < 5; ++i) {
      const uint16_t g = Game.eventIds[i];
      if (g == NoGeneral) continue;
      if (g >= GeneralCount || Generals[g].corps != NoCorps)
        out_.push_back(file + "eventIds[" + std::to_string(i) + "] is not a general out of service");
      else if (i >= 1 && Generals[g].appearYear != 60)
        out_.push_back(file + "eventIds[" + std::to_string(i) + "] does not wait with appearYear 60");
    }
    if (Game.eventHouse != NoHouse && (Game.eventHouse >= HouseCount || !Living(Game.eventHouse)))
      out_.push_back(file + "eventHouse is not a living house");
    if ((Game.eventHouse == NoHouse) != (Game.eventIds[1] == NoGeneral))
      out_.push_back(file + "eventHouse and the refugee heir go together");
  }

  // Fields the game derives must hold what its own rules give.
  void CheckDerived() {
    for (uint8_t p = 0; p < ProvinceCount; ++p) {
      const uint8_t stored = Provinces[p].ownerHouse;
      UpdateProvinceOwner(p);
      if (Provinces[p].ownerHouse != stored) Add("KUNI.BIN", "province", p, "ownerHouse is not the rules' owner");
      Provinces[p].ownerHouse = stored;
      const uint8_t control = ProvinceControl(p, Independents);
      if (Provinces[p].indepFlag != (control <= 40 || control == 100 ? 1 : 0))
        Add("KUNI.BIN", "province", p, "indepFlag does not match the independents' control");
    }
    uint16_t largest = 0;
    for (uint8_t h = 0; h < HouseCount; ++h) {
      if (!Living(h)) continue;
      const uint16_t stored = Houses[h].totalKoku;
      HouseKoku(h);
      if (Houses[h].totalKoku != stored) Add("DAIMYO.BIN", "house", h, "totalKoku is not the rules' sum");
      Houses[h].totalKoku = stored;
      largest = std::max(largest, stored);
      if (Houses[h].rank < 3 && stored >= 1000) Add("DAIMYO.BIN", "house", h, "rank below 3 with 1000 koku");
    }
    const uint8_t stage = largest > 4999 ? 2 : largest >= 1000 ? 1 : 0;
    if (Game.eraStage != stage) out_.push_back(folder_ + "/SYSDAT.BIN: eraStage does not match the largest house");
  }

  // The house pick offers the first three owners of a province: every living house must be one.
  void CheckHousePick() {
    std::set<uint8_t> offered;
    for (std::size_t p = 0; p < ProvinceCount; ++p) {
      std::vector<uint8_t> owners;
      for (uint32_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle && c < CastleCount; ++c) {
        const uint8_t o = Castles[c].ownerHouse;
        if (o < HouseCount && std::find(owners.begin(), owners.end(), o) == owners.end()) owners.push_back(o);
      }
      for (std::size_t i = 0; i < owners.size() && i < 3; ++i) offered.insert(owners[i]);
    }
    for (uint8_t h = 0; h < HouseCount; ++h)
      if (Living(h) && !offered.count(h))
        Add("DAIMYO.BIN", "house", h, "is among the first three owners of no province, so it cannot be picked");
  }

  // The dormant religious leaders sit only in the independents' castles of the four follower
  // provinces (a date may have fewer strongholds than four); the placeholders wait out of service.
  void CheckSpecials() {
    for (std::size_t g = 0; g < GeneralCount; ++g) {
      const GeneralRecord& r = Generals[g];
      if (r.status == 9) {
        const uint16_t c = r.corps < CorpsCount ? Corps[r.corps].castle : NoCastle;
        const uint8_t p = c < CastleCount ? FindCastleProvince(c) : NoProvince;
        if (std::find(std::begin(ReligiousProvinces), std::end(ReligiousProvinces), p) ==
                std::end(ReligiousProvinces) ||
            Castles[c].ownerHouse != Independents)
          Add("BUSYO.BIN", "general", g, "a dormant leader outside the religious strongholds");
      }
      const bool placeholder = std::memcmp(r.name, " 一向一揆   ", 12) == 0;
      if (placeholder && (r.status != 2 || r.corps != NoCorps))
        Add("BUSYO.BIN", "general", g, "a religious placeholder must have status 2 and be out of service");
    }
    const GeneralRecord& gunner = Generals[PlaceholderFirstId];
    if (gunner.status != 2 || gunner.corps != NoCorps)
      Add("BUSYO.BIN", "general", PlaceholderFirstId,
          "the religious forces' gunner must have status 2, out of service");
  }

  std::string folder_;
  std::vector<std::string> out_;
};

}  // namespace

std::vector<std::string> ScenarioTableProblems(const std::string& folder) { return Checker(folder).Run(); }
