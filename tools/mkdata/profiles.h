#pragma once
// The profiles the profile palette shows (SINFO.BIN for castles, BINFO.BIN for generals): one
// 432-byte record per id, a title and up to seven lines of 52 bytes. The texts are short notes of
// our own, made from what the tables say of each castle and general.

#include <string>
#include <vector>

#include "tools/mkdata/geography.h"
#include "tools/mkdata/people.h"
#include "tools/mkdata/scenario_builder.h"

constexpr std::size_t ProfileBytes = 432;
constexpr std::size_t ProfileTitleBytes = 64;
constexpr std::size_t ProfileLineBytes = 52;
constexpr std::size_t ProfileLines = 7;

// A record: the title, then the lines each filled out to 52 bytes of whole characters (a longer
// line wraps), all Shift-JIS. Too many lines or too long a title is an error.
std::string ProfileRecord(const std::string& title, const std::vector<std::string>& lines);

// Every castle's and every general's profile, from the tables as built.
std::string CastleProfiles(const Geography& geo);
std::string GeneralProfiles(const People& people, const BuiltScenario& built);
