// Loading a scenario or a saved game into the tables, and saving one into a slot.

#include <cstring>
#include <stdexcept>
#include <string>

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/game_files.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "model/model_rules.h"
#include "model/names.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/format_sjis.h"
#include "platform/runtime_random.h"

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

// The loaded game refers to records that cannot exist: the files are not a game.
[[noreturn]] void NotAGame(const char* folder) { throw FileError(InFolder(folder, "SYSDAT.BIN")); }

// The province the player's head stands in, checking every id on the way.
uint8_t PlayerHomeProvince(const char* folder) {
  if (Game.playerHouse >= HouseCount) NotAGame(folder);
  const uint16_t head = Houses[Game.playerHouse].headGeneral;
  if (head >= GeneralCount) NotAGame(folder);
  const uint16_t corps = Generals[head].corps;
  if (corps >= CorpsCount || Corps[corps].castle >= CastleCount) NotAGame(folder);
  return FindCastleProvince(Corps[corps].castle);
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

void TGxMDIClient::LoadScenario(int folder) {
  const char* path = FolderPath(folder);
  StopMusic();
  Game.flowGame = 0;
  Game.resetArmed = 0;
  for (const char* file : TableLoadOrder) {
    const TableFile& table = TableNamed(file);
    sequencer.ReadFile(InFolder(path, file).c_str(), table.data, table.bytes);
  }
  uint8_t sysdat[SysDatSize];
  sequencer.ReadFile(InFolder(path, "SYSDAT.BIN").c_str(), sysdat, sizeof sysdat);
  ReadSysDat(sysdat);
  sequencer.CopyFile(InFolder(path, "SINFO.BIN").c_str(), ".\\SINFO.BIN");
  sequencer.CopyFile(InFolder(path, "BINFO.BIN").c_str(), ".\\BINFO.BIN");

  if (folder >= FirstScenario) {
    // A new game starts a new history with the first season it plays.
    const HistoryHeader first = FirstSeasonAfter(Game.year, Game.season);
    sequencer.WriteFile(HistoryLogFile, &first.year, sizeof first.year);
    sequencer.AppendFile(HistoryLogFile, &first.season, sizeof first.season);
  } else {
    sequencer.CopyFile(InFolder(path, "KANIME.BIN").c_str(), HistoryLogFile);
  }

  if (Game.playerHouse == NoHouse) {
    ChoosePlayerHouse();
    for (uint8_t i = 0; i < HouseCount; ++i) Game.houseOrder[i] = i;
    for (uint16_t i = 0; i < 256; ++i) Game.indepCorps[i] = static_cast<uint16_t>(320 + i);
    Game.randomSeed = static_cast<uint16_t>(UnixSeconds() & 0xFFFF);
    ColourMap(Game.playerHouse, 3);  // every province plain
    for (uint8_t house = 0; house < HouseCount; ++house) ShuffleGoalProvinces(house);
    AskDifficulty();
  }
  Game.actingHouse = Game.playerHouse;
  Game.curProvince = PlayerHomeProvince(path);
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
