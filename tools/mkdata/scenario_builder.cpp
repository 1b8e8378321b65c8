/*
 * Fills the game's global tables (Game, Houses, Corps, Generals, Renames) with one scenario, built
 * from the geography, the roster of people and the scenario source, and returns the notes and keys
 * it gathers. Builder::Build runs fixed stages: country, house numbering and castle claims, each
 * house's generals and corps, one band for every unclaimed castle, event generals, wanderers, and
 * finally model generals that take every remaining id. General ids come from one counter that
 * jumps over the uprising placeholders' block. House corps and independent bands draw on two
 * separate id ranges. The order matters: claims must precede the scan for unclaimed castles, and
 * FillModels must come last because it uses up the counter.
 */
#include "tools/mkdata/scenario_builder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/sjis_text.h"
#include "tools/mkdata/check_report.h"
#include "tools/mkdata/corps_plan.h"
#include "tools/mkdata/country_at_date.h"
#include "tools/mkdata/derived_fields.h"
#include "tools/mkdata/house_relations.h"
#include "tools/mkdata/seeded_random.h"

namespace {

constexpr uint8_t Never = 0xFF;  // appearYear of a general who never enters play by himself
// House corps take ids 64 through 319, which is 256 records. Independent bands follow at 320 and
// run up to CorpsCount.
constexpr int HouseCorpsFirst = 64;
constexpr int HouseCorpsEnd = 320;
constexpr int IndepCorpsFirst = 320;

// The whole field is zeroed first, so a short name is padded with zero bytes. A name longer than
// 12 bytes is cut at 12.
void SetName(GeneralRecord& g, const std::string& name12) {
  std::memset(g.name, 0, sizeof g.name);
  std::memcpy(g.name, name12.data(), std::min<std::size_t>(name12.size(), 12));
}

// Clamping comes before the narrowing, so -5 becomes 0 and 300 becomes 255 rather than wrapping
// round to 44.
uint8_t Byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Zeroes the tables, then writes every "none" sentinel the records use. Each house starts as its
// own overlord with an attitude of 50 towards every house. BuildHouse later raises the attitude
// towards itself to 100.
void ResetPeopleTables() {
  std::memset(Houses, 0, sizeof Houses);
  std::memset(Corps, 0, sizeof Corps);
  std::memset(Generals, 0, sizeof Generals);
  std::memset(&Renames, 0, sizeof Renames);
  for (std::size_t h = 0; h < HouseCount; ++h) {
    HouseRecord& house = Houses[h];
    house.headGeneral = NoGeneral;
    std::fill(std::begin(house.heirs), std::end(house.heirs), NoGeneral);
    std::fill(std::begin(house.corpsList), std::end(house.corpsList), NoCorps);
    std::memset(house.relatedHouses, NoHouse, sizeof house.relatedHouses);
    std::memset(house.relationKind, NoHouse, sizeof house.relationKind);
    std::memset(house.attitude, 50, sizeof house.attitude);
    house.overlord = static_cast<uint8_t>(h);
    house.courtTitle = NoHouse;
    std::memset(house.aiProvinces, NoProvince, sizeof house.aiProvinces);
    std::memset(house.aiHouses, NoHouse, sizeof house.aiHouses);
    std::memset(house.aiTargets, NoProvince, sizeof house.aiTargets);
    house.aiRivalBand = NoHouse;
  }
  for (CorpsRecord& corps : Corps) ClearCorps(corps);
  for (GeneralRecord& general : Generals) ClearGeneral(general);
  for (GeneralRename& r : Renames.generals) r.general = NoGeneral;
  for (CastleRename& r : Renames.castles) r.castle = NoCastle;
}

class Builder {
 public:
  // The random source is seeded from the scenario code, so the same source always invents the same
  // men. personUse_ holds one slot per roster person.
  Builder(const Geography& geo, const People& people, const ScenarioSource& source)
      : geo_(geo),
        people_(people),
        src_(source),
        random_(source.code),
        year_(source.StoredYear()),
        personUse_(people.persons.size(), nullptr) {
    // Men of our own never bear the given name of a man of history.
    for (const Person& p : people.persons)
      for (const PersonName& name : p.names) historicGiven_.insert(name.given);
  }

