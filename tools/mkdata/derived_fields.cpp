/*
 * Computes the fields the game derives once houses, corps and generals are placed, writing the
 * global tables and Game. DeriveFields fixes the order. The game state comes first, since Muster
 * reads soldierCap. Province owners come before Rank, which reads control and koku, and Rank comes
 * before Muster, whose budgets and stipends use rank. Member sorting and soldier totals follow the
 * troops, and the rename pools come last. A court title lacking its prestige or the capital fails
 * at the house's source line.
 */
#include "tools/mkdata/derived_fields.h"

#include <algorithm>
#include <cstring>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "tools/mkdata/seeded_random.h"

namespace {

// Added to the head's politics / 10 by rank 0..5; e.g. politics 75 at rank 3 gives 7 + 8 = 15.
constexpr int RankCpBonus[6] = {1, 2, 5, 8, 11, 15};

// Where each era ends: (year, season) of the change to the next one.
struct EraChange {
  int year;
  int season;
};
// The last entry is a sentinel, and EraOf stops at index 15.
constexpr EraChange EraChanges[16] = {{1501, 1}, {1504, 1}, {1521, 2}, {1528, 2}, {1532, 2}, {1555, 3},
                                      {1558, 1}, {1570, 1}, {1573, 2}, {1592, 3}, {1596, 3}, {1615, 2},
                                      {1624, 1}, {1644, 3}, {1648, 1}, {9999, 0}};
constexpr int FirstEraStart = 1492;

// Values are clamped to 0..255 before narrowing, so large values saturate instead of wrapping.
uint8_t Byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

bool Living(uint8_t h) { return Houses[h].headGeneral != NoGeneral; }

// Finds the source house whose master has the built key. A missing key throws DataError naming the
// source file.
const HouseSource& SourceOf(const ScenarioSource& source, const People& people, const std::string& key) {
  for (const HouseSource& h : source.houses)
    if (people.houses[h.master].key == key) return h;
  throw DataError(source.file + ": no house " + key);
}

// House ranks as the season phase sets them, starting from the rank the sources ask for.
void Rank(const ScenarioSource& source, const People& people, const BuiltScenario& built) {
  // largest is the living house with the most totalKoku after HouseKoku is called for it. On a tie
  // the lower index is kept.
  uint8_t largest = NoHouse;
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!Living(h)) continue;
    HouseKoku(h);
    if (largest == NoHouse || Houses[h].totalKoku > Houses[largest].totalKoku) largest = h;
  }
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!Living(h)) continue;
    HouseRecord& house = Houses[h];
    int rank = SourceOf(source, people, built.houseKeys[h]).minRank;
    // A source rank of 0 becomes 1 with at least half control of any province. Below 2, a fully
    // held province adds 2 and ends the scan, and each partly held one adds 1, so one full or two
    // partial provinces give rank 2.
    if (rank == 0)
      for (uint8_t p = 0; p < ProvinceCount; ++p)
        if (ProvinceControl(p, h) >= 50) rank = 1;
    if (rank < 2) {
      int count = 0;
      for (uint8_t p = 0; p < ProvinceCount; ++p) {
        const uint8_t control = ProvinceControl(p, h);
        if (control == 100) {
          count += 2;
          break;
        }
        if (control > 0) ++count;
      }
      if (count >= 2) rank = 2;
    }
    // The koku thresholds overwrite the rank, so a source minRank 4 with 1200 koku and not the
    // largest ends at 3.
    if (house.totalKoku >= 1000) rank = 3;
    if (house.totalKoku >= 5000 && h == largest) rank = 4;
    if (house.totalKoku >= 10000 && h == largest && ProvinceControl(33, h) >= 80) rank = 5;
    house.rank = static_cast<uint8_t>(rank);
    house.cp = Byte(Generals[house.headGeneral].politics / 10 + RankCpBonus[rank]);
  }
  // eraStage follows the largest house: 1000 koku gives 1, over 4999 gives 2.
  Game.eraStage = 0;
  if (largest != NoHouse && Houses[largest].totalKoku >= 1000) Game.eraStage = 1;
  if (largest != NoHouse && Houses[largest].totalKoku > 4999) Game.eraStage = 2;
}

uint16_t Guns(int soldiers, int gunLevel) {
  // E.g. 300 soldiers at level 6 give 60 guns; never more than the soldiers or 250.
  return static_cast<uint16_t>(std::min({250, soldiers, soldiers * gunLevel / 30}));
}

// The province a general stands in, or where he lives while out of service.
int ProvinceOf(uint16_t g, const BuiltScenario& built) {
  const uint16_t corps = Generals[g].corps;
  if (corps != NoCorps) return FindCastleProvince(Corps[corps].castle);
  return built.generals[g].province;
}

