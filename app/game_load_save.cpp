// Loading a scenario or a saved game into the tables, and saving one into a slot.

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/game_files.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "model/load_checks.h"
#include "model/model_rules.h"
#include "model/names.h"
#include "model/province_map.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/format_sjis.h"
#include "platform/runtime_random.h"
#include "strategy/season/season_update.h"

namespace {

// A folder's file, as the file operations name it.
std::string InFolder(const char* folder, const char* file) { return std::string(folder) + file; }

const TableFile& TableNamed(const char* fileName) {
  for (const TableFile& table : WorldTableFiles)
    if (std::strcmp(table.fileName, fileName) == 0) return table;
  throw std::logic_error(std::string("no table file ") + fileName);
}

// A name from a table by an index read from a file; an index out of range shows as blanks.
template <size_t N>
const char* NameOr(const char* const (&names)[N], unsigned index) {
  return index < N ? names[index] : "  ";
}

// The tables and the game state as they were before a load, put back unless the load succeeds, so a
// folder that cannot be played leaves nothing of itself behind.
class WorldBeforeLoad {
 public:
  WorldBeforeLoad() : game_(Game) {
    tables_.reserve(TablesBytes());
    for (const TableFile& table : WorldTableFiles) {
      const auto* bytes = static_cast<const uint8_t*>(table.data);
      tables_.insert(tables_.end(), bytes, bytes + table.bytes);
    }
  }
  ~WorldBeforeLoad() {
    if (kept_) return;
    const uint8_t* bytes = tables_.data();
    for (const TableFile& table : WorldTableFiles) {
      std::memcpy(table.data, bytes, table.bytes);
      bytes += table.bytes;
    }
    Game = game_;
  }
  WorldBeforeLoad(const WorldBeforeLoad&) = delete;
  WorldBeforeLoad& operator=(const WorldBeforeLoad&) = delete;
  void Keep() { kept_ = true; }

 private:
  static std::size_t TablesBytes() {
    std::size_t bytes = 0;
    for (const TableFile& table : WorldTableFiles) bytes += table.bytes;
    return bytes;
  }
  std::vector<uint8_t> tables_;
  GameState game_;
  bool kept_ = false;
};

// A folder whose file names records that cannot exist, or whose records contradict each other, is
// not a game: the read fails with the file's box, as a short file does.
[[noreturn]] void RefuseFile(const char* folder, const char* file) {
  const std::string name = InFolder(folder, file);
  char text[FormatSjisCap];
  FormatSjis(text, "%sの読込みに失敗しました(5)", name.c_str());
  MessageBox(nullptr, text, "警告！！", MB_OK | MB_ICONINFORMATION);
  throw FileError(name);
}

// The profiles and the history in the program folder belong to the game being played. One that could
// not be written would leave the previous game's in its place, its seasons and battles carried into
// this one's ending: the load fails after the write's own box, as a failed read does.
void TakeWorkingFile(bool written, const char* file) {
  if (!written) throw FileError(file);
}

// The province the player's head stands in; the player's house must be living, its head in a corps
// that stands in a castle of some province.
uint8_t PlayerHomeProvince(const char* folder) {
  const uint16_t head = Game.playerHouse < HouseCount ? Houses[Game.playerHouse].headGeneral : NoGeneral;
  const uint16_t corps = head < GeneralCount ? Generals[head].corps : NoCorps;
  const uint16_t castle = corps < CorpsCount ? Corps[corps].castle : NoCastle;
  const uint8_t province = castle < CastleCount ? FindCastleProvince(castle) : NoProvince;
  if (province >= ProvinceCount) RefuseFile(folder, "SYSDAT.BIN");
  return province;
}

}  // namespace