  BuiltScenario Build() {
    Game = GameState{};
    FillCountry(geo_, year_, src_.StoredSeason());
    ResetPeopleTables();
    out_.generals.assign(GeneralCount, {});
    out_.houseKeys.assign(HouseCount, "");
    // Every house must claim its castles before any house is built, and before BuildIndependents
    // looks for castles no house owns.
    NumberHouses();
    for (const HouseSource* h : houses_) ClaimCastles(*h);
    // Spare records for the generals the sources place in castles of their own.
    corpsLimit_ = ShareCorps(houses_, HouseCorpsEnd - HouseCorpsFirst - 16);
    for (std::size_t id = 0; id < houses_.size(); ++id) BuildHouse(static_cast<uint8_t>(id), *houses_[id]);
    BuildIndependents();
    BuildSpecials();
    BuildWanderers();
    FillModels();
    RelateHouses(houses_, houseIds_);
    // Runs only after every general, corps and house record exists, because it reads the finished
    // tables and out_.
    DeriveFields(geo_, people_, src_, out_);
    // out_ is moved out, so one Builder yields one scenario.
    return std::move(out_);
  }

 private:
  // Houses take ids in the geographic order of the house list.
  void NumberHouses() {
    for (const HouseSource& h : src_.houses) houses_.push_back(&h);
    // The sort is stable, so houses with the same master keep their source order. The key check
    // below then reports the second of them.
    std::stable_sort(houses_.begin(), houses_.end(),
                     [](const HouseSource* a, const HouseSource* b) { return a->master < b->master; });
    // The count is checked before any id is handed out, so no id ever exceeds HouseCount - 1 and
    // fits in uint8_t.
    if (houses_.size() > HouseCount)
      throw DataError(src_.file + ": " + std::to_string(houses_.size()) + " houses, at most 61 fit");
    for (std::size_t id = 0; id < houses_.size(); ++id) {
      const std::string& key = people_.houses[houses_[id]->master].key;
      if (houseIds_.count(key)) houses_[id]->at.Fail("house " + key + " given twice");
      houseIds_[key] = static_cast<uint8_t>(id);
      out_.houseKeys[id] = key;
    }
  }

  // Looks up the id of a house of this scenario by its key. An absent key fails at the given
  // source line.
  uint8_t HouseId(const SourceLine& at, const std::string& key) const {
    const auto found = houseIds_.find(key);
    if (found == houseIds_.end()) at.Fail("house " + key + " is not in this scenario");
    return found->second;
  }

  void ClaimCastles(const HouseSource& h) {
    const uint8_t id = houseIds_.at(people_.houses[h.master].key);
    for (uint16_t c : h.castles) {
      // After FillCountry every castle is still Independents, so a castle owned by anyone at this
      // point was claimed by an earlier house.
      if (Castles[c].ownerHouse != Independents)
        h.castlesAt.Fail("castle " + geo_.castles[c].key + " is claimed by two houses");
      Castles[c].ownerHouse = id;
    }
  }

  // The next free general id, stepping over the placeholders' block.
  uint16_t TakeGeneralId() {
    // On reaching the block, the counter skips ikkoPlaceholders ids. With the block starting at,
    // say, 900 and 5 placeholders, the ids run ..., 899, 905, 906.
    if (nextGeneral_ == PlaceholderFirstId)
      nextGeneral_ = static_cast<uint16_t>(PlaceholderFirstId + src_.ikkoPlaceholders);
    if (nextGeneral_ >= GeneralCount) throw DataError(src_.file + ": more than 1024 generals");
    return nextGeneral_++;
  }

