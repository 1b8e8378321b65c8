/*
 * Reads the generated first scenario's files straight into the world tables and copies its
 * profiles, all from the folder the game-folder support names; each step reports an unreadable
 * file as false instead of stopping.
 */
#include "bench/generated_world.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "strategy/turns/living_houses.h"
#include "support/game_folder.h"

namespace {

bool ReadGenerated(const std::string& file, void* data, std::size_t bytes) {
  std::ifstream in(GeneratedScenarioFolder() + file, std::ios::binary);
  // A file shorter than the requested bytes fails the read, so a partly filled table counts as
  // unreadable.
  return static_cast<bool>(in.read(static_cast<char*>(data), static_cast<std::streamsize>(bytes)));
}

}  // namespace

std::string GeneratedScenarioFolder() { return GeneratedGamePath() + "/DA/"; }

bool CopyGeneratedProfiles(const std::string& programFolder) {
  std::error_code error;
  for (const char* profile : {"SINFO.BIN", "BINFO.BIN"})
    if (!std::filesystem::copy_file(GeneratedScenarioFolder() + profile, programFolder + "/" + profile,
                                    std::filesystem::copy_options::overwrite_existing, error))
      return false;
  return true;
}

bool LoadGeneratedWorld() {
  for (const TableFile& table : WorldTableFiles)
    if (!ReadGenerated(table.fileName, table.data, table.bytes)) return false;
  uint8_t sysdat[SysDatSize];
  if (!ReadGenerated("SYSDAT.BIN", sysdat, sizeof sysdat)) return false;
  ReadSysDat(sysdat);
  // The player becomes the first house IsLivingHouse accepts; with none, playerHouse ends at
  // HouseCount and the load fails.
  Game.playerHouse = 0;
  while (Game.playerHouse < HouseCount && !IsLivingHouse(Game.playerHouse)) ++Game.playerHouse;
  return Game.playerHouse < HouseCount;
}
