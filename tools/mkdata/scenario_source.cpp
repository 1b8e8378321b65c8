/*
 * Reads one scenario text file into a ScenarioSource, checking each value as it is read.
 * LoadScenarioSource splits the file into sections with ReadSections, which is given the keys that
 * SectionKeys allows for each kind. It then sends each section to a reader chosen by its kind: the
 * date and title are read inline, houses go to ReadHouse, independent and religious bands to
 * ReadBands, wanderers to ReadRonin and the event generals to ReadEvents. Every general word goes
 * through ParseRef, which resolves the name through People and any castle through Geography. A bad
 * value fails at its own SourceLine.
 */
#include "tools/mkdata/scenario_source.h"

#include "model/court_titles.h"

namespace {

const std::map<std::string, std::vector<std::string>> SectionKeys = {
    {"scenario", {"year", "season", "lastYear", "title"}},
    {"house",
     {"head", "family", "castles", "retainers", "money", "prestige", "title", "mobilisation", "rank", "home", "goals",
      "allies", "vassals", "attitudes"}},
    {"independents", {"*"}},
    {"religious", {"*"}},
    {"ronin", {"*"}},
    {"events", {"leader", "heir", "retainers", "patron", "ikko"}},
};

// As the sources write them (UTF-8).
const char* const SeasonWords[4] = {u8"春", u8"夏", u8"秋", u8"冬"};

// The suffixes are cut from the right, ">castle" first and then "@year". So "X@1560>Y" gives
// person X, appearYear 1560 and castle Y. Written as "X>Y@1560", the year would stay inside the
// castle word given to CastleId.
GeneralRef ParseRef(const SourceLine& at, const std::string& word, const Geography& geo, const People& people) {
  GeneralRef ref;
  ref.at = at;
  std::string name = word;
  const std::size_t place = name.find('>');
  if (place != std::string::npos) {
    ref.castle = geo.CastleId(at, name.substr(place + 1));
    name.erase(place);
  }
  const std::size_t year = name.find('@');
  if (year != std::string::npos) {
    ref.appearYear = ParseInt(at, name.substr(year + 1), 1500, 1700, "year of appearance");
    name.erase(year);
  }
  ref.person = people.FindPerson(at, name);
  return ref;
}

// A missing line gives an empty list, so optional keys such as "family" need no check by the
// caller; each word that Words returns from the value becomes one reference.
std::vector<GeneralRef> ParseRefs(const SourceLine* at, const Geography& geo, const People& people) {
  std::vector<GeneralRef> refs;
  if (!at) return refs;
  for (const std::string& word : Words(at->fields[1])) refs.push_back(ParseRef(*at, word, geo, people));
  return refs;
}

// The fallback is used only when the key is absent. A key that is present is range-checked by Int,
// so an out-of-range value fails instead of falling back.
int Number(const SourceSection& s, const std::string& key, int lo, int hi, int fallback) {
  const SourceLine* at = s.Find(key);
  return at ? at->Int(1, lo, hi, key.c_str()) : fallback;
}

// Fails on a missing key and also on a key written with an empty value.
const SourceLine& Required(const SourceSection& s, const std::string& key) {
  const SourceLine* at = s.Find(key);
  if (!at || at->fields[1].empty()) s.header.Fail("[" + s.kind + " " + s.name + "] needs \"" + key + "\"");
  return *at;
}

// Matches in Shift JIS, converted by ToSjis with a limit of 11, against the CourtTitles table; the
// index of the matching entry is the value stored.
uint8_t CourtTitleNamed(const SourceLine& at, const std::string& name) {
  const std::string sjis = ToSjis(at, name, 11, "court title");
  for (int t = 0; t < CourtTitleCount; ++t)
    if (sjis == CourtTitles[t]) return static_cast<uint8_t>(t);
  at.Fail("unknown court title \"" + name + "\"");
}

HouseSource ReadHouse(const SourceSection& s, const Geography& geo, const People& people) {
  HouseSource h;
  h.at = s.header;
  h.master = people.FindHouse(s.header, s.name);
  // The default home comes from the master house's record; a "home" key further down replaces it.
  h.home = people.houses[h.master].home;
  const SourceLine& head = Required(s, "head");
  h.head = ParseRef(head, head.fields[1], geo, people);
  // The head must be a plain name, because he starts in play at the house's seat; a year or castle
  // suffix fails.
  if (h.head.appearYear || h.head.castle >= 0) head.Fail("the head is in play at his seat");
  h.family = ParseRefs(s.Find("family"), geo, people);
  const SourceLine& castles = Required(s, "castles");
  h.castlesAt = castles;
  // The listed order is kept, so the first castle written is the seat.
  for (const std::string& word : Words(castles.fields[1])) h.castles.push_back(geo.CastleId(castles, word));
  if (const SourceLine* retainers = s.Find("retainers")) {
    for (const std::string& word : Words(retainers->fields[1])) {
      // "+n" words add up, so "+3 +2" asks for 5 invented men; each n must lie in 1..60 on its
      // own.
      if (word.front() == '+')
        h.inventedRetainers += ParseInt(*retainers, word.substr(1), 1, 60, "number of invented retainers");
      else
        h.retainers.push_back(ParseRef(*retainers, word, geo, people));
    }
  }
  // When a key is absent the defaults are 500 money, prestige 3, mobilisation 30 and rank 0.
  h.money = Number(s, "money", 0, 999999, 500);
  h.prestige = Number(s, "prestige", 1, 25, 3);
  h.mobilisation = Number(s, "mobilisation", 0, 100, 30);
  h.minRank = Number(s, "rank", 0, 3, 0);
  // An absent or empty title leaves courtTitle at its default of 0xFF.
  if (const SourceLine* title = s.Find("title"); title && !title->fields[1].empty())
    h.courtTitle = CourtTitleNamed(*title, title->fields[1]);
  if (const SourceLine* home = s.Find("home")) h.home = geo.ProvinceId(*home, home->fields[1]);
  if (const SourceLine* goals = s.Find("goals")) {
    for (const std::string& word : Words(goals->fields[1])) h.goals.push_back(geo.ProvinceId(*goals, word));
    if (h.goals.size() > 3) goals->Fail("at most 3 goal provinces");
  }
  // Allies and vassals stay as house keys paired with their line, not resolved here.
  if (const SourceLine* allies = s.Find("allies"))
    for (const std::string& word : Words(allies->fields[1])) h.allies.push_back({*allies, word});
  if (const SourceLine* vassals = s.Find("vassals"))
    for (const std::string& word : Words(vassals->fields[1])) h.vassals.push_back({*vassals, word});
  if (const SourceLine* attitudes = s.Find("attitudes")) {
    h.attitudesAt = *attitudes;
    for (const std::string& word : Words(attitudes->fields[1])) {
      // Each word is "key:value" with a value from 1 to 100; the key part is kept as text.
      const std::size_t colon = word.find(':');
      if (colon == std::string::npos) attitudes->Fail("an attitude is \"house:value\"");
      h.attitudes.push_back({word.substr(0, colon), ParseInt(*attitudes, word.substr(colon + 1), 1, 100, "attitude")});
    }
  }
  return h;
}

// Each entry is one band: its first field names the castle and the rest holds 1 to 4 generals
// without suffixes. The section kind alone decides whether the band is religious.
void ReadBands(ScenarioSource& out, const SourceSection& s, const Geography& geo, const People& people) {
  for (const SourceLine& entry : s.entries) {
    BandSource band;
    band.at = entry;
    band.castle = geo.CastleId(entry, entry.fields[0]);
    band.members = ParseRefs(&entry, geo, people);
    band.religious = s.kind == "religious";
    if (band.members.empty()) entry.Fail("a band needs at least one general");
    if (band.members.size() > 4) entry.Fail("a band holds at most 4 generals");
    for (const GeneralRef& ref : band.members)
      if (ref.appearYear || ref.castle >= 0) entry.Fail("a band's generals are in play in its castle");
    out.bands.push_back(std::move(band));
  }
}

// In an entry "name<TAB>province year", the year after the province overwrites any "@year" on the
// name, while a ">castle" suffix on the name is kept.
void ReadRonin(ScenarioSource& out, const SourceSection& s, const Geography& geo, const People& people) {
  for (const SourceLine& entry : s.entries) {
    const std::vector<std::string> words = Words(entry.fields[1]);
    if (words.size() != 2) entry.Fail("a wandering general is \"name<TAB>province year\"");
    RoninSource r;
    r.general = ParseRef(entry, entry.fields[0], geo, people);
    r.general.appearYear = ParseInt(entry, words[1], 1500, 1700, "year of appearance");
    r.province = geo.ProvinceId(entry, words[0]);
    out.ronin.push_back(std::move(r));
  }
}

void ReadEvents(ScenarioSource& out, const SourceSection& s, const Geography& geo, const People& people) {
  out.eventsAt = s.header;
  out.religiousLeader = ParseRefs(s.Find("leader"), geo, people);
  out.refugeeHeir = ParseRefs(s.Find("heir"), geo, people);
  out.refugeeRetainers = ParseRefs(s.Find("retainers"), geo, people);
  out.patronHouse = s.Value("patron", "");
  // The number of placeholders, 0 to 32, defaults to 0 when absent.
  out.ikkoPlaceholders = Number(s, "ikko", 0, 32, 0);
  if (out.religiousLeader.size() > 1 || out.refugeeHeir.size() > 1)
    s.header.Fail("one religious leader and one refugee heir at most");
  // A refugee heir needs exactly three retainers and a patron house, and without an heir neither
  // may be given.
  if (!out.refugeeHeir.empty() && (out.refugeeRetainers.size() != 3 || out.patronHouse.empty()))
    s.header.Fail("the refugee heir needs three retainers and a patron house");
  if (out.refugeeHeir.empty() && (!out.refugeeRetainers.empty() || !out.patronHouse.empty()))
    s.header.Fail("retainers and a patron house need a refugee heir");
}

}  // namespace

