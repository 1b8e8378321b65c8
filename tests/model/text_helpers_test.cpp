// The text helpers against the worked strings: numerals and the display form of names.

#include "model/text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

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
  char one[8];
  FormatEraYear(one, 11);
  EXPECT_EQ(std::string(one), "\x81\x5C\x81\x5C") << "one is the bar 0x815C";
}

TEST(FormatDigits, FullWidthTwoBytesEach) {
  char out[32];
  FormatDigits(out, "1560");
  EXPECT_EQ(std::string(out), "１５６０");
  EXPECT_EQ(std::string(out).size(), 8u);
  FormatDigits(out, "");
  EXPECT_EQ(std::string(out), "");
}

TEST(FormatFamilyName, EveryFamilyTakesEightBytes) {
  struct Case {
    const char* name;
    int result;
    const char* display;
  };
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

TEST(IsGaijiFamilyName, OnlyTheTwoStoredForms) {
  EXPECT_TRUE(IsGaijiFamilyName((std::string(GaijiFamilyNames[0].stored) + "元親").c_str()));
  EXPECT_TRUE(IsGaijiFamilyName(GaijiFamilyNames[1].stored));
  EXPECT_FALSE(IsGaijiFamilyName("織田  信長"));
  EXPECT_FALSE(IsGaijiFamilyName(""));
  EXPECT_FALSE(IsGaijiFamilyName("\xEB\x9F\xEB\xA0"));  // cut short
}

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
