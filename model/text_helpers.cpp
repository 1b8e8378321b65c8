/*
 * Turns stored names and numbers into the text the screens show. A general's name starts with a
 * six-byte family part. FormatFamilyName swaps one of two gaiji spellings for its kanji form, or
 * else puts two spaces before the family part. NameText copies a name field cut at a whole
 * Shift-JIS character. The working directory is kept as the base of program paths.
 */
#include "model/text_helpers.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "model/world_tables.h"
#include "platform/sjis_text.h"

char ProgramDirectory[260];

const GaijiFamilyName GaijiFamilyNames[2] = {
    {"\xEB\x9F\xEB\xA0\xEB\xA1", "長宗我部"},
    {"\xEB\xA2\xEB\xA0\xEB\xA1", "香宗我部"},
};

namespace {

constexpr size_t FamilyBytes = 6;

const char* const FullWidthDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
// The numeral for one is the bar 0x815C, not the kanji.
const char* const EraNumerals[10] = {"〇", "―", "二", "三", "四", "五", "六", "七", "八", "九"};

const GaijiFamilyName* FindGaijiFamily(const char* name) {
  for (const GaijiFamilyName& family : GaijiFamilyNames)
    if (std::strncmp(name, family.stored, FamilyBytes) == 0) return &family;
  return nullptr;
}

}  // namespace

void CaptureProgramDirectory() {
  ProgramDirectory[0] = '\0';
  // getcwd gets one byte less than the buffer, leaving room for the backslash appended below.
  if (!getcwd(ProgramDirectory, sizeof ProgramDirectory - 1)) ProgramDirectory[0] = '\0';
  const size_t length = std::strlen(ProgramDirectory);
  if (length > 0 && ProgramDirectory[length - 1] != '\\') std::strcat(ProgramDirectory, "\\");
}

void MakeProgramPath(char* name) {
  const std::string path = std::string(ProgramDirectory) + name;
  // The result is cut to 339 bytes, so name must hold 340.
  std::strncpy(name, path.c_str(), 339);
  name[339] = '\0';
}

void FormatDigits(char* out, const char* digits) {
  out[0] = '\0';
  // Each character of digits must be '0'-'9'; '7', for example, becomes ７.
  for (const char* d = digits; *d; ++d) std::strcat(out, FullWidthDigits[*d - '0']);
}

void FormatEraYear(char* out, int year) {
  year = std::clamp(year, 0, 99);
  // Year 1 is written 元. Otherwise 23 gives 二三, and 7 gives a space followed by 七.
  if (year == 1) {
    std::strcpy(out, " 元 ");
    return;
  }
  std::strcpy(out, year < 10 ? " " : EraNumerals[year / 10]);
  std::strcat(out, EraNumerals[year % 10]);
}

bool IsGaijiFamilyName(const char* name) { return std::strlen(name) >= FamilyBytes && FindGaijiFamily(name); }

int FormatFamilyName(char* name) {
  const size_t length = std::strlen(name);
  // Names under 6 or over 261 bytes are left unchanged and give 0.
  if (length < FamilyBytes || length > 261) return 0;
  const std::string rest(name + FamilyBytes);
  const GaijiFamilyName* gaiji = FindGaijiFamily(name);
  // Without a gaiji match, the family part becomes two spaces followed by its six stored bytes.
  const std::string family = gaiji ? std::string(gaiji->display) : "  " + std::string(name, FamilyBytes);
  std::strcpy(name, (family + rest).c_str());
  return 1;
}

void CopyHouseFamilyName(char* out, unsigned house) {
  std::memset(out, 0, FamilyBytes + 1);
  // An out-of-range house or head general leaves out as seven NUL bytes.
  if (house < HouseCount && Houses[house].headGeneral < GeneralCount)
    std::memcpy(out, Generals[Houses[house].headGeneral].name, FamilyBytes);
}

void FormatHouseName(char* out, unsigned house) {
  std::memset(out, 0, 16);
  if (house < HouseCount && Houses[house].headGeneral < GeneralCount)
    std::memcpy(out, Generals[Houses[house].headGeneral].name, FamilyBytes);
  FormatFamilyName(out);
}

NameText::NameText(const char* field, std::size_t nameBytes) {
  // The display form adds 2 bytes to the family name.
  const std::size_t length = strnlen(field, std::min(nameBytes, sizeof text - 3));
  std::size_t whole = 0;
  // Stops before a lead byte whose second byte would fall past length, so no half character is
  // copied; for example, a length of 5 over two-byte characters copies 4.
  while (whole < length) {
    const std::size_t next = whole + (IsSjisLeadByte(static_cast<unsigned char>(field[whole])) ? 2 : 1);
    if (next > length) break;
    whole = next;
  }
  std::memcpy(text, field, whole);
}

NameText NameText::InDisplayForm() const {
  NameText shown = *this;
  FormatFamilyName(shown.text);
  return shown;
}

NameText GeneralNameOf(unsigned general) {
  return general < GeneralCount ? NameText(Generals[general].name) : NameText();
}

NameText GeneralDisplayName(unsigned general) { return GeneralNameOf(general).InDisplayForm(); }

NameText LeaderDisplayName(unsigned corps) {
  return GeneralDisplayName(corps < CorpsCount ? Corps[corps].members[0] : NoGeneral);
}