  // A general record for a person of the roster; the person may be used once per date.
  uint16_t PersonRecord(const GeneralRef& ref, GeneralNote::Role role, int house) {
    // The slot keeps the source line of the first use, so the error for a second use can point
    // back at it.
    if (personUse_[ref.person]) ref.at.Fail("general already used at " + personUse_[ref.person]->Where());
    personUse_[ref.person] = &ref.at;
    const Person& p = people_.persons[ref.person];
    // Age is taken at the later of the stored year and the year of appearance. Born 1540, stored
    // year 1560, appearing in 1565 gives an age of 25.
    const int since = std::max(year_, ref.appearYear);
    const int age = since - p.born;
    if (age < 8) ref.at.Fail("general is " + std::to_string(age) + " in " + std::to_string(since) + ", too young");
    if (age > 99) ref.at.Fail("general is older than 99");
    const uint16_t id = TakeGeneralId();
    GeneralRecord& g = Generals[id];
    // The name recorded is the one the person bears in that year.
    const PersonName& name = p.NameIn(since);
    SetName(g, RecordName(ref.at, name.family, name.given));
    g.age = Byte(age);
    g.lifespan = Byte(p.life);
    g.military = Byte(p.military);
    g.intellect = Byte(p.intellect);
    g.politics = Byte(p.politics);
    g.appearProvince = p.home;
    out_.generals[id] = {role, static_cast<int>(ref.person), house, p.home};
    return id;
  }

  // A man of our own invention from the region of the province.
  uint16_t InventedRecord(int province, GeneralNote::Role role, int house, int minAge, int maxAge) {
    const uint16_t id = TakeGeneralId();
    GeneralRecord& g = Generals[id];
    const std::vector<std::string>& families = people_.families[geo_.provinces[province].region];
    std::string family;
    std::string given;
    // Up to 40 draws are made. A draw is skipped when its two halves are equal or when together
    // they form a historic given name. A draw is accepted once family plus given is new. If no
    // draw yields a new full name, the last acceptable given name stays even though it repeats.
    for (int attempt = 0; attempt < 40; ++attempt) {
      family = families[random_.Below(static_cast<int>(families.size()))];
      const std::string& a = people_.givenFirst[random_.Below(static_cast<int>(people_.givenFirst.size()))];
      const std::string& b = people_.givenSecond[random_.Below(static_cast<int>(people_.givenSecond.size()))];
      if (a == b || historicGiven_.count(a + b)) continue;
      given = a + b;
      if (inventedNames_.insert(family + given).second) break;
    }
    // Used only when every draw was rejected by the halves or historic checks.
    if (given.empty()) given = people_.givenFirst.front() + people_.givenSecond.back();
    SetName(g, RecordName(geo_.provinces[province].at, family, given));
    g.age = Byte(random_.Between(minAge, maxAge));
    // The lifespan always exceeds the age by at least 3 years.
    g.lifespan = Byte(std::max<int>(g.age + 3, random_.Between(48, 72)));
    // Three abilities around a sum that sets the man's worth, one of them his strong side.
    const int worth = random_.Between(120, 260);
    // With worth 200 and parts 30, 50, 40, the bonus lands on the second part, giving 30, 90, 40
    // with a sum of 160. Military is then 200*30/160+10 = 47, intellect 200*90/160+10 = 122, and
    // politics 200*40/160+10 = 60. Each result is capped at 180.
    int parts[3] = {random_.Between(20, 60), random_.Between(20, 60), random_.Between(20, 60)};
    parts[random_.Below(3)] += 40;
    const int sum = parts[0] + parts[1] + parts[2];
    g.military = Byte(std::min(180, worth * parts[0] / sum + 10));
    g.intellect = Byte(std::min(180, worth * parts[1] / sum + 10));
    g.politics = Byte(std::min(180, worth * parts[2] / sum + 10));
    g.appearProvince = static_cast<uint8_t>(province);
    out_.generals[id] = {role, -1, house, province};
    return id;
  }

