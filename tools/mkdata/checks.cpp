/*
 * Checks a built game folder and collects every problem as one line each: the province map blocks,
 * each scenario's tables, headers, title and profile texts, the empty save slots, the help files,
 * the pictures and the sounds. GameFolderProblems reads SENZYUTU.BIN first and then checks each
 * scenario in turn. CheckScenario loads that scenario's files into the global world tables and
 * Game, through ReadExact and ReadSysDat, before it runs the table checks, so each scenario is
 * checked against its own data. The first scenario that loads fixes the castle ranges and links
 * that every later one must match byte for byte, and the marker blocks are checked once, against
 * that scenario's castles.
 */
#include "tools/mkdata/checks.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "model/game_files.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/sjis_text.h"
#include "tools/mkdata/battle_pictures.h"
#include "tools/mkdata/effects.h"
#include "tools/mkdata/ending_pictures.h"
#include "tools/mkdata/event_pictures.h"
#include "tools/mkdata/help_files.h"
#include "tools/mkdata/music.h"
#include "tools/mkdata/national_map.h"
#include "tools/mkdata/profiles.h"
#include "tools/mkdata/province_markers.h"
#include "tools/mkdata/province_pictures.h"
#include "tools/mkdata/scenario_writer.h"
#include "tools/mkdata/table_checks.h"
#include "tools/mkdata/wallpapers.h"

namespace {

using Lines = std::vector<std::string>;

// Returns false only when the file cannot be opened; an empty file gives true with no bytes.
bool ReadAll(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Reads a file that must be exactly size bytes into data; false (with a line) otherwise.
bool ReadExact(Lines& out, const std::string& path, void* data, std::size_t size) {
  std::string bytes;
  if (!ReadAll(path, bytes)) {
    out.push_back(path + ": missing");
    return false;
  }
  // The size must match exactly, so neither a short file nor a long one is copied into data.
  if (bytes.size() != size) {
    out.push_back(path + ": " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(size));
    return false;
  }
  std::memcpy(data, bytes.data(), size);
  return true;
}

// A whole Shift-JIS text (no cut character, nothing unmapped).
bool WholeSjis(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsSjisLeadByte(static_cast<unsigned char>(text[i])) && ++i >= text.size()) return false;
  return SjisToUtf8(text).find("\xEF\xBF\xBD") == std::string::npos;
}

void CheckProfiles(Lines& out, const std::string& path, std::size_t records) {
  std::string bytes;
  if (!ReadAll(path, bytes)) {
    out.push_back(path + ": missing");
    return;
  }
  if (bytes.size() != records * ProfileBytes) {
    out.push_back(path + ": " + std::to_string(bytes.size()) + " bytes, expected " +
                  std::to_string(records * ProfileBytes));
    return;
  }
  for (std::size_t n = 0; n < records; ++n) {
    const char* record = bytes.data() + n * ProfileBytes;
    const std::size_t t = strnlen(record, ProfileTitleBytes);
    const std::size_t x = strnlen(record + ProfileTitleBytes, ProfileBytes - ProfileTitleBytes);
    const std::string where = path + " record " + std::to_string(n) + ": ";
    // The title must not be empty, and both fields must hold a NUL; a strnlen result equal to the
    // field size means there is none.
    if (t == 0 || t >= ProfileTitleBytes || x >= ProfileBytes - ProfileTitleBytes) {
      out.push_back(where + "title or text does not end within its field");
      continue;
    }
    const std::string title(record, t);
    const std::string text(record + ProfileTitleBytes, x);
    if (!WholeSjis(title) || !WholeSjis(text)) out.push_back(where + "not whole Shift-JIS");
    // The palette cuts the text every 52 bytes: no character may straddle a cut.
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t width = IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
      if (width == 2 && (i + 1) % ProfileLineBytes == 0) {
        out.push_back(where + "a character straddles line " + std::to_string(i / ProfileLineBytes + 1));
        break;
      }
      i += width;
    }
  }
}

