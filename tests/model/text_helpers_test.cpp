// The text helpers against the worked strings: numerals, stored names and their display form.

#include "model/text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/world_tables.h"

namespace {

// Years 0 to 9 take a leading blank, 10 to 19 lead with the bar, anything past 99 shows as
// ninety-nine and a negative year as zero; year 1 alone gets its own character between blanks.
TEST(FormatEraYear, KanjiNumerals) {
  struct Case {
    int year;
    const char* text;
  };
  const Case cases[] = {{1, " 元 "},  {2, " 二"},    {9, " 九"},    {0, " 〇"},   {10, "―〇"},
                        {11, "――"},   {12, "―二"},   {19, "―九"},   {20, "二〇"}, {30, "三〇"},
                        {99, "九九"}, {100, "九九"}, {255, "九九"}, {-1, " 〇"}};
  for (const Case& c : cases) {
    char out[8];
    FormatEraYear(out, c.year);
    EXPECT_EQ(std::string(out), c.text) << c.year;
  }
  // Checking the raw bytes pins the bar's encoding, whatever encoding the literals above were
  // compiled in.
  char one[8];
  FormatEraYear(one, 11);
  EXPECT_EQ(std::string(one), "\x81\x5C\x81\x5C") << "one is the bar 0x815C";
}

// Each ASCII digit becomes one two-byte full-width digit, so four digits give eight bytes; an
// empty input still leaves an empty, terminated string.
TEST(FormatDigits, FullWidthTwoBytesEach) {
  char out[32];
  FormatDigits(out, "1560");
  EXPECT_EQ(std::string(out), "１５６０");
  EXPECT_EQ(std::string(out).size(), 8u);
  FormatDigits(out, "");
  EXPECT_EQ(std::string(out), "");
}

// The result is 1 when the name was reshaped: six bytes or more get two leading blanks, and a
// stored gaiji family is replaced by its display form with no blanks. A five-byte name and the
// 262-byte name stay as they are, with 0.
TEST(FormatFamilyName, EveryFamilyTakesEightBytes) {
  struct Case {
    const char* name;
    int result;
    const char* display;
  };
  // The stored forms come from the table itself, so each case joins one to a given name at run
  // time.
  const std::string stored0 = GaijiFamilyNames[0].stored, stored1 = GaijiFamilyNames[1].stored;
  const std::string gaiji0 = stored0 + "元親", gaiji1 = stored1 + "親泰";
  const Case cases[] = {
      {"織田  信長", 1, "  織田  信長"},
      {"上杉  ", 1, "  上杉  "},            // exactly 6 bytes
      {"武田 ", 0, "武田 "},                // 5 bytes: unchanged
      {gaiji0.c_str(), 1, "長宗我部元親"},  // no leading blanks
      {gaiji1.c_str(), 1, "香宗我部親泰"},
  };
  for (const Case& c : cases) {
    char name[300];
    std::strcpy(name, c.name);
    EXPECT_EQ(FormatFamilyName(name), c.result) << c.display;
    EXPECT_EQ(std::string(name), c.display);
  }
  char tooLong[300];
  std::memset(tooLong, 'a', 262);
  tooLong[262] = '\0';
  EXPECT_EQ(FormatFamilyName(tooLong), 0);
  EXPECT_EQ(std::strlen(tooLong), 262u);
}

// A name counts only when it begins with one of the two stored forms, or is one alone. The
// four-byte case is the first stored form without its last two bytes, as the general's case below
// spells it.
TEST(IsGaijiFamilyName, OnlyTheTwoStoredForms) {
  EXPECT_TRUE(IsGaijiFamilyName((std::string(GaijiFamilyNames[0].stored) + "元親").c_str()));
  EXPECT_TRUE(IsGaijiFamilyName(GaijiFamilyNames[1].stored));
  EXPECT_FALSE(IsGaijiFamilyName("織田  信長"));
  EXPECT_FALSE(IsGaijiFamilyName(""));
  EXPECT_FALSE(IsGaijiFamilyName("\xEB\x9F\xEB\xA0"));  // cut short
}

// A province's or castle's field: 6 name bytes and one meant for a NUL, which an edited file may
// fill. Each case writes all 7 bytes.
TEST(NameText, AStoredNameEndsWithinItsSixBytes) {
  struct Case {
    const char* what;
    std::string field;  // 7 bytes
    const char* text;
  };
  // Reading stops at a NUL, at the sixth byte, or before a lead byte whose trail would fall past
  // it. A pair such as 0x8181 is still one character, so three of them end exactly at six;
  // half-width kana count one byte each.
  const Case cases[] = {
      {"well-formed", std::string("  尾張") + '\0', "  尾張"},
      {"whole field, no NUL", "  尾張X", "  尾張"},
      {"short, bytes after its NUL", std::string("尾張\0ab", 7), "尾張"},
      {"empty", std::string(7, '\0'), ""},
      {"cut double-byte character", "a尾張\x88\x9F", "a尾張"},                // 0x889F cut after its lead
      {"trail bytes in the lead range", "＝＝＝X", "＝＝＝"},                  // 0x8181 three times
      {"half-width kana are one byte", "\xB1\xB2\xB3\xB4\xB5\xB6X", "\xB1\xB2\xB3\xB4\xB5\xB6"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.field.size(), sizeof ProvinceRecord::name) << c.what;
    // A plain array with no terminator promised, as in the record, so NameText must stop on its
    // own.
    char field[sizeof ProvinceRecord::name];
    std::memcpy(field, c.field.data(), sizeof field);
    EXPECT_EQ(std::string(NameText(field).text), c.text) << c.what;
  }
}

// A general's field: 12 name bytes and one for a NUL. Its display form widens the family name.
TEST(NameText, AGeneralsNameEndsWithinItsTwelveBytesInEitherForm) {
  // The test writes into the shared Generals and Corps tables, so it keeps the records it touches
  // and puts them back at the end.
  const GeneralRecord keptGeneral = Generals[0];
  const CorpsRecord keptCorps[2] = {Corps[0], Corps[1]};
  struct Case {
    const char* what;
    std::string field;  // 13 bytes
    const char* stored;
    const char* display;
  };
  // The same rules hold over twelve bytes: a lead byte in the twelfth has its trail in the NUL
  // byte and is dropped. The display form adds two blanks, or replaces a stored gaiji family.
  const Case cases[] = {
      {"well-formed", std::string("織田  信長  ") + '\0', "織田  信長  ", "  織田  信長  "},
      {"whole field, no NUL", "織田  信長  X", "織田  信長  ", "  織田  信長  "},
      {"short", std::string("織田  信長\0\0\0", 13), "織田  信長", "  織田  信長"},
      {"cut double-byte character", "織田  信長 \x92X", "織田  信長 ", "  織田  信長 "},
      {"gaiji family", std::string(GaijiFamilyNames[0].stored) + "元親  X", "\xEB\x9F\xEB\xA0\xEB\xA1元親  ",
       "長宗我部元親  "},
      {"empty", std::string(13, '\0'), "", ""},
  };
  // General 0 leads corps 0, so LeaderDisplayName(0) reads his name; corps 1 is left without a
  // leader for the check below.
  Corps[0].members[0] = 0;
  Corps[1].members[0] = NoGeneral;
  for (const Case& c : cases) {
    ASSERT_EQ(c.field.size(), sizeof GeneralRecord::name) << c.what;
    std::memcpy(Generals[0].name, c.field.data(), sizeof Generals[0].name);
    EXPECT_EQ(std::string(GeneralNameOf(0).text), c.stored) << c.what;
    EXPECT_EQ(std::string(GeneralDisplayName(0).text), c.display) << c.what;
    EXPECT_EQ(std::string(LeaderDisplayName(0).text), c.display) << c.what;
    EXPECT_EQ(std::string(NameText(Generals[0].name).InDisplayForm().text), c.display) << c.what;
  }
  // Ids naming none or past the table, and a corps with no leader, give empty text.
  EXPECT_EQ(std::string(GeneralNameOf(NoGeneral).text), "");
  EXPECT_EQ(std::string(GeneralDisplayName(GeneralCount).text), "");
  EXPECT_EQ(std::string(LeaderDisplayName(1).text), "") << "a corps without a leader";
  EXPECT_EQ(std::string(LeaderDisplayName(NoCorps).text), "");
  Generals[0] = keptGeneral;
  Corps[0] = keptCorps[0];
  Corps[1] = keptCorps[1];
}

// ProgramDirectory ends in exactly one backslash, so MakeProgramPath can put it in front of a
// relative path, in place, without doubling the separator.
TEST(ProgramDirectory, EndsInOneBackslash) {
  CaptureProgramDirectory();
  const std::string directory = ProgramDirectory;
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '\\');
  EXPECT_NE(directory[directory.size() - 2], '\\');
  char path[340] = "SOUND\\01.MID";
  MakeProgramPath(path);
  EXPECT_EQ(std::string(path), directory + "SOUND\\01.MID");
}

}  // namespace
