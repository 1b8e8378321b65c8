#include "tools/mkdata/profile_texts.h"

#include "tools/mkdata/profiles.h"

namespace {

// The text in Shift-JIS, checked against the palette's seven lines.
std::string ProfileText(const SourceLine& at, const std::string& utf8, std::size_t reserved) {
  // The rows decide; the byte limit only keeps the message of a runaway line short.
  const std::string text = ToSjis(at, utf8, 2 * ProfileLines * ProfileLineBytes, "profile text");
  const std::size_t lines = WrapProfileLines({text}).size();
  if (lines + reserved > ProfileLines)
    at.Fail("profile text takes " + std::to_string(lines) + " lines, at most " +
            std::to_string(ProfileLines - reserved) + " fit: \"" + utf8 + "\"");
  return text;
}

// Fills texts[id] from the lines of a table keyed by idOf; every id needs exactly one line.
template <typename IdOf, typename Missing>
void ReadTexts(const std::string& path, std::vector<std::string>& texts, IdOf idOf, Missing missing) {
  std::vector<const SourceLine*> given(texts.size(), nullptr);
  const std::vector<SourceLine> lines = ReadTable(path, 2);
  for (const SourceLine& line : lines) {
    if (line.fields.size() > 2) line.Fail("expected \"name<TAB>text\"");
    const std::size_t id = idOf(line);
    if (given[id]) line.Fail("a second profile; the first is at " + given[id]->Where());
    given[id] = &line;
    texts[id] = ProfileText(line, line.fields[1], 0);
  }
  for (std::size_t id = 0; id < texts.size(); ++id)
    if (!given[id]) missing(id).Fail("no profile in " + path);
}

}  // namespace

ProfileTexts LoadProfileTexts(const std::string& dataFolder, const Geography& geo, const People& people) {
  ProfileTexts texts;
  texts.castles.resize(geo.castles.size());
  ReadTexts(
      dataFolder + "/geo/castle_profiles.tsv", texts.castles,
      [&](const SourceLine& at) { return geo.CastleId(at, at.fields[0]); },
      [&](std::size_t id) { return geo.castles[id].at; });
  texts.persons.resize(people.persons.size());
  ReadTexts(
      dataFolder + "/people/general_profiles.tsv", texts.persons,
      [&](const SourceLine& at) { return people.FindPerson(at, at.fields[0]); },
      [&](std::size_t id) { return people.persons[id].at; });

  const std::string notes = dataFolder + "/people/retainer_notes.tsv";
  for (const SourceLine& line : ReadTable(notes, 2)) {
    static const char* const sides[StrongSideCount] = {u8"武", u8"知", u8"政"};
    int side = 0;
    while (side < StrongSideCount && line.fields[0] != sides[side]) ++side;
    if (side == StrongSideCount) line.Fail(u8"a note's side is 武, 知 or 政, found \"" + line.fields[0] + "\"");
    // The note follows the line that says what the man is.
    texts.notes[side].push_back(ProfileText(line, line.fields[1], 1));
  }
  for (int side = 0; side < StrongSideCount; ++side)
    if (texts.notes[side].empty()) throw DataError(notes + ": no note for one of the three sides");
  return texts;
}