  // Builds one house: its record, its generals, and its corps.
  void BuildHouse(uint8_t id, const HouseSource& h) {
    const HouseMaster& master = people_.houses[h.master];
    HouseRecord& house = Houses[id];
    house.prestige = Byte(h.prestige);
    house.courtTitle = h.courtTitle;
    house.mobilisation = Byte(h.mobilisation);
    house.mobilisationStep = Byte(master.mobilisationStep);
    house.money = static_cast<uint32_t>(h.money);
    house.aiCaution = Byte(master.caution);
    house.aiProvinces[0] = h.home;
    for (std::size_t i = 0; i < h.goals.size(); ++i) house.aiProvinces[1 + i] = h.goals[i];
    // A house's attitude towards itself is 100. Towards every other house it stays at the 50 set
    // by ResetPeopleTables.
    house.attitude[id] = 100;

    std::vector<CorpsPlan> plans;
    // The head is created first, so he becomes heirs[0] and the sole member of the first corps,
    // placed in the house's first castle. The house therefore needs at least one castle.
    const uint16_t head = PersonRecord(h.head, GeneralNote::Head, id);
    house.headGeneral = head;
    Generals[head].status = 1;
    plans.push_back({h.castles.front(), {head}});
    std::vector<uint16_t> family{head};
    std::vector<std::pair<uint16_t, const GeneralRef*>> serving;
    std::vector<std::pair<uint16_t, const GeneralRef*>> later;
    for (const GeneralRef& ref : h.family) {
      // A nonzero appearance year marks a family member who enters play later. He is still counted
      // among the heirs.
      const uint16_t g = PersonRecord(ref, ref.appearYear ? GeneralNote::Newcomer : GeneralNote::Family, id);
      Generals[g].status = 1;
      family.push_back(g);
      (ref.appearYear ? later : serving).push_back({g, &ref});
    }
    if (family.size() > HeirSlots) h.at.Fail("a family holds at most 6 generals with the head");
    for (std::size_t i = 0; i < family.size(); ++i) house.heirs[i] = family[i];
    for (const GeneralRef& ref : h.retainers) {
      const uint16_t g = PersonRecord(ref, ref.appearYear ? GeneralNote::Newcomer : GeneralNote::Retainer, id);
      (ref.appearYear ? later : serving).push_back({g, &ref});
    }
    // All invented retainers share this one reference, which carries the house's source line, so
    // their placement errors are reported there.
    GeneralRef invented;
    invented.at = h.at;
    for (int i = 0; i < h.inventedRetainers; ++i)
      serving.push_back({InventedRecord(h.home, GeneralNote::Retainer, id, 20, 55), &invented});
    // Placed generals first, so the rest fill what is left.
    for (const auto& [g, ref] : serving)
      if (ref->castle >= 0) PlaceGeneral(plans, geo_, h, g, ref->castle, corpsLimit_[id], ref->at);
    for (const auto& [g, ref] : serving)
      if (ref->castle < 0) PlaceGeneral(plans, geo_, h, g, -1, corpsLimit_[id], ref->at);
    // Later generals get no corps. Their appearance year is stored as the offset from 1500 and
    // must fall after the stored year.
    for (const auto& [g, ref] : later) {
      if (ref->castle >= 0) ref->at.Fail("a general who appears later cannot be placed");
      if (ref->appearYear <= year_) ref->at.Fail("the year of appearance must lie after the stored date");
      Generals[g].appearYear = Byte(ref->appearYear - 1500);
      Generals[g].appearHouse = id;
    }

    if (plans.size() > CorpsListSlots) h.at.Fail("a house holds at most 64 corps");
    // Corps ids are taken in order from the shared house range, so houses built earlier receive
    // lower ids.
    for (std::size_t i = 0; i < plans.size(); ++i) {
      if (nextHouseCorps_ >= HouseCorpsEnd) h.at.Fail("more than 256 house corps in the scenario");
      const uint16_t c = nextHouseCorps_++;
      MakeCorps(c, plans[i].castle, plans[i].members);
      house.corpsList[i] = c;
      for (uint16_t g : plans[i].members) {
        const int person = out_.generals[g].person;
        // An invented man has no roster person, so his birth year is worked back from his age.
        const int born = person >= 0 ? people_.persons[person].born : year_ - Generals[g].age;
        // Entry is set at age 15, clamped between 1500 and the stored year. Born 1530 with stored
        // year 1560 gives 45. Born 1550 gives 65, clamped to 60.
        Generals[g].appearYear = Byte(std::clamp(born + 15 - 1500, 0, year_ - 1500));
        Generals[g].appearHouse = id;
      }
    }
  }

