#pragma once
// The profiles the profile palette shows (SINFO.BIN for castles, BINFO.BIN for generals): one
// 432-byte record per id, a title and up to seven lines of 52 bytes. Castles and the generals of
// history get the prose of data/; the men of our own invention a line on their place and a note.

#include <string>
#include <vector>

#include "model/profile_record.h"
#include "tools/mkdata/geography.h"
#include "tools/mkdata/people.h"
#include "tools/mkdata/profile_texts.h"
#include "tools/mkdata/scenario_builder.h"

// The layout the game reads.
constexpr std::size_t ProfileBytes = sizeof(ProfileRecord);
constexpr std::size_t ProfileTitleBytes = sizeof ProfileRecord::title;
constexpr std::size_t ProfileLineBytes = ProfileRecord::LineBytes;
constexpr std::size_t ProfileLines = ProfileRecord::LineCount;

// The rows the palette shows for the lines: each filled out to 52 bytes of whole characters, a longer
// line wrapped onto the next rows. Shift-JIS in and out.
std::vector<std::string> WrapProfileLines(const std::vector<std::string>& lines);

// A record: the title, then the wrapped lines. Too many rows or too long a title is an error.
std::string ProfileRecordBytes(const std::string& title, const std::vector<std::string>& lines);

// Every castle's and every general's profile, from the tables as built.
std::string CastleProfiles(const ProfileTexts& texts);
std::string GeneralProfiles(const BuiltScenario& built, const ProfileTexts& texts);