// What the three dates must share: the castle ranges and the links the province maps show.
std::string SharedCountry() {
  std::string shared;
  // The raw bytes are compared, so any difference in these fields shows as a mismatch between the
  // strings.
  for (const ProvinceRecord& p : Provinces) shared.append(reinterpret_cast<const char*>(&p.firstCastle), 4);
  for (const CastleRecord& c : Castles) shared.append(reinterpret_cast<const char*>(c.links), sizeof c.links);
  return shared;
}

// True when castle far stands in another province than the range first..last and one road from a
// castle of it.
bool OneRoadAcross(int first, int last, uint16_t far) {
  // A castle inside the range, or at or past CastleCount, never counts as one road across.
  if (far >= CastleCount || (far >= first && far <= last)) return false;
  for (int c = first; c <= last; ++c)
    for (const uint16_t link : Castles[c].links)
      if (LinkWordCastle(link) == far) return true;
  return false;
}

// Each block holds its province's castles in id order, then castles of other provinces one road
// away, each once, then empty markers; no two icons overlap.
void CheckMarkers(Lines& out, const std::string& path, const std::vector<ProvinceMapRecord>& blocks) {
  for (std::size_t p = 0; p < ProvinceCount; ++p) {
    const ProvinceMapRecord& block = blocks[p];
    const std::string where = path + " block " + std::to_string(p) + ": ";
    for (uint8_t b : block.mapData)
      if (b != 0) {
        out.push_back(where + "map data is not zero");
        break;
      }
    const int first = Provinces[p].firstCastle;
    const int last = Provinces[p].lastCastle;
    // Set at the first empty marker past the province's own castles; any castle after it is
    // reported.
    bool ended = false;
    for (int i = 0; i < static_cast<int>(ProvinceMarkerCount); ++i) {
      const CastleMarker& m = block.markers[i];
      const std::string marker = where + "marker " + std::to_string(i) + ": ";
      // The first last - first + 1 markers must be the province's own castles in order: with first
      // 10 and last 12, markers 0-2 must hold 10, 11 and 12.
      if (first + i <= last) {
        if (m.castle != first + i)
          out.push_back(marker + "castle " + std::to_string(m.castle) + ", expected " + std::to_string(first + i));
      } else if (m.castle == NoCastle) {
        ended = true;
        continue;
      } else if (ended) {
        out.push_back(marker + "a castle after an empty marker");
      } else if (!OneRoadAcross(first, last, m.castle)) {
        out.push_back(marker + "castle " + std::to_string(m.castle) + " is not one road from the province");
      }
      // 41 * 8 = 328, and 328 plus a 24-pixel icon reaches exactly 352.
      if (m.x8 > 41 || m.y8 > 41) out.push_back(marker + "icon does not fit inside 352 x 352");
      for (int j = 0; j < i; ++j) {
        const CastleMarker& o = block.markers[j];
        if (o.castle == NoCastle) continue;
        if (o.castle == m.castle) out.push_back(marker + "castle " + std::to_string(m.castle) + " again");
        // Two icons overlap when both of their coordinates differ by less than 3.
        if (std::abs(m.x8 - o.x8) < 3 && std::abs(m.y8 - o.y8) < 3)
          out.push_back(marker + "icon overlaps marker " + std::to_string(j));
      }
    }
  }
}