// Troops, loyalty and stipends by the general's place: a house's soldiers follow what its koku and
// rank let it keep, shared by the generals' military ability.
void Muster(const ScenarioSource& source, const BuiltScenario& built) {
  const int cap = Game.soldierCap;
  // Seeded by the scenario code, so each scenario's draws repeat from run to run.
  SeededRandom random(source.code + "muster");
  std::vector<int> weightOfHouse(HouseCount, 0);
  for (uint16_t g = 0; g < GeneralCount; ++g) {
    const GeneralNote& note = built.generals[g];
    // Only generals in a corps add military + 40 to their house's weight, yet every head, family
    // member and retainer gets a share below.
    if (Generals[g].corps != NoCorps && note.house >= 0) weightOfHouse[note.house] += Generals[g].military + 40;
  }
  for (uint16_t g = 0; g < GeneralCount; ++g) {
    GeneralRecord& r = Generals[g];
    const GeneralNote& note = built.generals[g];
    const int rank = note.house >= 0 ? Houses[note.house].rank : 0;
    const int province = ProvinceOf(g, built);
    const int gunLevel = province < static_cast<int>(ProvinceCount) ? Provinces[province].gunLevel : 0;
    int soldiers = 0;
    int gunFactor = 1;
    int loyalty = 60;
    int stipend = 5 + (r.military + r.intellect + r.politics) / 30 + 3 * rank;
    switch (note.role) {
      case GeneralNote::Head:
      case GeneralNote::Family:
      case GeneralNote::Retainer: {
        // The budget is three quarters of the house limit; e.g. limit 4000 gives 3000, and
        // military 60 in a weight of 500 gets 600, never below 5.
        const int budget = static_cast<int>(HouseSoldierLimit(static_cast<uint8_t>(note.house))) * 3 / 4;
        soldiers = std::max(5, budget * (r.military + 40) / std::max(1, weightOfHouse[note.house]));
        loyalty = note.role == GeneralNote::Head     ? 250
                  : note.role == GeneralNote::Family ? 180
                                                     : random.Between(60, 105);
        if (note.role == GeneralNote::Head) stipend = 0;
        break;
      }
      case GeneralNote::Newcomer:
        soldiers = cap / 4;
        loyalty = random.Between(60, 90);
        break;
      case GeneralNote::Independent: {
        const ProvinceRecord& p = Provinces[province];
        const int castles = p.lastCastle - p.firstCastle + 1;
        // E.g. cap 300, koku 600, year 1560 and 2 castles give 120 + 600*50/100/2/3 = 170 for the
        // leader and 85 for the other members.
        const int leader = cap * 2 / 5 + p.koku * std::max(0, Game.year - 1510) / 100 / castles / 3;
        soldiers = Corps[r.corps].members[0] == g ? leader : leader / 2;
        loyalty = 100;
        stipend = 0;
        break;
      }
      case GeneralNote::Religious:
        // The religious leader gets the full cap and the other members three quarters, with guns
        // doubled and then capped by soldiers.
        soldiers = Corps[r.corps].members[0] == g ? cap : cap * 3 / 4;
        gunFactor = 2;
        loyalty = 100;
        stipend = 0;
        break;
      case GeneralNote::Refugee:
        soldiers = cap / 3;
        loyalty = 100;
        break;
      case GeneralNote::Wanderer: soldiers = cap / 5; break;
      case GeneralNote::EventLeader:
      case GeneralNote::Placeholder:
      // These roles keep no soldiers and loyalty 60, with a random stipend.
      case GeneralNote::Model: stipend = random.Between(5, 30); break;
    }
    soldiers = std::min(soldiers, cap);
    r.soldiers = static_cast<uint16_t>(soldiers);
    r.guns = static_cast<uint16_t>(std::min(soldiers, Guns(soldiers, gunLevel) * gunFactor));
    r.loyalty = Byte(loyalty);
    r.stipend = Byte(std::min(250, stipend));
  }
}

void FillGameState(const ScenarioSource& source) {
  Game.year = static_cast<uint16_t>(source.StoredYear());
  Game.lastYear = static_cast<uint16_t>(source.lastYear);
  Game.season = static_cast<uint8_t>(source.StoredSeason());
  const EraDate era = EraOf(Game.year, Game.season);
  Game.era = era.era;
  Game.eraYear = era.eraYear;
  Game.phase = 6;
  Game.playerHouse = NoHouse;
  for (uint8_t i = 0; i < HouseCount; ++i) Game.houseOrder[i] = i;
  // The 256 independent corps slots point at corps 320 to 575.
  for (uint16_t i = 0; i < 256; ++i) Game.indepCorps[i] = static_cast<uint16_t>(320 + i);
  Game.soldierCap = SoldierCapIn(Game.year);
  Game.weatherFlags = 0;
  Game.musicOn = 1;
  Game.randomSeed = Game.year;
  Game.kampakuDone = 0;
  Game.difficulty = 1;
  Game.battleAnim = 1;
}