  // Links both ways: each member's corps field is set to c, and c goes into the first free
  // garrison slot of the castle. Morale comes from the troop quality of the castle's province.
  void MakeCorps(uint16_t c, uint16_t castle, const std::vector<uint16_t>& members) {
    CorpsRecord& corps = Corps[c];
    for (std::size_t i = 0; i < members.size(); ++i) {
      corps.members[i] = members[i];
      Generals[members[i]].corps = c;
    }
    corps.castle = castle;
    corps.morale = Provinces[geo_.castles[castle].province].troopQuality;
    CastleRecord& r = Castles[castle];
    for (uint16_t& slot : r.garrison)
      if (slot == NoCorps) {
        slot = c;
        return;
      }
  }

  // Every castle of no house holds one band of independents: named generals where the sources
  // give them, local men of our own elsewhere.
  void BuildIndependents() {
    // Maps each castle to its named band from the source. A castle with two bands, or a band in a
    // castle a house owns, is reported.
    std::map<uint16_t, const BandSource*> named;
    for (const BandSource& band : src_.bands) {
      if (named.count(band.castle)) band.at.Fail("two bands in castle " + geo_.castles[band.castle].key);
      if (Castles[band.castle].ownerHouse != Independents)
        band.at.Fail("castle " + geo_.castles[band.castle].key + " belongs to a house");
      named[band.castle] = &band;
    }
    uint16_t next = IndepCorpsFirst;
    // Walks every castle id in order, so band numbers follow castle order among the unclaimed
    // castles.
    for (uint16_t castle = 0; castle < CastleCount; ++castle) {
      if (Castles[castle].ownerHouse != Independents) continue;
      if (next >= CorpsCount) throw DataError(src_.file + ": more than 256 castles of the independents");
      const int province = geo_.castles[castle].province;
      std::vector<uint16_t> members;
      const auto found = named.find(castle);
      if (found != named.end()) {
        const BandSource& band = *found->second;
        for (const GeneralRef& ref : band.members) {
          const uint16_t g = PersonRecord(ref, band.religious ? GeneralNote::Religious : GeneralNote::Independent, -1);
          // Religious bands get status 9, other independents 0.
          Generals[g].status = band.religious ? 9 : 0;
          members.push_back(g);
        }
      } else {
        // With no named band, one local man aged 25 to 55 holds the castle. A castle of level 12
        // or more adds a second man aged 18 to 45.
        members.push_back(InventedRecord(province, GeneralNote::Independent, -1, 25, 55));
        if (Castles[castle].level >= 12)
          members.push_back(InventedRecord(province, GeneralNote::Independent, -1, 18, 45));
      }
      // An entry year one before the stored year puts these men in play from the start.
      for (uint16_t g : members) Generals[g].appearYear = Byte(year_ - 1500 - 1);
      MakeCorps(next, castle, members);
      // The band number stored on the castle is the corps id minus 320.
      Castles[castle].indepBand = static_cast<uint8_t>(next - IndepCorpsFirst);
      ++next;
    }
  }

  // Out of service and never entering play by himself: the generals the events call on.
  void Dormant(uint16_t g, uint8_t status) {
    Generals[g].status = status;
    Generals[g].appearYear = Never;
    Generals[g].appearProvince = NoProvince;
    Generals[g].appearHouse = NoHouse;
  }

  void BuildSpecials() {
    // Event slots start empty. Slot 0 takes the religious leader, and slots from 1 take the
    // refugee heir followed by his retainers.
    for (uint16_t& id : Game.eventIds) id = NoGeneral;
    Game.eventHouse = NoHouse;
    if (!src_.religiousLeader.empty()) {
      const uint16_t g = PersonRecord(src_.religiousLeader[0], GeneralNote::EventLeader, -1);
      Dormant(g, 2);
      Game.eventIds[0] = g;
    }
    if (!src_.refugeeHeir.empty()) {
      // The refugee heir and his men wait for the fall of their patron; the event alone seats them.
      std::vector<GeneralRef> four{src_.refugeeHeir[0]};
      four.insert(four.end(), src_.refugeeRetainers.begin(), src_.refugeeRetainers.end());
      for (std::size_t i = 0; i < four.size(); ++i) {
        const uint16_t g = PersonRecord(four[i], GeneralNote::Refugee, -1);
        Dormant(g, 0);
        Generals[g].appearYear = 60;
        Game.eventIds[1 + i] = g;
      }
      // The patron named in the source must be one of this scenario's houses.
      const uint8_t patron = HouseId(src_.eventsAt, src_.patronHouse);
      Game.eventHouse = patron;
      for (std::size_t i = 1; i <= 4; ++i) out_.generals[Game.eventIds[i]].house = patron;
    }
    // The placeholders of the religious uprisings: one whole name, reused as often as needed.
    for (int i = 0; i < src_.ikkoPlaceholders; ++i) {
      // These ids are the block TakeGeneralId jumps over, so nothing else can take them.
      const uint16_t g = static_cast<uint16_t>(PlaceholderFirstId + i);
      GeneralRecord& r = Generals[g];
      SetName(r, UprisingPlaceholderName);
      r.age = Byte(random_.Between(25, 50));
      r.lifespan = 99;
      r.military = Byte(random_.Between(60, 100));
      r.intellect = Byte(random_.Between(30, 70));
      r.politics = Byte(random_.Between(20, 50));
      Dormant(g, 2);
      out_.generals[g] = {GeneralNote::Placeholder, -1, -1, 0};
    }
  }

