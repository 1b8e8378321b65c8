#pragma once
// Shared text helpers: numerals, stored names as text and a general's name in display form, paths
// relative to the program folder. Every string is Shift-JIS and ends in a NUL.

#include <cstddef>

// The program's working folder at start, with a trailing "\".
extern char ProgramDirectory[260];

// ProgramDirectory := the current directory (at most 260 bytes) plus "\" unless it ends in one.
void CaptureProgramDirectory();
// name := ProgramDirectory followed by name, in place; name has room for 340 bytes.
void MakeProgramPath(char* name);

// out := the full-width form of an ASCII digit string, two bytes per digit.
void FormatDigits(char* out, const char* digits);
// out := a year within an era (0-99) as a kanji numeral: " 元 " for 1, otherwise the tens (a blank
// below 10) and the units. A year past 99, which only a damaged save holds, shows as 99.
void FormatEraYear(char* out, int year);

// Two family names of the scenario data are written with user-defined characters; these are their
// six-byte stored forms and their usual four-kanji forms.
struct GaijiFamilyName {
  const char* stored;
  const char* display;
};
extern const GaijiFamilyName GaijiFamilyNames[2];

// True when the name's first 6 bytes are the stored form of either entry.
bool IsGaijiFamilyName(const char* name);
// Rewrites a general's name (6-byte family name, then the given name) in place so that every family
// takes 8 bytes; returns 0 and leaves the name alone below 6 or above 261 bytes. The buffer needs 2
// bytes more than the name.
int FormatFamilyName(char* name);
// out := the family name of the house's head in display form (8 bytes); empty for a house without
// a head or an id past the houses. out holds 16 bytes.
void FormatHouseName(char* out, unsigned house);
// out := the 6 stored bytes of the family name of the house's head, as a %6s field shows them;
// empty for a house without a head. out holds 7 bytes.
void CopyHouseFamilyName(char* out, unsigned house);

// A name from its fixed-size record field as text, for a "%6s" or "%12s" or a string function: the
// field's bytes up to the first NUL but never past its name bytes (a province's or castle's 6, a
// general's 12; the byte after them is meant for a NUL that an edited file need not hold), less a
// double-byte character cut in two at the end. Every name fits with room for its display form.
struct NameText {
  NameText() = default;
  template <std::size_t N>
  explicit NameText(const char (&field)[N]) : NameText(field, N - 1) {}
  NameText(const char* field, std::size_t nameBytes);
  // A general's name with its family part in display form (FormatFamilyName).
  NameText InDisplayForm() const;
  char text[16] = {};
};
// A general's stored name (family name in 6 bytes, then the given name); empty for no general.
NameText GeneralNameOf(unsigned general);
// A general's name in display form (FormatFamilyName); empty for no general.
NameText GeneralDisplayName(unsigned general);
// The display name of a corps' leader; empty for no corps or a corps without one.
NameText LeaderDisplayName(unsigned corps);
