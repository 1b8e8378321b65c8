#pragma once
// Writes what the game reads from its folder: the three scenario folders, the five empty save
// slots, and the province map blocks (SENZYUTU.BIN) that every date shares.

#include <string>

#include "tools/mkdata/geography.h"
#include "tools/mkdata/profile_texts.h"
#include "tools/mkdata/scenario_builder.h"
#include "tools/mkdata/scenario_source.h"

// The folders of the three scenarios, by scenario: "DA", "DB", "DC".
extern const char* const ScenarioFolders[3];
// The folders of the five save slots: "D0" to "D4".
extern const char* const SlotFolders[5];

// Writes the tables as they stand (after BuildScenario) and their profiles into
// gameFolder/<source.code>/.
void WriteScenarioFolder(const std::string& gameFolder, const ScenarioSource& source, const BuiltScenario& built,
                         const ProfileTexts& profiles);
// Writes D0-D4, each with the SYSTEM.BIN of an empty slot.
void WriteEmptySlots(const std::string& gameFolder);
// Writes SENZYUTU.BIN: per province its castles' icon places, the map data left zero.
void WriteProvinceMaps(const std::string& gameFolder, const Geography& geo);

// Writes bytes to a file, making its folder; a failure is an error naming the file.
void WriteBytes(const std::string& path, const void* data, std::size_t size);
