/*
 * Builds the tiny world in the global tables and game state, and writes it to a game folder as
 * scenario folders, empty save slots and loose program files. BuildEmptyWorld resets every table
 * to its none values, and BuildTinyWorld lays two houses over that. The folder writers serialise
 * whatever the globals hold when they are called, so a world must be built before any write.
 * WriteTinyGame runs that build-then-write cycle once per scenario and ends by rebuilding the
 * first scenario's world.
 */
#include "support/tiny_world.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "model/game_files.h"
#include "model/game_state.h"
#include "model/history_log.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "support/game_folder.h"

namespace {

// Copies `size` raw bytes from `data` into a new vector, the form `folder.Write` takes here for
// both table data and plain structs.
std::vector<uint8_t> Bytes(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(p, p + size);
}

// Zeroing the whole field first pads the name with NULs, and copying at most size minus one bytes
// keeps the last byte a NUL even for a name that is too long.
void SetName(GeneralRecord& general, const char* name) {
  std::memset(general.name, 0, sizeof general.name);
  std::strncpy(general.name, name, sizeof general.name - 1);
}

// A save stores the phase one back; a scenario stores its phase as it stands.
void WriteTables(const GameFolder& folder, const std::string& name, bool asSaved) {
  // Each entry of WorldTableFiles goes under the folder by its own file name.
  for (const TableFile& table : WorldTableFiles)
    folder.Write(name + "/" + table.fileName, Bytes(table.data, table.bytes));
  uint8_t sysdat[SysDatSize];
  WriteSysDat(sysdat);
  // The overwrite must follow WriteSysDat so that it is the value written.
  if (!asSaved) sysdat[7] = Game.phase;
  folder.Write(name + "/SYSDAT.BIN", Bytes(sysdat, sizeof sysdat));
  // The profile files hold only filler: 864 bytes of 'S' and 1296 of 'B', unlike the 432-byte
  // lowercase copies WriteTinyGame puts in the program folder.
  folder.Write(name + "/SINFO.BIN", std::vector<uint8_t>(432 * 2, 'S'));
  folder.Write(name + "/BINFO.BIN", std::vector<uint8_t>(432 * 3, 'B'));
}

// House name, rank and koku are filled only when playerHouse indexes a house, so a state without a
// player leaves them zero. The name is the head general's first six bytes, copied with no
// terminator, and koku is totalKoku in tens, cut to 16 bits: 2345 becomes 234.
SlotHeader HeaderFromState() {
  SlotHeader header{};
  header.year = Game.year;
  header.season = Game.season;
  header.phase = Game.phase;
  if (Game.playerHouse < HouseCount) {
    const HouseRecord& house = Houses[Game.playerHouse];
    if (house.headGeneral < GeneralCount) std::memcpy(header.houseName, Generals[house.headGeneral].name, 6);
    header.rank = house.rank;
    header.koku = static_cast<uint16_t>(house.totalKoku / 10);
  }
  return header;
}

}  // namespace

void BuildEmptyWorld() {
  std::memset(Provinces, 0, sizeof Provinces);
  std::memset(Castles, 0, sizeof Castles);
  std::memset(Houses, 0, sizeof Houses);
  std::memset(Corps, 0, sizeof Corps);
  std::memset(Generals, 0, sizeof Generals);
  std::memset(&Renames, 0, sizeof Renames);
  // The game state starts afresh, but the shared objects of a running program stay.
  const GameState running = Game;
  Game = GameState{};
  Game.palette = running.palette;
  Game.font16 = running.font16;
  Game.font12 = running.font12;
  Game.wallpaper = running.wallpaper;
  // The turn order a fresh scenario starts with.
  for (uint8_t house = 0; house < HouseCount; ++house) Game.houseOrder[house] = house;
  // The independents' list names none of their corps until a test lists them.
  std::fill(std::begin(Game.indepCorps), std::end(Game.indepCorps), NoCorps);
  // Province p owns castles 6p to 6p+5, clamped to the last castle. Province 0 gets castles 0 to 5
  // and province 1 gets 6 to 11, which is why the tiny world's castles 2, 3 and 4 lie in province
  // 0 and castle 6 in province 1.
  for (size_t p = 0; p < ProvinceCount; ++p) {
    ProvinceRecord& province = Provinces[p];
    province.ownerHouse = NoHouse;
    std::memset(province.neighbours, NoProvince, sizeof province.neighbours);
    province.firstCastle = static_cast<uint16_t>(6 * p);
    province.lastCastle = static_cast<uint16_t>(std::min<size_t>(6 * p + 5, CastleCount - 1));
  }
  for (CastleRecord& castle : Castles) {
    castle.ownerHouse = Independents;
    castle.indepBand = NoHouse;
    std::fill(std::begin(castle.garrison), std::end(castle.garrison), NoCorps);
    std::fill(std::begin(castle.attackers), std::end(castle.attackers), NoCorps);
    std::fill(std::begin(castle.links), std::end(castle.links), NoLink);
  }
  for (size_t h = 0; h < HouseCount; ++h) {
    HouseRecord& house = Houses[h];
    house.headGeneral = NoGeneral;
    std::fill(std::begin(house.heirs), std::end(house.heirs), NoGeneral);
    std::fill(std::begin(house.corpsList), std::end(house.corpsList), NoCorps);
    std::memset(house.relatedHouses, NoHouse, sizeof house.relatedHouses);
    std::memset(house.relationKind, NoHouse, sizeof house.relationKind);
    // Each house starts as its own overlord.
    house.overlord = static_cast<uint8_t>(h);
    // Attitudes live within 1..100; the builder's default between houses is 50.
    std::fill(std::begin(house.attitude), std::end(house.attitude), 50);
  }
  for (CorpsRecord& corps : Corps) ClearCorps(corps);
  for (GeneralRecord& general : Generals) ClearGeneral(general);
}

