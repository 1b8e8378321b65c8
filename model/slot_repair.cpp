#include "model/slot_repair.h"

#include <sys/stat.h>

#include <fstream>

#include "model/game_files.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/files.h"

namespace {

// The size of a regular file standing at the game path (a link is not followed), or -1.
long long FileBytes(const std::string& gamePath) {
  struct stat info {};
  if (lstat(HostPath(gamePath).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

bool HoldsAtLeast(const std::string& gamePath, size_t bytes) {
  return FileBytes(gamePath) >= static_cast<long long>(bytes);
}

}  // namespace

bool SlotFolderIsWhole(const std::string& folderPath) {
  const std::string headerFile = folderPath + "SYSTEM.BIN";
  if (!HoldsAtLeast(headerFile, sizeof(SlotHeader))) return false;
  SlotHeader header{};
  std::ifstream(HostPath(headerFile), std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
  if (header.year == EmptySlotYear) return true;
  for (const TableFile& table : WorldTableFiles)
    if (!HoldsAtLeast(folderPath + table.fileName, table.bytes)) return false;
  if (!HoldsAtLeast(folderPath + "SYSDAT.BIN", SysDatSize)) return false;
  for (const char* file : {"KANIME.BIN", "SINFO.BIN", "BINFO.BIN"})
    if (!HoldsAtLeast(folderPath + file, 0)) return false;
  return true;
}

void RepairInterruptedSaves() {
  for (int slot = 0; slot < SlotCount; ++slot) RepairGameFolder(FolderPath(slot), SlotFolderIsWhole);
}