  // Men out of service who enter play in a province: the wandering retainers of the sources, and
  // two local men in every restless province, who may lead its peasants' uprisings.
  void BuildWanderers() {
    for (const RoninSource& r : src_.ronin) {
      const uint16_t g = PersonRecord(r.general, GeneralNote::Wanderer, -1);
      // Wandering retainers must appear after the stored date, and they enter in the province the
      // source gives.
      if (r.general.appearYear <= year_) r.general.at.Fail("the year of appearance must lie after the stored date");
      Generals[g].appearYear = Byte(r.general.appearYear - 1500);
      Generals[g].appearProvince = r.province;
    }
    for (std::size_t p = 0; p < ProvinceCount; ++p) {
      // Provinces with fewer than 60 residents each receive two invented men, who are in play from
      // the start.
      if (geo_.provinces[p].residents >= 60) continue;
      for (int i = 0; i < 2; ++i) {
        const uint16_t g = InventedRecord(static_cast<int>(p), GeneralNote::Wanderer, -1, 20, 45);
        Generals[g].appearYear = Byte(year_ - 1500 - 1);
      }
    }
  }

  // The rest of the records: men of our own who never enter play by themselves; the game takes
  // them as models when it makes sons and successors.
  void FillModels() {
    // Fills every remaining id up to GeneralCount, stepping over the placeholder block in the same
    // way as TakeGeneralId.
    for (;;) {
      if (nextGeneral_ == PlaceholderFirstId)
        nextGeneral_ = static_cast<uint16_t>(PlaceholderFirstId + src_.ikkoPlaceholders);
      if (nextGeneral_ >= GeneralCount) break;
      // Spreads models over the provinces without using the random source. With 68 provinces, for
      // example, id 500 gives 18500 % 68 = 4.
      const int province = static_cast<int>(nextGeneral_ * 37u % ProvinceCount);
      const uint16_t id = InventedRecord(province, GeneralNote::Model, -1, 16, 40);
      // With no province of appearance, a model never enters play by himself.
      Generals[id].appearProvince = NoProvince;
    }
  }

  const Geography& geo_;
  const People& people_;
  const ScenarioSource& src_;
  SeededRandom random_;
  int year_;
  BuiltScenario out_;
  std::vector<const HouseSource*> houses_;
  std::map<std::string, uint8_t> houseIds_;
  // Indexed by roster person: null while the person is unused, otherwise the source line of his
  // one use.
  std::vector<const SourceLine*> personUse_;
  std::set<std::string> inventedNames_;
  std::set<std::string> historicGiven_;
  std::vector<std::size_t> corpsLimit_;  // by house id
  // The next candidate general id. It only grows, and FillModels leaves it at GeneralCount.
  uint16_t nextGeneral_ = 0;
  uint16_t nextHouseCorps_ = HouseCorpsFirst;
};

}  // namespace

// Builds a new Builder for each call, so the per-scenario state such as used persons, invented
// names and counters never carries over between calls.
BuiltScenario BuildScenario(const Geography& geo, const People& people, const ScenarioSource& source) {
  return Builder(geo, people, source).Build();
}