ScenarioSource LoadScenarioSource(const std::string& dataFolder, const std::string& code, const Geography& geo,
                                  const People& people) {
  ScenarioSource out;
  out.code = code;
  out.file = dataFolder + "/scenarios/" + code + ".txt";
  const std::vector<SourceSection> sections = ReadSections(out.file, SectionKeys);
  bool dated = false;
  for (const SourceSection& s : sections) {
    if (s.kind == "scenario") {
      dated = true;
      // The first year played is 1501 to 1640, and lastYear must be at least one year later.
      out.year = Required(s, "year").Int(1, 1501, 1640, "year");
      const SourceLine& season = Required(s, "season");
      out.season = -1;
      for (int i = 0; i < 4; ++i)
        if (season.fields[1] == SeasonWords[i]) out.season = i;
      if (out.season < 0) season.Fail("a season is one of the four season kanji");
      out.lastYear = Required(s, "lastYear").Int(1, out.year + 1, 1700, "lastYear");
      const SourceLine& title = Required(s, "title");
      out.title = title.fields[1];
      // The converted text is discarded: the call only makes a title that cannot be converted
      // within its limit of 12 fail here, while out.title stays UTF-8.
      ToSjis(title, out.title, 12, "title");
    } else if (s.kind == "house") {
      out.houses.push_back(ReadHouse(s, geo, people));
    } else if (s.kind == "independents" || s.kind == "religious") {
      ReadBands(out, s, geo, people);
    } else if (s.kind == "ronin") {
      ReadRonin(out, s, geo, people);
    } else if (s.kind == "events") {
      ReadEvents(out, s, geo, people);
    }
  }
  // Sections of other kinds are skipped by the loop, but a file with no [scenario] section fails,
  // naming the file rather than a line.
  if (!dated) throw DataError(out.file + ": no [scenario] section");
  return out;
}
