/*
 * Loads the people tables from three TSV files into one People value: generals with their dated
 * names, houses by key, and name parts by group. Any malformed or repeated entry is reported at
 * its source line. Each general is indexed under every name he bears, so FindPerson resolves a
 * name from any year, and houses are indexed by key for FindHouse. RecordName packs a family and
 * given name into the 12-byte record layout, and it also serves as the length check while names
 * are read.
 */
#include "tools/mkdata/people.h"

// Keeps the last name whose year is at or before the given year; because names are oldest first,
// that is the current one. If every year is later, the first name stands. A first name without a
// year has year 0. front() needs at least one name.
const PersonName& Person::NameIn(int year) const {
  const PersonName* found = &names.front();
  for (const PersonName& name : names)
    if (name.year <= year) found = &name;
  return *found;
}

std::size_t People::FindPerson(const SourceLine& at, const std::string& name) const {
  // byName lists every person who has ever borne a name, so a name shared by two people is refused
  // rather than guessed.
  const auto found = byName.find(name);
  if (found == byName.end()) at.Fail("unknown general \"" + name + "\"");
  if (found->second.size() > 1) at.Fail("general \"" + name + "\" names more than one person");
  return found->second.front();
}

std::size_t People::FindHouse(const SourceLine& at, const std::string& key) const {
  const auto found = houseByKey.find(key);
  if (found == houseByKey.end()) at.Fail("unknown house \"" + key + "\"");
  return found->second;
}

std::string RecordName(const SourceLine& at, const std::string& family, const std::string& given) {
  const std::string f = ToSjis(at, family, 6, "family name");
  const std::string g = ToSjis(at, given, 6, "given name");
  // A family name of 4 bytes gets 2 blanks in front, and a given name of 4 bytes gets 2 blanks
  // after, which always makes 12 bytes.
  return std::string(6 - f.size(), ' ') + f + g + std::string(6 - g.size(), ' ');
}

namespace {

// "family given" or "year:family given".
PersonName ParseName(const SourceLine& at, const std::string& text, bool first) {
  PersonName name;
  std::string rest = text;
  const std::size_t colon = rest.find(':');
  if (colon != std::string::npos) {
    // Only the years 1500 to 1700 are accepted. The first name may omit its year and keep 0, so it
    // holds from the start.
    name.year = ParseInt(at, rest.substr(0, colon), 1500, 1700, "year of a name");
    rest.erase(0, colon + 1);
  } else if (!first) {
    at.Fail("a later name needs its year: \"year:family given\"");
  }
  const std::vector<std::string> words = Words(rest);
  if (words.size() != 2) at.Fail("a name is \"family given\", found \"" + rest + "\"");
  name.family = words[0];
  name.given = words[1];
  // The packed result is thrown away; the call only makes a name that does not fit 6 bytes of code
  // page 932 fail while the table is read.
  RecordName(at, name.family, name.given);
  return name;
}

void ReadGenerals(People& people, const Geography& geo, const std::string& path) {
  // Seven columns: names, birth year, lifespan, the three ratings, and the home province.
  for (const SourceLine& line : ReadTable(path, 7)) {
    Person p;
    p.at = line;
    const std::vector<std::string> parts = Split(line.Field(0), '|');
    for (std::size_t i = 0; i < parts.size(); ++i) {
      p.names.push_back(ParseName(line, parts[i], i == 0));
      // Years must rise strictly. A yearless first name has year 0, so any dated later name passes
      // the comparison with it.
      if (i > 0 && p.names[i].year <= p.names[i - 1].year) line.Fail("names must be given oldest first");
    }
    p.born = line.Int(1, 1450, 1650, "birth year");
    p.life = line.Int(2, 20, 99, "lifespan");
    p.military = line.Int(3, 0, 200, "military");
    p.intellect = line.Int(4, 0, 200, "intellect");
    p.politics = line.Int(5, 0, 200, "politics");
    p.home = geo.ProvinceId(line, line.Field(6));
    // The person's index is his position in persons, taken before he is pushed.
    const std::size_t index = people.persons.size();
    for (const PersonName& name : p.names) {
      std::vector<std::size_t>& holders = people.byName[name.family + name.given];
      // The person is the newest entry in each list, so checking back() keeps one person who bears
      // the same name twice from being listed twice.
      if (holders.empty() || holders.back() != index) holders.push_back(index);
    }
    people.persons.push_back(std::move(p));
  }
}

void ReadHouses(People& people, const Geography& geo, const std::string& path) {
  for (const SourceLine& line : ReadTable(path, 4)) {
    HouseMaster h;
    h.at = line;
    h.key = line.Field(0);
    h.home = geo.ProvinceId(line, line.Field(1));
    h.caution = line.Int(2, 0, 2, "caution");
    h.mobilisationStep = line.Int(3, 0, 100, "mobilisation step");
    // A key may appear only once, and the house id is its position in the file.
    if (people.houseByKey.count(h.key)) line.Fail("house \"" + h.key + "\" given twice");
    people.houseByKey[h.key] = people.houses.size();
    people.houses.push_back(std::move(h));
  }
}

void ReadNameParts(People& people, const std::string& path) {
  // A group may span several lines, and each line appends its words. The 名1 and 名2 groups hold
  // given-name parts of at most 2 bytes, and a region's name holds family names of up to 6.
  for (const SourceLine& line : ReadTable(path, 2)) {
    const std::string& group = line.Field(0);
    std::vector<std::string>* target = nullptr;
    std::size_t maxBytes = 6;
    if (group == u8"名1") {
      target = &people.givenFirst;
      maxBytes = 2;
    } else if (group == u8"名2") {
      target = &people.givenSecond;
      maxBytes = 2;
    } else {
      for (int r = 0; r < RegionCount; ++r)
        if (group == Regions[r].name) target = &people.families[r];
    }
    if (!target) line.Fail("unknown name group \"" + group + "\"");
    for (const std::string& word : Words(line.Field(1))) {
      ToSjis(line, word, maxBytes, "name part");
      target->push_back(word);
    }
  }
  for (int r = 0; r < RegionCount; ++r)
    if (people.families[r].empty()) throw DataError(path + ": no family names for " + Regions[r].name);
  if (people.givenFirst.empty() || people.givenSecond.empty()) throw DataError(path + ": no given-name parts");
}

}  // namespace

People LoadPeople(const std::string& dataFolder, const Geography& geo) {
  People people;
  ReadGenerals(people, geo, dataFolder + "/people/generals.tsv");
  ReadHouses(people, geo, dataFolder + "/people/houses.tsv");
  ReadNameParts(people, dataFolder + "/people/name_parts.tsv");
  return people;
}