int TGxMDIClient::SlotSummary(int folder, char* out) {
  const SlotHeader& h = SlotHeaders[folder];
  if (folder >= FirstScenario) {
    const size_t read = sequencer.ReadWholeFile(InFolder(FolderPath(folder), "TITLE.BIN").c_str(), Game.nameBuf,
                                                sizeof Game.nameBuf - 1);
    Game.nameBuf[read] = '\0';
    const char* title = read > 18 ? Game.nameBuf + 18 : "";
    FormatSjis(out, "%4d年 %2s  シナリオ名 [ %12s ]", h.year, NameOr(SeasonNames, h.season), title);
    return 1;
  }
  if (h.year == EmptySlotYear) {
    FormatSjis(out, "----年 -- ---- --------家 -------- ----万石");
    return 0;
  }
  char house[16] = {};
  std::memcpy(house, h.houseName, 6);
  FormatFamilyName(house);
  const char* rank = h.rank < 6 ? RankNames[h.rank] : "";
  FormatSjis(out, "%4d年 %2s %4s %8s家 %8s %4d万石", h.year, NameOr(SeasonNames, h.season), NameOr(PhaseNames, h.phase),
             house, rank, h.koku);
  return 1;
}

int TGxMDIClient::ReadSlotSummary(int folder, char* out) {
  const std::string name = InFolder(FolderPath(folder), "SYSTEM.BIN");
  // A header that is missing or cut short marks the folder unusable; it never ends the program.
  if (!GameFileExists(name) || sequencer.FileSize(name.c_str()) < sizeof(SlotHeader)) {
    FormatSjis(out, "----年 -- ---- このスロットは読み込めません");
    return -1;
  }
  sequencer.ReadFile(name.c_str(), &SlotHeaders[folder], sizeof(SlotHeader));
  return SlotSummary(folder, out);
}

void TGxMDIClient::LoadScenario(int folder) {
  const char* path = FolderPath(folder);
  StopMusic();
  WorldBeforeLoad before;
  Game.flowGame = 0;
  Game.resetArmed = 0;
  for (const char* file : TableLoadOrder) {
    const TableFile& table = TableNamed(file);
    sequencer.ReadFile(InFolder(path, file).c_str(), table.data, table.bytes);
  }
  uint8_t sysdat[SysDatSize];
  sequencer.ReadFile(InFolder(path, "SYSDAT.BIN").c_str(), sysdat, sizeof sysdat);
  ReadSysDat(sysdat);
  if (const char* broken = FirstFileWithBrokenIds()) RefuseFile(path, broken);
  // Only a scenario starts without the player's house; the game never saves a slot without one.
  const bool freshScenario = folder >= FirstScenario && Game.playerHouse == NoHouse;
  uint8_t home = freshScenario ? NoProvince : PlayerHomeProvince(path);
  if (const char* contradicted = FirstFileWithContradictions()) RefuseFile(path, contradicted);

  TakeWorkingFile(sequencer.CopyFile(InFolder(path, "SINFO.BIN").c_str(), ".\\SINFO.BIN"), ".\\SINFO.BIN");
  TakeWorkingFile(sequencer.CopyFile(InFolder(path, "BINFO.BIN").c_str(), ".\\BINFO.BIN"), ".\\BINFO.BIN");
  if (folder >= FirstScenario) {
    // A new game starts a new history with the first season it plays.
    const HistoryHeader first = FirstSeasonAfter(Game.year, Game.season);
    TakeWorkingFile(sequencer.WriteFile(HistoryLogFile, &first.year, sizeof first.year) &&
                        sequencer.AppendFile(HistoryLogFile, &first.season, sizeof first.season),
                    HistoryLogFile);
  } else {
    TakeWorkingFile(sequencer.CopyFile(InFolder(path, "KANIME.BIN").c_str(), HistoryLogFile), HistoryLogFile);
  }

  if (freshScenario) {
    ChoosePlayerHouse();
    for (uint8_t i = 0; i < HouseCount; ++i) Game.houseOrder[i] = i;
    for (uint16_t i = 0; i < 256; ++i) Game.indepCorps[i] = static_cast<uint16_t>(320 + i);
    Game.randomSeed = static_cast<uint16_t>(UnixSeconds() & 0xFFFF);
    ColourMap(Game.playerHouse, 3);  // every province plain
    for (uint8_t house = 0; house < HouseCount; ++house) season::ShuffleGoalProvinces(house);
    AskDifficulty();
    home = PlayerHomeProvince(path);
  }
  Game.actingHouse = Game.playerHouse;
  Game.curProvince = home;
  // The province map shows the focused province's castles from its own block.
  sequencer.ReadFileAt(ProvinceMapFile, &ProvinceMap, sizeof ProvinceMap, Game.curProvince * sizeof ProvinceMap);
  before.Keep();
  RuntimeSrand(Game.randomSeed);
  DrawRankFrame();
}

