// The words of the ending: the three vertical title lines, the two narratives and the blank
// trimming the battle records need.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/game_state.h"
#include "model/names.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "ui/ending_window.h"

namespace {

// The head's name is cut at this byte: the part from 0 is taken as the family, the part from 6 as
// the given name.
constexpr size_t PartBytes = 6;
// Indexed by single decimal digits when the title's year is spelled out.
const char* const KanjiDigits[10] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

// Lines 2-10 of each narrative; an empty entry is a line composed from the date or the name.
const char* const KampakuLines[TEndingWin::NarrativeLines] = {
    "",
    "都に御旗を立て、畿内に蔓延る逆徒を悉く",
    "討ち平らげ、その功により関白に任ぜらる。",
    "御一門、譜代の重臣ども皆公卿に列せられ、",
    "",
    "様なり。",
    "",
    "身を休めることなく再び陣頭に立ち、来る年",
    "には勅命に背く諸大名を討ち滅ぼさんと欲す。",
    "天下統一の日も遠からじ。",
};
const char* const UnificationLines[TEndingWin::NarrativeLines] = {
    "",
    "六十余州悉く平定し、応仁の乱より続きし",
    "戦乱の世を鎮めたるは、祝着至極に候。",
    "",
    "を賜り、新たに幕府を開かれ候。御家中挙げ",
    "て喜び、御一門譜代の衆は幕閣に列し、幕府",
    "の礎いよいよ固く候。",
    "かくして夢かと思われし天下平定の大",
    "",
    "、末代までも語り継がれ候べし。",
};

const GeneralRecord* PlayerHead() {
  // With no valid house or head general, NamePart gives empty strings and the texts carry blank
  // names.
  if (Game.playerHouse >= HouseCount) return nullptr;
  const uint16_t head = Houses[Game.playerHouse].headGeneral;
  return head < GeneralCount ? &Generals[head] : nullptr;
}

// Bytes from..from+5 of the head's name (fewer when the name is shorter).
std::string NamePart(size_t from) {
  const GeneralRecord* head = PlayerHead();
  if (!head) return std::string();
  // strnlen bounds the copy when the name field fills its array without a terminator.
  const std::string name(head->name, strnlen(head->name, sizeof head->name));
  // A start at or past the name's end gives an empty part.
  return from < name.size() ? name.substr(from, PartBytes) : std::string();
}

// The family name as it is read: a family written with user-defined characters in its kanji form.
std::string ReadableFamily(const std::string& family) {
  // The whole string must match, blanks included; a family with no entry is returned as it is.
  for (const GaijiFamilyName& gaiji : GaijiFamilyNames)
    if (family == gaiji.stored) return gaiji.display;
  return family;
}

std::string WithoutBlanks(std::string text) {
  // Only ASCII blanks are removed; full-width spaces stay.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Unused arguments default to empty strings, and the result is limited to FormatSjisCap bytes.
std::string Format(const char* format, const char* a, const char* b = "", const char* c = "", const char* d = "",
                   const char* e = "") {
  char out[FormatSjisCap];
  FormatSjis(out, format, a, b, c, d, e);
  return out;
}

// "永禄 三年（１５６０）春、織田  信長公、"
std::string DateAndName() {
  char eraYear[8];
  FormatEraYear(eraYear, Game.eraYear);
  char year[24];
  FormatWesternYear(year, Game.year);
  const std::string name = EndingHeadName();
  // An era index of 16 or more prints no era name; the season is masked to 0-3.
  return Format("%4s%4s年（%8s）%2s、%12s公、", Game.era < 16 ? EraNames[Game.era] : "", eraYear, year,
                SeasonNames[Game.season & 3], name.c_str());
}

// The empty entries are overwritten afterwards by the Compose methods with the date and name
// lines.
void Fill(std::array<std::string, TEndingWin::NarrativeLines>& narrative, const char* const (&lines)[10]) {
  for (int i = 0; i < TEndingWin::NarrativeLines; ++i) narrative[i] = lines[i];
}

}  // namespace

void FormatWesternYear(char* out, int year) {
  char digits[8] = "";
  // A year such as 1560 becomes "1560" here before FormatDigits widens it.
  if (year >= 0 && year <= 9999) std::snprintf(digits, sizeof digits, "%d", year);
  FormatDigits(out, digits);
}

// The family is looked up with its blanks kept, unlike the title, which strips them first.
std::string EndingHeadName() { return ReadableFamily(NamePart(0)) + NamePart(PartBytes); }

void TEndingWin::ComposeEndingTitle() {
  // Three digits follow the fixed leading 一: 1582 gives 582 and the line 一五八二年.
  const unsigned year = static_cast<unsigned>(Game.year - 1000) % 1000;
  std::snprintf(titles[0], sizeof titles[0], "一%s%s%s年", KanjiDigits[year / 100], KanjiDigits[year / 10 % 10],
                KanjiDigits[year % 10]);
  const std::string family = ReadableFamily(WithoutBlanks(NamePart(0)));
  const std::string given = WithoutBlanks(NamePart(PartBytes));
  // snprintf cuts a long name at the 64 bytes of the title line.
  std::snprintf(titles[1], sizeof titles[1], "%s家の%s%sが", family.c_str(), family.c_str(), given.c_str());
}

void TEndingWin::ComposeKampakuText() {
  Fill(narrative, KampakuLines);
  const std::string family = ReadableFamily(NamePart(0));
  const std::string given = NamePart(PartBytes);
  narrative[0] = DateAndName();
  narrative[4] = Format("%6s家の御威勢、飛ぶ鳥落とさんばかりの有り", family.c_str());
  narrative[6] = Format("  されど、%6s公武略優れたる大将なれば、御", given.c_str());
}

void TEndingWin::ComposeUnificationText() {
  Fill(narrative, UnificationLines);
  const std::string given = NamePart(PartBytes);
  narrative[0] = DateAndName();
  narrative[3] = Format("  %6s公、武家の棟梁たる候征夷大将軍の御位", given.c_str());
  narrative[8] = Format("事果たされ候事、初代%6s公の武略優れたる由", given.c_str());
}

void TrimSpaces(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
  size_t start = 0;
  while (text[start] == ' ') ++start;
  // The move includes the terminator; "  ab " becomes "ab", and an all-blank text ends empty with
  // start left at 0.
  if (start > 0) std::memmove(text, text + start, length - start + 1);
}