void CheckScenario(Lines& out, const std::string& game, const char* code, std::string& shared,
                   const std::vector<ProvinceMapRecord>* blocks) {
  const std::string folder = game + "/" + code;
  bool loaded = true;
  for (const TableFile& table : WorldTableFiles)
    loaded = ReadExact(out, folder + "/" + table.fileName, table.data, table.bytes) && loaded;
  uint8_t sysdat[SysDatSize];
  loaded = ReadExact(out, folder + "/SYSDAT.BIN", sysdat, sizeof sysdat) && loaded;
  // The later checks need every table loaded, so one missing or wrong-sized file stops the checks
  // of this scenario.
  if (!loaded) return;
  ReadSysDat(sysdat);
  Game.phase = sysdat[7];
  for (const std::string& problem : ScenarioTableProblems(folder)) out.push_back(problem);

  // The first season played is the one after the stored one: season 3 of year Y gives season 0 of
  // Y + 1, and season 1 gives season 2 of Y.
  const int firstYear = Game.season == 3 ? Game.year + 1 : Game.year;
  const int firstSeason = (Game.season + 1) % 4;
  SlotHeader header{};
  // The whole header must equal one with only year, season and phase 6 set and every other byte
  // zero.
  if (ReadExact(out, folder + "/SYSTEM.BIN", &header, sizeof header)) {
    SlotHeader expected{};
    expected.year = static_cast<uint16_t>(firstYear);
    expected.season = static_cast<uint8_t>(firstSeason);
    expected.phase = 6;
    if (std::memcmp(&header, &expected, sizeof header) != 0)
      out.push_back(folder + "/SYSTEM.BIN: not the header of the first season played, phase 6");
  }
  uint8_t history[3];
  // The year is stored low byte first: 1560 is 24 then 6, since 6 * 256 + 24 = 1560.
  if (ReadExact(out, folder + "/KANIME.BIN", history, sizeof history) &&
      (history[0] + 256 * history[1] != firstYear || history[2] != firstSeason))
    out.push_back(folder + "/KANIME.BIN: not the first season played");
  std::string title;
  // Sizes of 20-60 bytes allow names of 1-41 bytes, and the test at index 18 rejects an empty
  // name; the next test narrows the name to 12 bytes.
  if (!ReadAll(folder + "/TITLE.BIN", title) || title.size() > 60 || title.size() < 20 ||
      title.find_first_not_of('\0') != 18 || title.back() != '\0')
    out.push_back(folder + "/TITLE.BIN: 18 zero bytes, then the name and its NUL, at most 60 bytes");
  else if (const std::string name = title.substr(18, title.size() - 19);
           name.size() > 12 || name.find('\0') != std::string::npos || !WholeSjis(name))
    out.push_back(folder + "/TITLE.BIN: the name is not at most 12 bytes of Shift-JIS");
  CheckProfiles(out, folder + "/SINFO.BIN", CastleCount);
  CheckProfiles(out, folder + "/BINFO.BIN", GeneralCount);

  // Stays empty while scenarios fail to load, so the first scenario that does load becomes the
  // reference and checks the markers.
  if (shared.empty()) {
    if (blocks) CheckMarkers(out, game + "/SENZYUTU.BIN", *blocks);
    shared = SharedCountry();
  } else if (shared != SharedCountry())
    out.push_back(folder + ": castle ranges or links differ from " + ScenarioFolders[0]);
}

}  // namespace

std::vector<std::string> GameFolderProblems(const std::string& gameFolder) {
  Lines out;
  std::vector<ProvinceMapRecord> blocks(ProvinceCount);
  // The blocks are read as one file of ProvinceCount records; when its size is wrong, the marker
  // checks are skipped.
  const bool haveBlocks =
      ReadExact(out, gameFolder + "/SENZYUTU.BIN", blocks.data(), blocks.size() * sizeof(ProvinceMapRecord));
  std::string shared;
  for (const char* code : ScenarioFolders) CheckScenario(out, gameFolder, code, shared, haveBlocks ? &blocks : nullptr);
  for (const char* slot : SlotFolders) {
    SlotHeader header{};
    SlotHeader empty{};
    // An empty slot's header is all zero except the year, EmptySlotYear.
    empty.year = EmptySlotYear;
    const std::string path = gameFolder + "/" + slot + "/SYSTEM.BIN";
    if (ReadExact(out, path, &header, sizeof header) && std::memcmp(&header, &empty, sizeof header) != 0)
      out.push_back(path + ": not the header of an empty slot");
  }
  for (const std::string& problem : HelpFileProblems(gameFolder)) out.push_back(problem);
  // These checks return text with one problem per line, which is split back into separate lines
  // here.
  std::istringstream pictures(CheckWallpapers(gameFolder) + CheckNationalMap(gameFolder) +
                              CheckEventPictures(gameFolder) + CheckBattlePictures(gameFolder) +
                              CheckProvinceMapPictures(gameFolder) + CheckEndingPictures(gameFolder));
  for (std::string line; std::getline(pictures, line);) out.push_back(line);
  std::istringstream sounds(CheckMusic(gameFolder) + CheckEffects(gameFolder));
  for (std::string line; std::getline(sounds, line);) out.push_back(line);
  return out;
}
