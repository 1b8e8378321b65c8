#include "model/world_invariants.h"

#include <algorithm>
#include <iterator>

#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

using Lines = std::vector<std::string>;

std::string Record(const char* table, std::size_t id) { return std::string(table) + " " + std::to_string(id); }

std::string Entry(const char* field, std::size_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

// A record and a field as a line names them, spelt out only when a line is written: a load checks
// every record, and a sound world writes none.
struct RecordName {
  const char* table;
  std::size_t id;
};
std::string operator+(const RecordName& record, const char* text) { return Record(record.table, record.id) + text; }
std::string operator+(const RecordName& record, const std::string& text) {
  return Record(record.table, record.id) + text;
}

struct FieldName {
  FieldName(const char* name) : name(name) {}  // a plain field, by its name alone
  FieldName(const char* name, std::size_t index, const char* suffix = "")
      : name(name), index(static_cast<int>(index)), suffix(suffix) {}
  std::string Text() const { return (index < 0 ? std::string(name) : Entry(name, index)) + suffix; }
  const char* name;
  int index = -1;
  const char* suffix = "";
};

// The none value of a field that has none: every value must name a record.
constexpr unsigned Required = 0x10000;

// Adds "<where>: <field> <value> out of range" unless value is none or below count. True when value
// names a record, so the caller may follow it.
bool CheckId(Lines& out, const RecordName& where, const FieldName& field, unsigned value, std::size_t count,
             unsigned none) {
  if (value == none) return false;
  if (value < count) return true;
  out.push_back(where + ": " + field.Text() + " " + std::to_string(value) + " out of range");
  return false;
}

bool InUse(const CorpsRecord& corps) { return corps.members[0] != NoGeneral; }

// The corps records of the houses; the rest, 320-575, are the independents' band.
constexpr std::size_t HouseCorpsEnd = 320;

bool Destroyed(const HouseRecord& house) { return house.headGeneral == NoGeneral; }

std::string OwnerText(uint8_t house) { return house == Independents ? "the independents" : Record("house", house); }

// Each province owns one range of castle ids; no two ranges overlap.
void CheckProvinces(Lines& out) {
  for (std::size_t p = 0; p < ProvinceCount; ++p) {
    const ProvinceRecord& province = Provinces[p];
    const RecordName where{"province", p};
    CheckId(out, where, "ownerHouse", province.ownerHouse, HouseCount, NoHouse);
    for (std::size_t i = 0; i < NeighbourSlots; ++i)
      CheckId(out, where, FieldName("neighbours", i), province.neighbours[i], ProvinceCount, NoProvince);

    const bool first = CheckId(out, where, "firstCastle", province.firstCastle, CastleCount, Required);
    const bool last = CheckId(out, where, "lastCastle", province.lastCastle, CastleCount, Required);
    if (!first || !last) continue;
    const auto range = [](const ProvinceRecord& r) {
      return std::to_string(r.firstCastle) + "-" + std::to_string(r.lastCastle);
    };
    if (province.firstCastle > province.lastCastle) {
      out.push_back(where + ": castle range " + range(province) + " is reversed");
      continue;
    }
    for (std::size_t q = 0; q < p; ++q) {
      const ProvinceRecord& other = Provinces[q];
      if (other.firstCastle > other.lastCastle || other.lastCastle >= CastleCount) continue;
      if (province.firstCastle <= other.lastCastle && other.firstCastle <= province.lastCastle)
        out.push_back(where + ": castle range " + range(province) + " overlaps " + Record("province", q) + " (" +
                      range(other) + ")");
    }
  }
}

void CheckCastles(Lines& out) {
  for (std::size_t c = 0; c < CastleCount; ++c) {
    const CastleRecord& castle = Castles[c];
    const RecordName where{"castle", c};
    CheckId(out, where, "ownerHouse", castle.ownerHouse, HouseCount, Independents);
    for (std::size_t i = 0; i < GarrisonSlots; ++i) {
      CheckId(out, where, FieldName("garrison", i), castle.garrison[i], CorpsCount, NoCorps);
      CheckId(out, where, FieldName("attackers", i), castle.attackers[i], CorpsCount, NoCorps);
    }
    for (std::size_t i = 0; i < LinkSlots; ++i)
      CheckId(out, where, FieldName("links", i, " castle"), LinkWordCastle(castle.links[i]), CastleCount, NoCastle);
    for (std::size_t i = 1; i < GarrisonSlots; ++i)
      if (castle.garrison[i] != NoCorps && castle.garrison[i - 1] == NoCorps)
        out.push_back(where + ": " + Entry("garrison", i) + " follows an empty entry");
    // The band of independents that holds the castle, and none for a house's castle. An empty castle
    // of theirs may name none: no band has held it yet.
    if (castle.ownerHouse == Independents && castle.indepBand == NoHouse && castle.garrison[0] != NoCorps)
      out.push_back(where + ": a garrisoned castle of the independents names no band");
    if (castle.ownerHouse != Independents && castle.indepBand != NoHouse)
      out.push_back(where + ": a house's castle with indepBand " + std::to_string(castle.indepBand));
  }
}

// True when no corps of the house has a leader: its last general has fallen.
bool HasNoGeneralLeft(const HouseRecord& house) {
  for (uint16_t c : house.corpsList)
    if (c < CorpsCount && InUse(Corps[c])) return false;
  return true;
}

// A destroyed house keeps its record as it was; nothing in it but the head is looked at. A house
// whose last general fell keeps its fallen head, with no one to succeed him, until it loses its
// last castle.
void CheckHouses(Lines& out) {
  for (std::size_t h = 0; h < HouseCount; ++h) {
    const HouseRecord& house = Houses[h];
    const RecordName where{"house", h};
    if (Destroyed(house)) continue;
    if (CheckId(out, where, "headGeneral", house.headGeneral, GeneralCount, NoGeneral) &&
        Generals[house.headGeneral].corps == NoCorps && !HasNoGeneralLeft(house))
      out.push_back(where + ": head general " + std::to_string(house.headGeneral) + " is not in service");
    for (std::size_t i = 0; i < HeirSlots; ++i)
      CheckId(out, where, FieldName("heirs", i), house.heirs[i], GeneralCount, NoGeneral);
    // "No master" is the house's own id, so 0xFF is never valid here.
    CheckId(out, where, "overlord", house.overlord, HouseCount, Required);

    for (std::size_t i = 0; i < CorpsListSlots; ++i) {
      const uint16_t c = house.corpsList[i];
      if (!CheckId(out, where, FieldName("corpsList", i), c, CorpsCount, NoCorps)) continue;
      const CorpsRecord& corps = Corps[c];
      if (c >= HouseCorpsEnd)
        out.push_back(where + ": " + Entry("corpsList", i) + " corps " + std::to_string(c) + " is the independents'");
      if (!InUse(corps)) {
        out.push_back(where + ": " + Entry("corpsList", i) + " corps " + std::to_string(c) + " is not in use");
        continue;
      }
      // A corps in use without a castle is reported with the corps.
      if (corps.castle >= CastleCount) continue;
      const uint8_t owner = Castles[corps.castle].ownerHouse;
      if (owner != h)
        out.push_back(where + ": corps " + std::to_string(c) + " stands in castle " + std::to_string(corps.castle) +
                      ", owned by " + OwnerText(owner));
    }
  }
}

// A head taken into another house's service has left his house: the successions owe it a new head
// while it has generals of its own. A house with none keeps his id as it keeps a fallen head's.
void CheckHeadsServeTheirHouses(Lines& out) {
  for (std::size_t h = 0; h < HouseCount; ++h) {
    const HouseRecord& house = Houses[h];
    const uint16_t head = house.headGeneral;
    if (Destroyed(house) || head >= GeneralCount || Generals[head].corps >= CorpsCount) continue;
    if (ServesHouse(static_cast<uint8_t>(h), head) || HasNoGeneralLeft(house)) continue;
    out.push_back(Record("house", h) + ": head general " + std::to_string(head) + " serves corps " +
                  std::to_string(Generals[head].corps) + ", not one of the house's");
  }
}

void CheckTies(std::vector<HouseProblem>& out, std::size_t h) {
  const HouseRecord& house = Houses[h];
  const auto add = [&](const std::string& text) { out.push_back({h, text}); };
  for (std::size_t i = 0; i < RelatedHouseSlots; ++i) {
    const uint8_t o = house.relatedHouses[i];
    const uint8_t kind = house.relationKind[i];
    if (o == NoHouse) {
      if (kind != NoHouse) add("a free relation slot with a kind");
      continue;
    }
    if (o >= HouseCount) {
      add(Entry("relatedHouses", i) + " " + std::to_string(o) + " out of range");
      continue;
    }
    if (Destroyed(Houses[o]) || o == h) {
      add("related to house " + std::to_string(o) + ", not another living house");
      continue;
    }
    const uint16_t back = FindRelatedHouse(o, static_cast<uint8_t>(h));
    if (kind == 0) {
      if (back == NoSlot || Houses[o].relationKind[back] != 0)
        add("alliance with house " + std::to_string(o) + " is not mirrored");
    } else if (kind == 1) {
      if (Houses[o].overlord != h) add("vassal house " + std::to_string(o) + " has another master");
      if (back != NoSlot) add("vassal house " + std::to_string(o) + " lists its master");
    } else {
      add("relation kind " + std::to_string(kind));
    }
  }
  if (house.overlord != h && house.overlord < HouseCount) {
    const uint8_t master = house.overlord;
    const uint16_t slot = FindRelatedHouse(master, static_cast<uint8_t>(h));
    if (Destroyed(Houses[master]))
      add("serves house " + std::to_string(master) + ", which is destroyed");
    else if (slot == NoSlot || Houses[master].relationKind[slot] != 1)
      add("master " + std::to_string(master) + " does not list it as a vassal");
  }
}

void CheckAttitudes(std::vector<HouseProblem>& out, std::size_t h) {
  const HouseRecord& house = Houses[h];
  for (std::size_t o = 0; o < HouseCount; ++o)
    if (house.attitude[o] < 1 || house.attitude[o] > 100)
      out.push_back({h, "attitude toward house " + std::to_string(o) + " is " + std::to_string(house.attitude[o]) +
                            ", out of 1-100"});
}

void AddHouseLines(Lines& out, void (*check)(std::vector<HouseProblem>&, std::size_t)) {
  std::vector<HouseProblem> found;
  for (std::size_t h = 0; h < HouseCount; ++h)
    if (!Destroyed(Houses[h])) check(found, h);
  for (const HouseProblem& problem : found) out.push_back(Record("house", problem.house) + ": " + problem.text);
}

// Members in order: the head of the house owning the corps' castle, then family (status 1), then the
// rest.
void CheckMemberOrder(Lines& out, const RecordName& where, const CorpsRecord& corps) {
  uint16_t head = NoGeneral;
  if (corps.castle < CastleCount) {
    const uint8_t owner = Castles[corps.castle].ownerHouse;
    if (owner < HouseCount) head = Houses[owner].headGeneral;
  }
  bool seenRest = false;
  for (std::size_t i = 0; i < MemberSlots; ++i) {
    const uint16_t g = corps.members[i];
    if (g == NoGeneral || g >= GeneralCount) continue;
    const auto member = [&] { return Entry("members", i) + " general " + std::to_string(g); };
    if (g == head) {
      if (i > 0) out.push_back(where + ": " + member() + ", head of the castle's house, is not the leader");
    } else if (Generals[g].status != 1) {
      seenRest = true;
    } else if (seenRest) {
      out.push_back(where + ": " + member() + " (family) follows a non-family member");
    }
  }
}

void CheckCorps(Lines& out) {
  std::vector<bool> listed(CorpsCount, false);
  for (const HouseRecord& house : Houses)
    if (!Destroyed(house))
      for (uint16_t c : house.corpsList)
        if (c < CorpsCount) listed[c] = true;
  for (std::size_t c = 0; c < CorpsCount; ++c) {
    const CorpsRecord& corps = Corps[c];
    if (!InUse(corps)) continue;
    const RecordName where{"corps", c};
    if (c < HouseCorpsEnd && !listed[c]) out.push_back(where + ": a house corps no house lists");
    for (std::size_t i = 0; i < MemberSlots; ++i) {
      const uint16_t g = corps.members[i];
      if (i > 0 && g != NoGeneral && corps.members[i - 1] == NoGeneral)
        out.push_back(where + ": " + Entry("members", i) + " follows an empty entry");
      if (!CheckId(out, where, FieldName("members", i), g, GeneralCount, NoGeneral)) continue;
      const uint16_t serves = Generals[g].corps;
      if (serves != c)
        out.push_back(where + ": " + Entry("members", i) + " general " + std::to_string(g) + " has corps " +
                      (serves == NoCorps ? std::string("none") : std::to_string(serves)));
    }

    CheckId(out, where, "targetCastle", corps.targetCastle, CastleCount, NoCastle);
    CheckId(out, where, "lenderHouse", corps.lenderHouse, HouseCount, NoHouse);
    if (corps.castle == NoCastle) {
      out.push_back(where + ": in use but stands in no castle");
    } else if (CheckId(out, where, "castle", corps.castle, CastleCount, NoCastle)) {
      const uint16_t* garrison = Castles[corps.castle].garrison;
      bool listed = false;
      for (std::size_t i = 0; i < GarrisonSlots; ++i) listed = listed || garrison[i] == c;
      if (!listed) out.push_back(where + ": castle " + std::to_string(corps.castle) + "'s garrison does not list it");
      const uint8_t owner = Castles[corps.castle].ownerHouse;
      if (c >= HouseCorpsEnd && owner != Independents)
        out.push_back(where + ": an independents' corps in castle " + std::to_string(corps.castle) + ", owned by " +
                      OwnerText(owner));
    }
  }
}

void CheckMembersInOrder(Lines& out) {
  for (std::size_t c = 0; c < CorpsCount; ++c)
    if (InUse(Corps[c])) CheckMemberOrder(out, RecordName{"corps", c}, Corps[c]);
}

void CheckGenerals(Lines& out) {
  for (std::size_t g = 0; g < GeneralCount; ++g) {
    const GeneralRecord& general = Generals[g];
    const RecordName where{"general", g};
    CheckId(out, where, "appearProvince", general.appearProvince, ProvinceCount, NoProvince);
    CheckId(out, where, "appearHouse", general.appearHouse, HouseCount, NoHouse);
    if (!CheckId(out, where, "corps", general.corps, CorpsCount, NoCorps)) continue;
    const CorpsRecord& corps = Corps[general.corps];
    const auto named = [&] { return ": corps " + std::to_string(general.corps); };
    if (!InUse(corps)) {
      out.push_back(where + named() + " is not in use");
      continue;
    }
    bool listed = false;
    for (std::size_t i = 0; i < MemberSlots; ++i) listed = listed || corps.members[i] == g;
    if (!listed) out.push_back(where + named() + " does not list him");
  }
}

// The player's band of corps records, 0-63, is his alone: a corps lent to him takes a record there
// and goes home under one of its lender's. Records from 320 on are reported with the house lists.
void CheckCorpsBands(Lines& out) {
  for (std::size_t h = 0; h < HouseCount; ++h) {
    const HouseRecord& house = Houses[h];
    if (Destroyed(house) || h == Game.playerHouse) continue;
    for (uint16_t c : house.corpsList)
      if (c < 64 && InUse(Corps[c]))
        out.push_back(Record("corps", c) + ": of " + Record("house", h) + " inside the player's band (0-63)");
  }
}

// Between the battle phases every corps stands in exactly one garrison entry and none attacks.
void CheckCorpsPlaces(Lines& out) {
  static uint8_t entries[CorpsCount];
  std::fill(std::begin(entries), std::end(entries), 0);
  for (std::size_t c = 0; c < CastleCount; ++c) {
    for (std::size_t i = 0; i < GarrisonSlots; ++i) {
      if (Castles[c].garrison[i] < CorpsCount) ++entries[Castles[c].garrison[i]];
      if (Castles[c].attackers[i] < CorpsCount)
        out.push_back(Record("castle", c) + ": " + Entry("attackers", i) + " holds corps " +
                      std::to_string(Castles[c].attackers[i]) + " outside a battle");
    }
  }
  for (std::size_t c = 0; c < CorpsCount; ++c)
    if (InUse(Corps[c]) && entries[c] > 1)
      out.push_back(Record("corps", c) + ": in " + std::to_string(entries[c]) + " garrison entries");
}

// Each link named once: a corps in one living house's list, a general in one entry of his corps,
// and a garrison entry names a corps in use. A corps in use that a garrison names but that stands
// elsewhere is reported with the corps.
void CheckCorpsListedOnce(Lines& out) {
  static uint8_t listings[CorpsCount];
  std::fill(std::begin(listings), std::end(listings), 0);
  for (const HouseRecord& house : Houses)
    if (!Destroyed(house))
      for (uint16_t c : house.corpsList)
        if (c < CorpsCount && listings[c] < 255) ++listings[c];
  for (std::size_t c = 0; c < CorpsCount; ++c)
    if (listings[c] > 1)
      out.push_back(Record("corps", c) + ": in " + std::to_string(listings[c]) + " corps list entries");
}

void CheckMembersListedOnce(Lines& out) {
  for (std::size_t c = 0; c < CorpsCount; ++c) {
    const uint16_t* members = Corps[c].members;
    if (!InUse(Corps[c])) continue;
    for (std::size_t i = 1; i < MemberSlots; ++i)
      if (members[i] != NoGeneral && std::find(members, members + i, members[i]) != members + i)
        out.push_back(Record("corps", c) + ": " + Entry("members", i) + " general " + std::to_string(members[i]) +
                      " is listed before");
  }
}

void CheckGarrisonsNameCorpsInUse(Lines& out) {
  for (std::size_t k = 0; k < CastleCount; ++k)
    for (std::size_t i = 0; i < GarrisonSlots; ++i) {
      const uint16_t c = Castles[k].garrison[i];
      if (c < CorpsCount && !InUse(Corps[c]))
        out.push_back(Record("castle", k) + ": " + Entry("garrison", i) + " corps " + std::to_string(c) +
                      " is not in use");
    }
}

// What a general may command and a castle may hold. A general out of service is held to it too: he
// brings his troops with him when he appears or is taken on again.
void CheckTroopsAndCastles(Lines& out) {
  for (std::size_t g = 0; g < GeneralCount; ++g) {
    const GeneralRecord& general = Generals[g];
    const RecordName where{"general", g};
    if (general.soldiers > 500) out.push_back(where + ": soldiers " + std::to_string(general.soldiers) + " above 500");
    if (general.guns > std::min<unsigned>(250, general.soldiers))
      out.push_back(where + ": guns " + std::to_string(general.guns) + " above min(250, soldiers)");
  }
  for (std::size_t c = 0; c < CastleCount; ++c) {
    const CastleRecord& castle = Castles[c];
    const RecordName where{"castle", c};
    // A blank record (levelMax 0, as in a world built in code) has no level to keep.
    if (castle.levelMax > 0 && (castle.level < 1 || castle.level > castle.levelMax))
      out.push_back(where + ": level " + std::to_string(castle.level) + " outside 1-" +
                    std::to_string(castle.levelMax));
    if (castle.provisions > 100)
      out.push_back(where + ": provisions " + std::to_string(castle.provisions) + " above 100");
  }
}

}  // namespace