void BuildTinyWorld(uint16_t year, uint8_t season) {
  // Starting from the empty world means nothing of an earlier build survives. lastYear is forty
  // years on, so 1560 gives 1600.
  BuildEmptyWorld();
  Game.year = year;
  Game.lastYear = static_cast<uint16_t>(year + 40);
  Game.season = season;
  Game.phase = 6;
  Game.playerHouse = NoHouse;
  for (ProvinceRecord& province : Provinces) province.koku = 100;

  Provinces[0].ownerHouse = 1;
  // The neighbour link is set both ways, so each province lists the other.
  Provinces[0].neighbours[0] = 1;
  Provinces[1].neighbours[0] = 0;
  Castles[2].ownerHouse = Castles[3].ownerHouse = 1;
  Castles[4].ownerHouse = 2;
  Castles[6].ownerHouse = 2;
  // Castles 2 and 3 are linked both ways, each holding a word built with the other's id.
  Castles[2].links[0] = MakeLinkWord(3, 5, false);
  Castles[3].links[0] = MakeLinkWord(2, 5, false);
  // The corps ids are cross-referenced: the castle's garrison, the house's corpsList, the corps'
  // castle and each member general's corps all name each other, so changing one id means changing
  // all of them.
  Castles[2].garrison[0] = 64;
  Castles[6].garrison[0] = 65;

  // The head general is also the first heir.
  Houses[1].headGeneral = Houses[1].heirs[0] = 10;
  Houses[1].corpsList[0] = 64;
  Houses[1].rank = 3;
  Corps[64].members[0] = 10;
  Corps[64].members[1] = 11;
  Corps[64].castle = 2;
  Generals[10].corps = Generals[11].corps = 64;
  Generals[10].status = 1;
  SetName(Generals[10], "織田  信長");
  SetName(Generals[11], "柴田  勝家");

  Houses[2].headGeneral = Houses[2].heirs[0] = 20;
  Houses[2].corpsList[0] = 65;
  Houses[2].rank = 2;
  Corps[65].members[0] = 20;
  Corps[65].castle = 6;
  Generals[20].corps = 65;
  Generals[20].status = 1;
  SetName(Generals[20], "武田  信玄");
}

// Scenario folders store the phase as it stands, add TITLE.BIN, and carry a history file of
// HistoryHeaderSize zero bytes.
void WriteScenarioFolder(const GameFolder& folder, const std::string& name, const std::string& title) {
  WriteTables(folder, name, false);
  const SlotHeader header = HeaderFromState();
  folder.Write(name + "/SYSTEM.BIN", Bytes(&header, sizeof header));
  // Eighteen bytes nobody reads, then the title and its NUL.
  const std::string titleFile = std::string(18, '\0') + title + '\0';
  folder.Write(name + "/TITLE.BIN", std::vector<uint8_t>(titleFile.begin(), titleFile.end()));
  folder.Write(name + "/KANIME.BIN", std::vector<uint8_t>(HistoryHeaderSize, 0));
}

// A saved folder has no TITLE.BIN. Its history file carries the current year and season instead of
// zeros.
void WriteSavedFolder(const GameFolder& folder, const std::string& name) {
  WriteTables(folder, name, true);
  const SlotHeader header = HeaderFromState();
  folder.Write(name + "/SYSTEM.BIN", Bytes(&header, sizeof header));
  const HistoryHeader history{static_cast<int16_t>(Game.year), Game.season};
  folder.Write(name + "/KANIME.BIN", Bytes(&history, sizeof history));
}

// Every header field except the year stays zero, and no other file is written.
void WriteEmptySlot(const GameFolder& folder, const std::string& name) {
  SlotHeader header{};
  header.year = EmptySlotYear;
  folder.Write(name + "/SYSTEM.BIN", Bytes(&header, sizeof header));
}

void WriteTinyGame(const GameFolder& folder) {
  const char* const titles[3] = {"桶狭間の戦い", "信長包囲網", "本能寺の変"};
  const uint16_t years[3] = {1560, 1570, 1582};
  // Scenario s goes to folder "D" plus 'A'+s, so "DA", "DB" and "DC". Only the third starts in
  // season 3; the others start in season 0.
  for (int s = 0; s < 3; ++s) {
    BuildTinyWorld(years[s], static_cast<uint8_t>(s == 2 ? 3 : 0));
    WriteScenarioFolder(folder, std::string("D") + static_cast<char>('A' + s), titles[s]);
  }
  // The slots are named "D0" up to SlotCount minus one.
  for (int slot = 0; slot < SlotCount; ++slot) WriteEmptySlot(folder, "D" + std::to_string(slot));
  std::vector<ProvinceMapRecord> blocks(ProvinceCount);
  for (ProvinceMapRecord& block : blocks)
    for (CastleMarker& marker : block.markers) marker = {NoCastle, 0, 0};
  folder.Write("SENZYUTU.BIN", Bytes(blocks.data(), blocks.size() * sizeof(ProvinceMapRecord)));
  // The working copies a loaded game keeps in the program folder.
  folder.Write("KANIME.BIN", {0x18, 0x06, 1});
  folder.Write("SINFO.BIN", std::vector<uint8_t>(432, 's'));
  folder.Write("BINFO.BIN", std::vector<uint8_t>(432, 'b'));
  // The loop left the third scenario's world (1582, season 3), so the first one is rebuilt for the
  // test that follows.
  BuildTinyWorld(years[0]);
}
