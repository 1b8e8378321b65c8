/*
 * Checks the people part of a built scenario, reading the model's global tables: corps, houses and
 * their ties, generals, renames, and the religious leaders and placeholders. Each breach becomes
 * one problem line through CheckReport's Add, Range, Scratch and Name helpers, named by file, kind
 * and record number. CheckPeople builds a PeopleChecks over the folder and output list and calls
 * Run, which does the six checks in a fixed order. The checks keep no state between them; each
 * builds its own working tables, such as the corps owners and family counts.
 */
#include "tools/mkdata/people_checks.h"

#include <algorithm>
#include <cstring>

#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"
#include "tools/mkdata/check_report.h"
#include "tools/mkdata/scenario_builder.h"

namespace {

// The cp limit is twice politics / 10 plus this bonus for the rank, with ranks above 5 using the
// last entry. Politics 87 at rank 2 allows up to 2 * (8 + 5) = 26.
constexpr int RankCpBonus[6] = {1, 2, 5, 8, 11, 15};
constexpr uint8_t ReligiousProvinces[4] = {18, 33, 35, 39};

class PeopleChecks : public CheckReport {
 public:
  using CheckReport::CheckReport;
  void Run() {
    CheckCorps();
    CheckHouses();
    Relations();
    CheckGenerals();
    CheckRenames();
    CheckSpecials();
  }

 private:
  void CheckCorps() {
    // Maps each corps to the living house that lists it, or -1. A corps listed twice is reported,
    // and the later house's listing is the one kept.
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
      // A free record must not stand in a castle; it gets no other checks.
      if (!InUse(r)) {
        if (r.castle != NoCastle) Add("GUNDAN.BIN", "corps", c, "a free record stands in a castle");
        continue;
      }
      if (c < 64) Add("GUNDAN.BIN", "corps", c, "records 0-63 must be free in a scenario");
      Range("GUNDAN.BIN", "corps", c, "morale", r.morale, 0, 150);
      // The fatigue range is 0 to 0, so any fatigue at the start is reported.
      Range("GUNDAN.BIN", "corps", c, "fatigue", r.fatigue, 0, 0);
      if (r.targetCastle != NoCastle) Add("GUNDAN.BIN", "corps", c, "has a target at the start");
      if (r.flags != 0) Add("GUNDAN.BIN", "corps", c, "flags are not 0 at the start");
      if (r.lenderHouse != NoHouse) Add("GUNDAN.BIN", "corps", c, "is lent at the start");
      // A corps outside any castle is not compared with its owner.
      if (r.castle >= CastleCount) continue;
      // The bands of records are the invariants' rules.
      if (c < 320 && listedBy[c] >= 0 && Castles[r.castle].ownerHouse != listedBy[c])
        Add("GUNDAN.BIN", "corps", c, "stands in a castle of another owner");
    }
  }

