/*
 * Writes the files the game reads. WriteScenarioFolder creates the scenario's folder and fills it
 * with the in-memory world tables as they stand, the system data carrying the current phase, a
 * slot header, the start of the history, the title, and the castle and general profiles.
 * WriteEmptySlots gives each of D0..D4 a header holding EmptySlotYear. WriteProvinceMaps writes
 * one record per province that lists its castle icon places. Every file goes through WriteBytes,
 * which truncates the file and throws a DataError naming the path on failure.
 */
#include "tools/mkdata/scenario_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "model/game_files.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/sjis_text.h"
#include "tools/mkdata/profiles.h"

const char* const ScenarioFolders[3] = {"DA", "DB", "DC"};
const char* const SlotFolders[5] = {"D0", "D1", "D2", "D3", "D4"};

namespace {

void MakeFolder(const std::string& path) {
  // An existing folder is accepted, so a rerun over a built game folder overwrites its files.
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) throw DataError(path + ": cannot make the folder");
}

}  // namespace

void WriteBytes(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A failed open also leaves the stream failed, so this single check covers both opening and
  // writing.
  if (!out) throw DataError(path + ": cannot be written");
}

void WriteScenarioFolder(const std::string& gameFolder, const ScenarioSource& source, const BuiltScenario& built,
                         const ProfileTexts& profiles) {
  const std::string folder = gameFolder + "/" + source.code;
  MakeFolder(folder);
  for (const TableFile& table : WorldTableFiles) WriteBytes(folder + "/" + table.fileName, table.data, table.bytes);

  uint8_t sysdat[SysDatSize];
  WriteSysDat(sysdat);
  sysdat[7] = Game.phase;  // a scenario holds the phase as it stands, so play begins with the season update
  WriteBytes(folder + "/SYSDAT.BIN", sysdat, sizeof sysdat);

  // The dialog shows the first season played; the history starts with it too.
  SlotHeader header{};
  header.year = static_cast<uint16_t>(source.year);
  header.season = static_cast<uint8_t>(source.season);
  header.phase = 6;
  WriteBytes(folder + "/SYSTEM.BIN", &header, sizeof header);
  // The year is stored low byte first, then the season; for example, 1560 (0x0618) gives bytes
  // 0x18, 0x06.
  const uint8_t history[3] = {static_cast<uint8_t>(source.year & 0xFF), static_cast<uint8_t>(source.year >> 8),
                              static_cast<uint8_t>(source.season)};
  WriteBytes(folder + "/KANIME.BIN", history, sizeof history);

  // The Shift JIS title follows 18 zero bytes and ends with one zero byte.
  const std::string title = std::string(18, '\0') + Utf8ToSjis(source.title) + '\0';
  WriteBytes(folder + "/TITLE.BIN", title.data(), title.size());

  const std::string castles = CastleProfiles(profiles);
  WriteBytes(folder + "/SINFO.BIN", castles.data(), castles.size());
  const std::string generals = GeneralProfiles(built, profiles);
  WriteBytes(folder + "/BINFO.BIN", generals.data(), generals.size());
}

void WriteEmptySlots(const std::string& gameFolder) {
  for (const char* slot : SlotFolders) {
    MakeFolder(gameFolder + "/" + slot);
    SlotHeader header{};
    header.year = EmptySlotYear;
    WriteBytes(gameFolder + "/" + slot + "/SYSTEM.BIN", &header, sizeof header);
  }
}

void WriteProvinceMaps(const std::string& gameFolder, const Geography& geo) {
  std::vector<ProvinceMapRecord> blocks(ProvinceCount);
  for (std::size_t p = 0; p < ProvinceCount; ++p) {
    ProvinceMapRecord& block = blocks[p];
    std::memset(&block, 0, sizeof block);
    // Every marker starts as NoCastle, so the entries left unfilled read as empty.
    for (CastleMarker& marker : block.markers) marker = {NoCastle, 0, 0};
    const ProvinceSource& province = geo.provinces[p];
    std::size_t i = 0;
    // A province's own castles are the consecutive ids firstCastle..lastCastle; the border markers
    // of other castles follow them.
    for (uint16_t c = province.firstCastle; c <= province.lastCastle; ++c)
      block.markers[i++] = {c, geo.markers[c].x8, geo.markers[c].y8};
    for (const BorderMarker& far : geo.borderMarkers[p]) block.markers[i++] = {far.castle, far.place.x8, far.place.y8};
  }
  // The records are written back to back, one per province in province order.
  WriteBytes(gameFolder + "/SENZYUTU.BIN", blocks.data(), blocks.size() * sizeof(ProvinceMapRecord));
}