// The scheduled renames still to come: a general's later names, a castle's later rebuilds.
void FillNamePools(const Geography& geo, const People& people, const ScenarioSource& source,
                   const BuiltScenario& built) {
  struct Pending {
    int year;
    uint16_t id;
    std::string oldName;
    std::string newName;
  };
  std::vector<Pending> pending;
  for (uint16_t g = 0; g < GeneralCount; ++g) {
    const int person = built.generals[g].person;
    if (person < 0) continue;
    const Person& p = people.persons[person];
    const std::string current(Generals[g].name, 12);
    std::string old = current;
    bool past = true;
    // Names up to and including the current one are skipped. Each later name becomes a rename from
    // the one before, and if the current name matches none, nothing is queued.
    for (const PersonName& name : p.names) {
      const std::string bytes = RecordName(p.at, name.family, name.given);
      if (past) {
        if (bytes == current) past = false;
        continue;
      }
      pending.push_back({name.year, g, old, bytes});
      old = bytes;
    }
  }
  // The stable sort keeps index order within a year; past GeneralRenameCount the rest are dropped.
  std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.year < b.year; });
  for (std::size_t i = 0; i < pending.size() && i < GeneralRenameCount; ++i) {
    GeneralRename& r = Renames.generals[i];
    r.general = pending[i].id;
    r.year = static_cast<uint16_t>(pending[i].year);
    std::memcpy(r.oldName, pending[i].oldName.data(), 12);
    std::memcpy(r.newName, pending[i].newName.data(), 12);
  }

  std::vector<const CastleRebuild*> rebuilds;
  for (const CastleRebuild& r : geo.rebuilds)
    if (r.year > source.StoredYear()) rebuilds.push_back(&r);
  std::stable_sort(rebuilds.begin(), rebuilds.end(),
                   [](const CastleRebuild* a, const CastleRebuild* b) { return a->year < b->year; });
  for (std::size_t i = 0; i < rebuilds.size() && i < CastleRenameCount; ++i) {
    CastleRename& r = Renames.castles[i];
    r.castle = rebuilds[i]->castle;
    r.year = static_cast<uint16_t>(rebuilds[i]->year);
    const std::string name = ToSjis(rebuilds[i]->at, rebuilds[i]->name, 6, "castle name");
    std::memcpy(r.newName, name.data(), name.size());
    r.minLevelMax = static_cast<uint8_t>(rebuilds[i]->minLevelMax);
    r.minTownMax = static_cast<uint8_t>(rebuilds[i]->minTownMax);
  }
}

}  // namespace

// E.g. 1541 gives 105, and 1620 reaches the 500 cap.
uint16_t SoldierCapIn(int year) { return static_cast<uint16_t>(year <= 1540 ? 100 : std::min(500, 5 * year - 7600)); }

EraDate EraOf(int year, int season) {
  int era = 0;
  // E.g. 1560 season 0 passes the changes up to 1558 and stops at 1570, giving era 7, start 1558
  // and eraYear 3.
  while (era < 15 &&
         (year > EraChanges[era].year || (year == EraChanges[era].year && season >= EraChanges[era].season)))
    ++era;
  const int start = era == 0 ? FirstEraStart : EraChanges[era - 1].year;
  return {static_cast<uint8_t>(era), static_cast<uint8_t>(year - start + 1)};
}

void DeriveFields(const Geography& geo, const People& people, const ScenarioSource& source,
                  const BuiltScenario& built) {
  FillGameState(source);
  for (uint8_t p = 0; p < ProvinceCount; ++p) UpdateProvinceOwner(p);
  Rank(source, people, built);
  for (uint8_t h = 0; h < HouseCount; ++h) {
    // Houses holding courtTitle 0xFF are skipped.
    if (!Living(h) || Houses[h].courtTitle == 0xFF) continue;
    const HouseSource& src = SourceOf(source, people, built.houseKeys[h]);
    if (Houses[h].prestige < TitlePrestigeRequirement(Houses[h].courtTitle))
      src.at.Fail("the court title needs prestige " + std::to_string(TitlePrestigeRequirement(Houses[h].courtTitle)));
    if (Houses[h].courtTitle >= 36 && Provinces[33].ownerHouse != h)
      src.at.Fail("titles from 36 up are for the holder of the capital's province");
  }
  Muster(source, built);
  for (uint16_t c = 0; c < CorpsCount; ++c)
    if (Corps[c].members[0] != NoGeneral) SortCorpsMembers(c);
  for (uint8_t h = 0; h < HouseCount; ++h)
    if (Living(h)) Houses[h].totalSoldiers = CountHouseSoldiers(h);
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const uint8_t control = ProvinceControl(p, Independents);
    // The flag is 1 when the independents hold 40 percent or less of the province, or all of it.
    Provinces[p].indepFlag = control <= 40 || control == 100 ? 1 : 0;
  }
  FillNamePools(geo, people, source, built);
}
