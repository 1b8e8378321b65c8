#include "model/load_checks.h"

#include <cstddef>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_invariants.h"
#include "model/world_tables.h"

namespace {

// An id field that always names a record: it has no none value.
constexpr unsigned Required = 0x10000;

bool NamesRecordOrNone(unsigned id, std::size_t count, unsigned none) { return id == none || id < count; }

template <typename T, std::size_t N>
bool AllNameRecordsOrNone(const T (&ids)[N], std::size_t count, unsigned none) {
  for (T id : ids)
    if (!NamesRecordOrNone(id, count, none)) return false;
  return true;
}

bool GeneralIdsSound() {
  for (const GeneralRecord& g : Generals)
    if (!NamesRecordOrNone(g.corps, CorpsCount, NoCorps) ||
        !NamesRecordOrNone(g.appearProvince, ProvinceCount, NoProvince) ||
        !NamesRecordOrNone(g.appearHouse, HouseCount, NoHouse))
      return false;
  return true;
}

bool CorpsIdsSound() {
  for (const CorpsRecord& c : Corps)
    if (!AllNameRecordsOrNone(c.members, GeneralCount, NoGeneral) ||
        !NamesRecordOrNone(c.castle, CastleCount, NoCastle) ||
        !NamesRecordOrNone(c.targetCastle, CastleCount, NoCastle) ||
        !NamesRecordOrNone(c.lenderHouse, HouseCount, NoHouse))
      return false;
  return true;
}

// A destroyed house keeps its record, and some rules still read it (its family, its provinces), so
// every house is held to the same ids.
bool HouseIdsSound() {
  for (const HouseRecord& h : Houses)
    if (!NamesRecordOrNone(h.headGeneral, GeneralCount, NoGeneral) ||
        !AllNameRecordsOrNone(h.heirs, GeneralCount, NoGeneral) ||
        !AllNameRecordsOrNone(h.corpsList, CorpsCount, NoCorps) ||
        !AllNameRecordsOrNone(h.relatedHouses, HouseCount, NoHouse) ||
        !NamesRecordOrNone(h.overlord, HouseCount, Required) ||  // no master is the house's own id
        !AllNameRecordsOrNone(h.aiProvinces, ProvinceCount, NoProvince) ||
        !AllNameRecordsOrNone(h.aiHouses, HouseCount, NoHouse) ||
        !AllNameRecordsOrNone(h.aiTargets, ProvinceCount, NoProvince))
      return false;
  return true;
}

// Each province owns one range of castle ids, and no two ranges overlap.
bool ProvinceIdsSound() {
  for (std::size_t p = 0; p < ProvinceCount; ++p) {
    const ProvinceRecord& province = Provinces[p];
    if (!NamesRecordOrNone(province.ownerHouse, HouseCount, NoHouse) ||
        !AllNameRecordsOrNone(province.neighbours, ProvinceCount, NoProvince) || province.lastCastle >= CastleCount ||
        province.firstCastle > province.lastCastle)
      return false;
    for (std::size_t q = 0; q < p; ++q)
      if (province.firstCastle <= Provinces[q].lastCastle && Provinces[q].firstCastle <= province.lastCastle)
        return false;
  }
  return true;
}

bool CastleIdsSound() {
  for (const CastleRecord& c : Castles) {
    if (!NamesRecordOrNone(c.ownerHouse, HouseCount, Independents) ||
        !AllNameRecordsOrNone(c.garrison, CorpsCount, NoCorps) ||
        !AllNameRecordsOrNone(c.attackers, CorpsCount, NoCorps))
      return false;
    for (uint16_t link : c.links)
      if (!NamesRecordOrNone(LinkWordCastle(link), CastleCount, NoCastle)) return false;
  }
  return true;
}

bool GeneralRenameIdsSound() {
  for (const GeneralRename& r : Renames.generals)
    if (!NamesRecordOrNone(r.general, GeneralCount, NoGeneral)) return false;
  return true;
}

bool CastleRenameIdsSound() {
  for (const CastleRename& r : Renames.castles)
    if (!NamesRecordOrNone(r.castle, CastleCount, NoCastle)) return false;
  return true;
}

// The independents' turn walks its list and moves each corps it names as theirs: an entry is one of
// their own records or none, and none comes twice.
bool IndependentsListSound() {
  const CorpsBand band = CorpsBandOf(Independents);
  std::vector<bool> seen(band.end - band.first, false);
  for (uint16_t c : Game.indepCorps) {
    if (c == NoCorps) continue;
    if (!band.Holds(c) || seen[c - band.first]) return false;
    seen[c - band.first] = true;
  }
  return true;
}

bool StateIdsSound() {
  return NamesRecordOrNone(Game.playerHouse, HouseCount, NoHouse) &&
         AllNameRecordsOrNone(Game.houseOrder, HouseCount, Required) && IndependentsListSound() &&
         AllNameRecordsOrNone(Game.eventIds, GeneralCount, NoGeneral) &&
         NamesRecordOrNone(Game.eventHouse, HouseCount, NoHouse);
}

struct FileCheck {
  const char* fileName;
  bool (*sound)();
};

// In the order a folder is read.
constexpr FileCheck FileChecks[] = {
    {"BUSYO.BIN", GeneralIdsSound},      {"GUNDAN.BIN", CorpsIdsSound}, {"DAIMYO.BIN", HouseIdsSound},
    {"KUNI.BIN", ProvinceIdsSound},      {"SIROB.BIN", CastleIdsSound}, {"RBNAM.BIN", GeneralRenameIdsSound},
    {"RSNAM.BIN", CastleRenameIdsSound}, {"SYSDAT.BIN", StateIdsSound},
};

// The file of the table whose record a problem line is about: each line begins with the record's kind.
const char* FileOfRecord(const std::string& line) {
  struct Kind {
    const char* prefix;
    const char* fileName;
  };
  static constexpr Kind Kinds[] = {{"province ", "KUNI.BIN"},
                                   {"castle ", "SIROB.BIN"},
                                   {"house ", "DAIMYO.BIN"},
                                   {"corps ", "GUNDAN.BIN"},
                                   {"general ", "BUSYO.BIN"}};
  for (const Kind& kind : Kinds)
    if (line.rfind(kind.prefix, 0) == 0) return kind.fileName;
  return "SYSDAT.BIN";
}

}  // namespace

const char* FirstFileWithContradictions() {
  const std::vector<std::string> problems = WorldLinkProblems();
  return problems.empty() ? nullptr : FileOfRecord(problems.front());
}

const char* FirstFileWithBrokenIds() {
  for (const FileCheck& check : FileChecks)
    if (!check.sound()) return check.fileName;
  return nullptr;
}
