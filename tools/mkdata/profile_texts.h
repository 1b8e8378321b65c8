#pragma once
// The hand-written prose of the profiles, one record a line: geo/castle_profiles.tsv (castle key,
// text) and people/general_profiles.tsv (any name of the general, text) for every castle and every
// general of history, and people/retainer_notes.tsv (strong side, note), the notes the men of our
// own invention draw from. Every text fits the profile palette's seven lines of 52 bytes.

#include <string>
#include <vector>

#include "tools/mkdata/geography.h"
#include "tools/mkdata/people.h"

// A general's strong side, the ability he is best at.
enum class StrongSide { Military, Intellect, Politics };
constexpr int StrongSideCount = 3;

struct ProfileTexts {
  std::vector<std::string> castles;                 // by castle id, Shift-JIS
  std::vector<std::string> persons;                 // by index of People::persons, Shift-JIS
  std::vector<std::string> notes[StrongSideCount];  // by StrongSide, Shift-JIS
};

// Reads the three sources; a text too long or outside code page 932, an unknown or repeated castle
// or general, or a castle or general without a text is an error at its line.
ProfileTexts LoadProfileTexts(const std::string& dataFolder, const Geography& geo, const People& people);
