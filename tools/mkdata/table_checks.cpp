/*
 * Gathers every problem of a scenario's tables into one list of text lines: the world invariants,
 * the country and people checks, then StateChecks for the loaded Game record, the derived fields
 * and the house pick. StateChecks reports through its CheckReport base, either by pushing full
 * lines onto out_ or through Add with a file, a record kind and an index. CheckDerived reruns the
 * game's own rules on the live tables and puts each stored value back right after comparing, so
 * the tables and Game stay as they were loaded.
 */
#include "tools/mkdata/table_checks.h"

#include <algorithm>
#include <set>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "tools/mkdata/check_report.h"
#include "tools/mkdata/country_checks.h"
#include "tools/mkdata/derived_fields.h"
#include "tools/mkdata/people_checks.h"

namespace {

class StateChecks : public CheckReport {
 public:
  using CheckReport::CheckReport;
  void Run() {
    CheckGameState();
    CheckDerived();
    CheckHousePick();
  }

 private:
  void CheckGameState() {
    const std::string file = folder_ + "/SYSDAT.BIN: ";
    // The era and era year that the rules give for the stored year and season; the stored pair
    // must equal them.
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
    // Slot 0 only has to name a general out of service. Slots 1 to 4 must also wait with
    // appearYear 60.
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
    // Either both are set or both are empty: a house without the slot-1 general, or that general
    // without a house, is a problem.
    if ((Game.eventHouse == NoHouse) != (Game.eventIds[1] == NoGeneral))
      out_.push_back(file + "eventHouse and the refugee heir go together");
  }

  // Fields the game derives must hold what its own rules give.
  void CheckDerived() {
    for (uint8_t p = 0; p < ProvinceCount; ++p) {
      const uint8_t stored = Provinces[p].ownerHouse;
      // UpdateProvinceOwner writes ownerHouse in place, so the stored owner is kept aside and
      // restored below.
      UpdateProvinceOwner(p);
      if (Provinces[p].ownerHouse != stored) Add("KUNI.BIN", "province", p, "ownerHouse is not the rules' owner");
      Provinces[p].ownerHouse = stored;
      const uint8_t control = ProvinceControl(p, Independents);
      // The flag must be 1 when control is at most 40 or exactly 100: 40 gives 1, 41 gives 0, 99
      // gives 0, 100 gives 1.
      if (Provinces[p].indepFlag != (control <= 40 || control == 100 ? 1 : 0))
        Add("KUNI.BIN", "province", p, "indepFlag does not match the independents' control");
    }
    uint16_t largest = 0;
    for (uint8_t h = 0; h < HouseCount; ++h) {
      if (!Living(h)) continue;
      const uint16_t stored = Houses[h].totalKoku;
      // HouseKoku overwrites totalKoku; the stored sum is restored below and is the value used for
      // the largest house.
      HouseKoku(h);
      if (Houses[h].totalKoku != stored) Add("DAIMYO.BIN", "house", h, "totalKoku is not the rules' sum");
      Houses[h].totalKoku = stored;
      largest = std::max(largest, stored);
      if (Houses[h].rank < 3 && stored >= 1000) Add("DAIMYO.BIN", "house", h, "rank below 3 with 1000 koku");
    }
    // The largest stored sum sets the stage: 999 gives 0, 1000 gives 1, 4999 gives 1, 5000 gives
    // 2.
    const uint8_t stage = largest > 4999 ? 2 : largest >= 1000 ? 1 : 0;
    if (Game.eraStage != stage) out_.push_back(folder_ + "/SYSDAT.BIN: eraStage does not match the largest house");
  }

  // The house pick offers the first three owners of a province: every living house must be one.
  void CheckHousePick() {
    std::set<uint8_t> offered;
    for (std::size_t p = 0; p < ProvinceCount; ++p) {
      std::vector<uint8_t> owners;
      // The castles of a province run from firstCastle to lastCastle inclusive, cut off at
      // CastleCount. Owners are kept in first-seen order with no repeats, and an owner of
      // HouseCount or more is skipped.
      for (uint32_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle && c < CastleCount; ++c) {
        const uint8_t o = Castles[c].ownerHouse;
        if (o < HouseCount && std::find(owners.begin(), owners.end(), o) == owners.end()) owners.push_back(o);
      }
      // Only the first three distinct owners count: a house that first appears fourth in every
      // province it holds is never offered.
      for (std::size_t i = 0; i < owners.size() && i < 3; ++i) offered.insert(owners[i]);
    }
    for (uint8_t h = 0; h < HouseCount; ++h)
      if (Living(h) && !offered.count(h))
        Add("DAIMYO.BIN", "house", h, "is among the first three owners of no province, so it cannot be picked");
  }
};

}  // namespace

std::vector<std::string> ScenarioTableProblems(const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& problem : WorldInvariantProblems()) out.push_back(folder + ": " + problem);
  CheckCountry(folder, out);
  CheckPeople(folder, out);
  StateChecks(folder, out).Run();
  return out;
}