std::vector<HouseProblem> HouseRelationProblems() {
  std::vector<HouseProblem> out;
  for (std::size_t h = 0; h < HouseCount; ++h) {
    if (Destroyed(Houses[h])) continue;
    CheckTies(out, h);
    CheckAttitudes(out, h);
  }
  return out;
}

std::vector<std::string> WorldLinkProblems() {
  Lines out;
  CheckProvinces(out);
  CheckCastles(out);
  CheckHouses(out);
  CheckHeadsServeTheirHouses(out);
  AddHouseLines(out, CheckTies);
  CheckCorps(out);
  CheckGenerals(out);
  CheckCorpsBands(out);
  CheckCorpsPlaces(out);
  CheckCorpsListedOnce(out);
  CheckMembersListedOnce(out);
  CheckGarrisonsNameCorpsInUse(out);
  return out;
}

// The value rules a load does not refuse. The rules keep each of them, and the soaks and the data
// builder hold them to it, but none sends a rule to a wrong record: an attitude is only compared,
// added to and clamped, never an index, and a corps' members out of order are only listed, led or
// chosen from in another order. A rule that one day leaves one of them otherwise must not make the
// player's own saves unloadable.
std::vector<std::string> WorldInvariantProblems() {
  Lines out = WorldLinkProblems();
  AddHouseLines(out, CheckAttitudes);
  CheckMembersInOrder(out);
  CheckTroopsAndCastles(out);
  return out;
}
