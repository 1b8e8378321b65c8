/*
 * Checks that a slot folder holds each file a load needs at no less than its expected size. That
 * check is handed to RepairGameFolder for every save slot.
 */
#include "model/slot_repair.h"

#include <fstream>

#include "model/game_files.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/files.h"

namespace {

bool HoldsAtLeast(const std::string& gamePath, size_t bytes) {
  return GameFileBytes(gamePath) >= static_cast<long long>(bytes);
}

}  // namespace

bool SlotFolderIsWhole(const std::string& folderPath) {
  const std::string headerFile = folderPath + "SYSTEM.BIN";
  if (!HoldsAtLeast(headerFile, sizeof(SlotHeader))) return false;
  SlotHeader header{};
  std::ifstream(HostPath(headerFile), std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
  // A slot whose header year marks it empty needs no table, history or profile files.
  if (header.year == EmptySlotYear) return true;
  for (const TableFile& table : WorldTableFiles)
    if (!HoldsAtLeast(folderPath + table.fileName, table.bytes)) return false;
  if (!HoldsAtLeast(folderPath + "SYSDAT.BIN", SysDatSize)) return false;
  // A minimum of 0 bytes sets no length for these three files, so only a GameFileBytes result
  // below 0 rejects them.
  for (const char* file : {"KANIME.BIN", "SINFO.BIN", "BINFO.BIN"})
    if (!HoldsAtLeast(folderPath + file, 0)) return false;
  return true;
}

void RepairInterruptedSaves() {
  for (int slot = 0; slot < SlotCount; ++slot) RepairGameFolder(FolderPath(slot), SlotFolderIsWhole);
}