  void CheckHouses() {
    // Counts how many living houses' family lists name each general; the count is checked against
    // the status once all houses are read.
    std::vector<int> inFamily(GeneralCount, 0);
    for (std::size_t h = 0; h < HouseCount; ++h) {
      const HouseRecord& r = Houses[h];
      if (!Living(h)) {
        for (uint16_t c : r.corpsList)
          if (c != NoCorps) Add("DAIMYO.BIN", "house", h, "a destroyed house lists corps");
        // A destroyed house must have itself as overlord.
        if (r.overlord != h) Add("DAIMYO.BIN", "house", h, "a destroyed house has a master");
        continue;
      }
      const uint16_t head = r.headGeneral;
      if (head < GeneralCount) {
        const uint16_t c = Generals[head].corps;
        // The head must lead his own corps, as its member 0, and that corps must stand in one of
        // the house's castles.
        if (c >= CorpsCount || Corps[c].members[0] != head)
          Add("DAIMYO.BIN", "house", h, "head does not lead a corps");
        else if (Corps[c].castle >= CastleCount || Castles[Corps[c].castle].ownerHouse != h)
          Add("DAIMYO.BIN", "house", h, "head's corps stands outside the house's castles");
        if (r.heirs[0] != head) Add("DAIMYO.BIN", "house", h, "head is not family entry 0");
        if (Generals[head].status != 1) Add("DAIMYO.BIN", "house", h, "head's status is not 1");
        Range("DAIMYO.BIN", "house", h, "cp", r.cp, 0,
              2 * (Generals[head].politics / 10 + RankCpBonus[std::min<int>(r.rank, 5)]));
      }
      // Once a NoGeneral slot is seen, every later named entry is reported, so the list {5, none,
      // 7} reports 7.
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
        // A title is compared with the prestige table only when it is below CourtTitleCount,
        // although the range allows up to 40.
        if (r.courtTitle < CourtTitleCount && r.prestige < TitlePrestigeRequirement(r.courtTitle))
          Add("DAIMYO.BIN", "house", h, "prestige too low for its court title");
        // Titles 36 to 38 need the house to own province 33.
        if (r.courtTitle >= 36 && r.courtTitle < 39 && Provinces[33].ownerHouse != h)
          Add("DAIMYO.BIN", "house", h, "a court title from 36 up without the capital's province");
      }
      if (r.aiProvinces[0] >= ProvinceCount) Add("DAIMYO.BIN", "house", h, "aiProvinces[0] names no home province");
      for (int i = 1; i < 4; ++i)
        if (r.aiProvinces[i] != NoProvince && r.aiProvinces[i] >= ProvinceCount)
          Add("DAIMYO.BIN", "house", h, "aiProvinces names no province");
      // Only the attitude toward a living house has to be mirrored.
      for (std::size_t o = 0; o < HouseCount; ++o)
        if (r.attitude[o] != Houses[o].attitude[h] && Living(o))
          Add("DAIMYO.BIN", "house", h, "attitude toward house " + std::to_string(o) + " is not mirrored");
      for (uint8_t v : r.aiHouses)
        if (v != NoHouse) Add("DAIMYO.BIN", "house", h, "aiHouses are not empty at the start");
      for (uint8_t v : r.aiTargets)
        if (v != NoProvince) Add("DAIMYO.BIN", "house", h, "aiTargets are not empty at the start");
      // These per-turn fields must start at zero.
      Scratch("DAIMYO.BIN", "house", h,
              {r.aiAggression, r.aiMilitaryCp, r.aiPoliticsCp, r.aiCp, r.aiMoveCp, r.aiOpsCp, r.aiStance, r.reformDone,
               r.mobilised, r.negotiated, r.reserved});
    }
    for (std::size_t g = 0; g < GeneralCount; ++g) {
      // A general with status 1 must appear in exactly one family list, and no other general may
      // appear in any.
      if (Generals[g].status == 1 && inFamily[g] != 1)
        Add("BUSYO.BIN", "general", g, "family (status 1) in " + std::to_string(inFamily[g]) + " family lists");
      if (Generals[g].status != 1 && inFamily[g] > 0)
        Add("BUSYO.BIN", "general", g, "in a family list without status 1");
    }
  }

  // The ties the game keeps as well, then what holds only at a scenario's start: a vassal has no
  // ties of its own (subordination dissolves them, and the castles' relation marks reach others only
  // through the master's ties, so a vassal's own allies or vassals would be strangers).
  void Relations() {
    for (const HouseProblem& problem : HouseRelationProblems()) Add("DAIMYO.BIN", "house", problem.house, problem.text);
    for (std::size_t h = 0; h < HouseCount; ++h) {
      const HouseRecord& r = Houses[h];
      if (!Living(h) || r.overlord == h) continue;
      for (std::size_t i = 0; i < RelatedHouseSlots; ++i)
        if (r.relatedHouses[i] != NoHouse)
          Add("DAIMYO.BIN", "house", h,
              std::string(r.relationKind[i] == 0 ? "ally " : "vassal ") + std::to_string(r.relatedHouses[i]) +
                  " of a house that serves house " + std::to_string(r.overlord));
    }
  }

  void CheckGenerals() {
    const uint16_t cap = Game.soldierCap;
    for (std::size_t g = 0; g < GeneralCount; ++g) {
      const GeneralRecord& r = Generals[g];
      // A name is 12 non-NUL bytes followed by a NUL, and it must be valid Shift-JIS.
      if (r.name[12] != '\0' || strnlen(r.name, 12) != 12 || !ValidSjis(r.name, 12)) {
        Add("BUSYO.BIN", "general", g, "name is not 12 bytes of Shift-JIS");
        continue;
      }
      // The uprising placeholder name is exempt from the alignment rules below.
      const bool placeholder = std::memcmp(r.name, UprisingPlaceholderName, 12) == 0;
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
      // A head is a serving general whom some house names as its head; his loyalty may go up to
      // 250 instead of 200.
      const bool head = r.corps != NoCorps && std::any_of(std::begin(Houses), std::end(Houses),
                                                          [&](const HouseRecord& h) { return h.headGeneral == g; });
      Range("BUSYO.BIN", "general", g, "loyalty", r.loyalty, 0, head ? 250 : 200);
      // appearYear counts from 1500, so in 1560 a serving general needs an appearYear of 60 or
      // less; 0xFF is exempt.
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
      // Earlier renames of the same general may form a chain: if rename 0 takes A to B, a later
      // rename from B to C is accepted.
      for (std::size_t j = 0; j < i; ++j)
        matches = matches || (Renames.generals[j].general == r.general &&
                              std::memcmp(Renames.generals[j].newName, r.oldName, 12) == 0);
      if (!matches) Add("RBNAM.BIN", "rename", i, "old name is not the general's name");
      // The year must come strictly after the scenario's year.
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

  // The dormant religious leaders sit only in the independents' castles of the four follower
  // provinces (a date may have fewer strongholds than four); the placeholders wait out of service.
  void CheckSpecials() {
    for (std::size_t g = 0; g < GeneralCount; ++g) {
      const GeneralRecord& r = Generals[g];
      if (r.status == 9) {
        // An out-of-range corps gives NoCastle, and an out-of-range castle gives NoProvince.
        const uint16_t c = r.corps < CorpsCount ? Corps[r.corps].castle : NoCastle;
        const uint8_t p = c < CastleCount ? FindCastleProvince(c) : NoProvince;
        // The province test runs first, so Castles[c] is read only when the province is one of the
        // four, which needs c to be inside the table.
        if (std::find(std::begin(ReligiousProvinces), std::end(ReligiousProvinces), p) ==
                std::end(ReligiousProvinces) ||
            Castles[c].ownerHouse != Independents)
          Add("BUSYO.BIN", "general", g, "a dormant leader outside the religious strongholds");
      }
      const bool placeholder = std::memcmp(r.name, UprisingPlaceholderName, 12) == 0;
      if (placeholder && (r.status != 2 || r.corps != NoCorps))
        Add("BUSYO.BIN", "general", g, "a religious placeholder must have status 2 and be out of service");
    }
    // The record at PlaceholderFirstId must also wait out of service with status 2, whatever its
    // name.
    const GeneralRecord& gunner = Generals[PlaceholderFirstId];
    if (gunner.status != 2 || gunner.corps != NoCorps)
      Add("BUSYO.BIN", "general", PlaceholderFirstId,
          "the religious forces' gunner must have status 2, out of service");
  }
};

}  // namespace

// Builds the report over the folder and the output list and runs every check on it.
void CheckPeople(const std::string& folder, std::vector<std::string>& out) { PeopleChecks(folder, out).Run(); }
