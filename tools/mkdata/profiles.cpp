/*
 * Builds the bytes of the profile files. CastleProfiles and GeneralProfiles each join one
 * fixed-size record per id, and ProfileRecordBytes builds each record from a Shift-JIS title
 * followed by the rows that WrapProfileLines makes. A general with a person index takes his prose
 * from ProfileTexts. Any other general takes a line from PlaceOf and, unless he is a placeholder,
 * a note chosen by his strong side. The loader counts a text's rows with the same
 * WrapProfileLines.
 */
#include "tools/mkdata/profiles.h"

#include <cstring>
#include <stdexcept>

#include "model/world_tables.h"
#include "platform/sjis_text.h"

namespace {

// The text up to its first NUL within the field, without the blanks that pad it.
std::string Trimmed(const char* field, std::size_t size) {
  // strnlen stops at size, so a field that fills every byte without a NUL still ends inside the
  // field. Trailing blanks go first, then leading ones; a field of only blanks gives "".
  std::string text(field, strnlen(field, size));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

std::string Number(int value) { return std::to_string(value); }

std::string HouseName(int house) {
  // A negative house, or a house with no head general, gives an empty name, so PlaceOf's line then
  // starts straight with "家".
  if (house < 0 || Houses[house].headGeneral == NoGeneral) return "";
  // Only the first six bytes of the name are used, the same half that GeneralProfiles puts first
  // in the title.
  return Trimmed(Generals[Houses[house].headGeneral].name, 6);
}

std::string ProvinceName(int province) { return Trimmed(Provinces[province].name, sizeof Provinces[province].name); }

// The general's strong side, from his three abilities.
StrongSide SideOf(const GeneralRecord& g) {
  // Ties go to Military first, then to Intellect over Politics. For example, military 70,
  // intellect 80 and politics 80 give Intellect.
  if (g.military >= g.intellect && g.military >= g.politics) return StrongSide::Military;
  if (g.intellect >= g.politics) return StrongSide::Intellect;
  return StrongSide::Politics;
}

// What a man of our own invention is, in the scenario as built.
std::string PlaceOf(const GeneralNote& note, std::size_t id) {
  const std::string house = HouseName(note.house);
  const std::string province = ProvinceName(note.province);
  switch (note.role) {
    case GeneralNote::Head: return house + "家の当主。";
    case GeneralNote::Family: return house + "家の一門。";
    case GeneralNote::Retainer: return house + "家に仕える。";
    // The year printed is 1500 plus appearYear, so an appearYear of 60 reads "1560年頃、".
    case GeneralNote::Newcomer: return Number(1500 + Generals[id].appearYear) + "年頃、" + house + "家に加わる。";
    case GeneralNote::Independent: return province + "国に根を張る国人。";
    case GeneralNote::Religious: return "一向宗の門徒を束ね、寺内に籠もる。";
    case GeneralNote::EventLeader: return "一揆の先頭に立ち、門徒を率いる。";
    case GeneralNote::Refugee: return house + "家を頼り、将軍家の再興を待つ。";
    case GeneralNote::Placeholder:
      // Only PlaceholderFirstId gets the first sentence; every other placeholder id gets the
      // second.
      return id == PlaceholderFirstId ? "鉄炮衆を従えて蜂起する一揆の将。" : "一向宗の門徒が蜂起した一揆勢。";
    case GeneralNote::Wanderer: return province + "国に流れ住む浪人。";
    case GeneralNote::Model: return "いまだ世に出ぬ侍。";
  }
  // Reached only when role holds a value outside the cases above.
  return "";
}

// Whether the two bytes at `at` spell one of the marks. compare takes fewer bytes at the end of
// text, so a lone last byte never matches.
bool ClosesPhrase(const std::string& text, std::size_t at) {
  for (const char* mark : {"、", "。", "」", "』", "）"})
    if (text.compare(at, 2, mark) == 0) return true;
  return false;
}

}  // namespace

std::vector<std::string> WrapProfileLines(const std::vector<std::string>& lines) {
  std::vector<std::string> rows;
  // Fills a row with blanks up to the full row width. A row is never longer than ProfileLineBytes,
  // because of the check before each append.
  const auto pad = [](const std::string& row) { return row + std::string(ProfileLineBytes - row.size(), ' '); };
  for (const std::string& line : lines) {
    std::string row;
    std::size_t lastWidth = 0;  // of the row's last character
    for (std::size_t i = 0; i < line.size();) {
      // In Shift-JIS a lead byte starts a two-byte character, and any other byte is a character by
      // itself.
      const std::size_t width = IsSjisLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
      // With 52-byte rows, a row of 51 bytes followed by a two-byte character gives 53 > 52, so
      // the row is closed and padded with one blank.
      if (row.size() + width > ProfileLineBytes) {
        // A row never starts with a closing mark: the character before it goes down with it.
        std::string carried;
        // row.size() > lastWidth keeps the closed row from being left empty. For example, 26
        // two-byte characters followed by "。" close a 50-byte row, and the next row starts with
        // the 26th character and then the mark.
        if (ClosesPhrase(line, i) && row.size() > lastWidth) {
          carried = row.substr(row.size() - lastWidth);
          row.erase(row.size() - lastWidth);
        }
        rows.push_back(pad(row));
        row = carried;
      }
      row.append(line, i, width);
      lastWidth = width;
      i += width;
    }
    // Each input line closes its own last row, so even an empty line gives one row of blanks.
    rows.push_back(pad(row));
  }
  return rows;
}

std::string ProfileRecordBytes(const std::string& title, const std::vector<std::string>& lines) {
  // Using >= leaves at least one zero byte after the title in the zero-filled record.
  if (title.size() >= ProfileTitleBytes) throw std::logic_error("profile title too long: " + SjisToUtf8(title));
  const std::vector<std::string> rows = WrapProfileLines(lines);
  if (rows.size() > ProfileLines) throw std::logic_error("profile of more than 7 lines: " + SjisToUtf8(title));
  // Unused rows and the rest of the title field stay zero.
  std::string record(ProfileBytes, '\0');
  record.replace(0, title.size(), title);
  for (std::size_t r = 0; r < rows.size(); ++r)
    record.replace(ProfileTitleBytes + r * ProfileLineBytes, ProfileLineBytes, rows[r]);
  return record;
}

std::string CastleProfiles(const ProfileTexts& texts) {
  std::string out;
  for (std::size_t c = 0; c < CastleCount; ++c)
    out += ProfileRecordBytes(Trimmed(Castles[c].name, sizeof Castles[c].name) + "城", {texts.castles[c]});
  return out;
}

std::string GeneralProfiles(const BuiltScenario& built, const ProfileTexts& texts) {
  std::string out;
  for (std::size_t id = 0; id < GeneralCount; ++id) {
    const GeneralRecord& g = Generals[id];
    const GeneralNote& note = built.generals[id];
    // The title joins the two six-byte halves of the name with no separator.
    const std::string title = Trimmed(g.name, 6) + Trimmed(g.name + 6, 6);
    std::vector<std::string> lines;
    // A non-negative person index selects the prose of the general tables.
    if (note.person >= 0) {
      lines.push_back(texts.persons[note.person]);
    } else {
      lines.push_back(PlaceOf(note, id));
      if (note.role != GeneralNote::Placeholder) {
        // Neighbouring ids draw different notes.
        const std::vector<std::string>& notes = texts.notes[static_cast<int>(SideOf(g))];
        // The loader makes sure notes is not empty. With 10 notes, ids 0, 1 and 2 take notes 0, 7
        // and 4.
        lines.push_back(notes[id * 37 % notes.size()]);
      }
    }
    out += ProfileRecordBytes(title, lines);
  }
  return out;
}