namespace {

// A working file copied into the slot being written. A source that cannot be read has shown its own
// message; for a save that is one more failed file, not the end of the game.
bool CopyIntoSlot(GxCommand& sequencer, const char* source, const std::string& destination) {
  try {
    return sequencer.CopyFile(source, destination.c_str());
  } catch (const FileError&) {
    return false;
  }
}

void WarnSave(GxCommand& sequencer, const char* format, const char* name) {
  SequencerPause pause(sequencer);
  char text[FormatSjisCap];
  FormatSjis(text, format, name);
  MessageBox(nullptr, text, "警告！！", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool TGxMDIClient::WriteSlot(int slot) {
  const char* target = FolderPath(slot);
  const std::string staged = StagedFolder(target);
  const uint8_t player = Game.playerHouse < HouseCount ? Game.playerHouse : 0;
  const HouseRecord& house = Houses[player];

  SlotHeader header{};
  header.year = Game.year;
  header.season = Game.season;
  header.phase = Game.phase;
  if (house.headGeneral < GeneralCount) std::memcpy(header.houseName, Generals[house.headGeneral].name, 6);
  header.rank = house.rank;
  header.koku = static_cast<uint16_t>(house.totalKoku / 10);
  // Every save draws the next seed, and the game goes on with it, whether the files are written or not.
  Game.randomSeed = static_cast<uint16_t>(RuntimeRand());
  uint8_t sysdat[SysDatSize];
  WriteSysDat(sysdat);
  RuntimeSrand(Game.randomSeed);

  // The new slot is written whole beside the old one and only then takes its place, so a failure
  // or a kill never leaves the slot mixed or its previous game lost.
  if (!PrepareStagedFolder(target)) {
    WarnSave(sequencer, "%sを作成出来ません", staged.c_str());
    return false;
  }
  // Each file that fails has reported itself; the rest are still written.
  bool written = CopyIntoSlot(sequencer, HistoryLogFile, InFolder(staged.c_str(), "KANIME.BIN"));
  written = sequencer.WriteFile(InFolder(staged.c_str(), "SYSTEM.BIN").c_str(), &header, sizeof header) && written;
  written = sequencer.WriteFile(InFolder(staged.c_str(), "SYSDAT.BIN").c_str(), sysdat, sizeof sysdat) && written;
  for (const char* file : TableLoadOrder) {
    const TableFile& table = TableNamed(file);
    written = sequencer.WriteFile(InFolder(staged.c_str(), file).c_str(), table.data, table.bytes) && written;
  }
  written = CopyIntoSlot(sequencer, ".\\SINFO.BIN", InFolder(staged.c_str(), "SINFO.BIN")) && written;
  written = CopyIntoSlot(sequencer, ".\\BINFO.BIN", InFolder(staged.c_str(), "BINFO.BIN")) && written;

  if (written && !(SyncGameFolder(staged) && ReplaceGameFolder(target))) {
    WarnSave(sequencer, "%sに保存出来ませんでした", target);
    written = false;
  }
  if (!written) RemoveGamePath(staged);
  return written;
}
