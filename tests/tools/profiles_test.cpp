// The profile records: how a text is cut into the palette's rows, and that every castle and every
// general of history needs a text of his own.

#include "tools/mkdata/profiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/sjis_text.h"
#include "tools/source_data.h"

namespace fs = std::filesystem;

namespace {

// Rows as the palette shows them, without the blanks that pad them.
std::vector<std::string> Rows(const std::string& text) {
  // Each wrapped row must be exactly ProfileLineBytes long. The trailing blanks that pad it are
  // dropped, so the cases compare the text alone.
  std::vector<std::string> rows;
  for (std::string row : WrapProfileLines({text})) {
    EXPECT_EQ(row.size(), ProfileLineBytes);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

TEST(ProfileRows, TextIsCutAtWholeCharactersAndNoRowStartsWithAClosingMark) {
  std::string full;
  // The row of 26 characters is the full row the cases below are measured against.
  for (int i = 0; i < 26; ++i) full += "あ";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"26 characters fill one row", full, {full}},
      {"the 27th goes down", full + "い", {full, "い"}},
      {"a character that would straddle the cut goes down", "a" + full, {"a" + full.substr(0, 50), "あ"}},
      {"a closing mark takes the character before it down", full + "。", {full.substr(0, 50), "あ。"}},
      {"so does a comma", full.substr(0, 50) + "い、う", {full.substr(0, 50), "い、う"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rows(c.text), c.rows) << c.name;
}

TEST(ProfileRows, ARecordHoldsTitleAndRowsAndRefusesAnEighthRow) {
  std::string row;
  for (int i = 0; i < 26; ++i) row += "城";
  // The 52-character text is expected to fill two rows, and the short text fills a third.
  const std::string record = ProfileRecordBytes("岩屋城", {row + row, "短い。"});
  ASSERT_EQ(record.size(), ProfileBytes);
  // The title sits at the record's start and ends with a zero byte, so comparing it as a C string
  // sees the title alone.
  EXPECT_STREQ(record.c_str(), "岩屋城");
  EXPECT_EQ(record.substr(ProfileTitleBytes, 2 * ProfileLineBytes), row + row);
  EXPECT_EQ(record.substr(ProfileTitleBytes + 2 * ProfileLineBytes, 6), "短い。");
  // The byte after the third row must be zero; the rows are not padded with blanks to the record's
  // end.
  EXPECT_EQ(record[ProfileTitleBytes + 3 * ProfileLineBytes], '\0') << "the text ends after its last row";
  // Seven rows are accepted, and an eighth makes ProfileRecordBytes throw a logic_error.
  EXPECT_THROW(ProfileRecordBytes("岩屋城", std::vector<std::string>(8, "一")), std::logic_error);
}

TEST(ProfileSources, ACastleWithoutItsTextIsAnErrorAtTheCastle) {
  // The test works on its own copy of the source data in the temporary folder, so the real
  // profiles file is left untouched.
  const fs::path data = fs::temp_directory_path() / "torvane-profiles-test";
  fs::remove_all(data);
  fs::copy(SourceData(), data, fs::copy_options::recursive);
  const fs::path texts = data / "geo/castle_profiles.tsv";
  std::ifstream in(texts);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::size_t line = all.find(u8"\n三春\t");
  ASSERT_NE(line, std::string::npos);
  // The erase runs from the newline before the 三春 entry up to, but not including, the next
  // newline, so exactly one line goes and the others keep their breaks.
  all.erase(line, all.find('\n', line + 1) - line);
  std::ofstream(texts, std::ios::trunc) << all;

  const Geography geo = LoadGeography(data.string());
  const People people = LoadPeople(data.string(), geo);
  try {
    LoadProfileTexts(data.string(), geo, people);
    ADD_FAILURE() << "a castle without a profile was taken";
  } catch (const DataError& e) {
    const uint16_t castle = geo.castleIds.at(u8"三春");
    // The error must name the castle's own source position and the profiles file.
    EXPECT_EQ(std::string(e.what()), geo.castles[castle].at.Where() + ": no profile in " + texts.string());
  }
  fs::remove_all(data);
}

}  // namespace
