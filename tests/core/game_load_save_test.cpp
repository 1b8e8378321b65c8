// Loading scenarios and saved games into the tables, and saving into the five slots.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "model/game_files.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/slot_repair.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/runtime_random.h"
#include "resources/resource_ids.h"
#include "support/file_conditions.h"
#include "support/game_app.h"
#include "support/saved_bytes.h"
#include "support/tiny_world.h"

namespace {

class LoadAndSave : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    // A game in progress: house 1 in the politics phase, with its working files.
    BuildTinyWorld(1565, 2);
    Game.playerHouse = 1;
    Game.phase = 3;
    Game.flowGame = 1;
    Game.randomSeed = 4321;
    folder.Write("KANIME.BIN", {0x1D, 0x06, 2, 0xAA});
    folder.Write("SINFO.BIN", std::vector<uint8_t>(432, 's'));
    folder.Write("BINFO.BIN", std::vector<uint8_t>(864, 'b'));
  }
  std::string InSlot(int slot, const char* file) const {
    return folder.Path() + "/D" + std::to_string(slot) + "/" + file;
  }
};

TEST_F(LoadAndSave, SaveThenLoadRestoresEveryTableByteForByte) {
  const std::vector<uint8_t> tables = TableBytes();
  ASSERT_TRUE(Client().WriteSlot(0));
  for (TableFile table : WorldTableFiles) std::memset(table.data, 0x5A, table.bytes);
  Game.playerHouse = 2;
  Client().LoadScenario(0);
  EXPECT_EQ(TableBytes(), tables);
  EXPECT_EQ(Game.playerHouse, 1);
  EXPECT_EQ(Game.year, 1565);
  EXPECT_EQ(Game.flowGame, 0) << "a load stops the game until the script starts it";
  EXPECT_EQ(ReadAll(folder.Path() + "/KANIME.BIN"), (std::vector<uint8_t>{0x1D, 0x06, 2, 0xAA}));
  EXPECT_EQ(ReadAll(folder.Path() + "/BINFO.BIN").size(), 864u);
}

TEST_F(LoadAndSave, SavedStateDiffersOnlyInThePhaseByteAndTheSeed) {
  uint8_t before[SysDatSize];
  WriteSysDat(before);
  ASSERT_TRUE(Client().WriteSlot(0));
  const std::vector<uint8_t> saved = ReadAll(InSlot(0, "SYSDAT.BIN"));
  ASSERT_EQ(saved.size(), SysDatSize);
  for (size_t i = 0; i < SysDatSize; ++i) {
    if (i == 587 || i == 588) continue;  // the seed
    EXPECT_EQ(saved[i], before[i]) << "offset " << i;
  }
  EXPECT_EQ(saved[7], 2) << "the politics phase is stored one back";
  EXPECT_EQ(Game.phase, 3) << "the game's own phase is untouched";
  EXPECT_EQ(saved[587] | saved[588] << 8, Game.randomSeed);
  const SlotHeader header = *reinterpret_cast<const SlotHeader*>(ReadAll(InSlot(0, "SYSTEM.BIN")).data());
  EXPECT_EQ(header.year, 1565);
  EXPECT_EQ(header.phase, 3) << "the header keeps the phase as it was";
  EXPECT_EQ(std::string(header.houseName), "織田  ");
}

TEST_F(LoadAndSave, EverySaveDrawsANewSeedAndTheGameGoesOnWithIt) {
  ASSERT_TRUE(Client().WriteSlot(0));
  const uint16_t first = Game.randomSeed;
  ASSERT_TRUE(Client().WriteSlot(1));
  const uint16_t second = Game.randomSeed;
  EXPECT_NE(first, second);
  const int next = RuntimeRand();
  RuntimeSrand(second);
  EXPECT_EQ(RuntimeRand(), next) << "the generator was re-seeded with the stored seed";
}

TEST_F(LoadAndSave, ScenarioStartsTheHistoryWithTheNextSeason) {
  struct Case {
    int folder;
    std::vector<uint8_t> log;
  };
  // DA is spring 1560, DC winter 1582.
  for (const Case& c : {Case{5, {0x18, 0x06, 1}}, Case{7, {0x2F, 0x06, 0}}}) {
    BuildTinyWorld(c.folder == 5 ? 1560 : 1582, c.folder == 5 ? 0 : 3);
    Game.playerHouse = 1;
    WriteSavedFolder(folder, "D4");
    std::filesystem::copy_file(folder.Path() + "/D4/SYSDAT.BIN",
                               folder.Path() + (c.folder == 5 ? "/DA/SYSDAT.BIN" : "/DC/SYSDAT.BIN"),
                               std::filesystem::copy_options::overwrite_existing);
    Client().LoadScenario(c.folder);
    EXPECT_EQ(ReadAll(folder.Path() + "/KANIME.BIN"), c.log) << c.folder;
  }
}

TEST_F(LoadAndSave, SlotCaptions) {
  char caption[1024];
  SlotHeaders[0].year = EmptySlotYear;
  EXPECT_EQ(Client().SlotSummary(0, caption), 0);
  EXPECT_EQ(std::string(caption), "----年 -- ---- --------家 -------- ----万石");
  ASSERT_TRUE(Client().WriteSlot(1));
  std::memcpy(&SlotHeaders[1], ReadAll(InSlot(1, "SYSTEM.BIN")).data(), sizeof(SlotHeader));
  EXPECT_EQ(Client().SlotSummary(1, caption), 1);
  EXPECT_EQ(std::string(caption), "1565年 秋 政略   織田  家 戦国大名    0万石");
  SlotHeaders[5] = {1560, 0, 6, {}, 0, 0, {}};
  EXPECT_EQ(Client().SlotSummary(5, caption), 1);
  EXPECT_EQ(std::string(caption), "1560年 春  シナリオ名 [ 桶狭間の戦い ]");
}

// A write that fails part of the way leaves the game saved before it whole.
TEST_F(LoadAndSave, AFailedSaveLeavesThePreviousSlotWhole) {
  ASSERT_TRUE(Client().WriteSlot(0));
  const std::vector<uint8_t> before = ReadAll(InSlot(0, "BUSYO.BIN"));
  Generals[10].age = 99;
  std::vector<std::string> warnings;
  modals.Always([&](ModalRun& run) {
    warnings.push_back(run.text);
    run.window.CloseWindow(IDOK);
  });
  bool saved;
  {
    FileSizeLimit limit(16 * 1024);  // BUSYO.BIN (32 KiB) cannot be written whole
    saved = Client().WriteSlot(0);
  }
  EXPECT_FALSE(saved);
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings[0].find("BUSYO.BINの書込みに失敗しました(1)"), std::string::npos) << warnings[0];
  EXPECT_EQ(ReadAll(InSlot(0, "BUSYO.BIN")), before);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/D0.NEW"));
}

// Whatever makes a save fail, the player is told what failed, the slot keeps the game saved before,
// nothing is left beside it, and the next save, once the cause is gone, goes through.
TEST_F(LoadAndSave, EachFailedSaveNamesWhatFailedAndLeavesTheSlotAsItWas) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<void>()> cause;  // the condition, taken back when released
    std::string message;
  };
  const auto missing = [this](const char* file) {
    return [this, file]() -> std::shared_ptr<void> {
      const std::vector<uint8_t> bytes = ReadAll(folder.Path() + "/" + file);
      folder.Remove(file);
      return std::shared_ptr<void>(nullptr, [this, file, bytes](void*) { folder.Write(file, bytes); });
    };
  };
  const Case cases[] = {
      {"the history log is missing", missing("KANIME.BIN"), ".\\KANIME.BIN\nファイルが見つかりません。"},
      {"the castle profiles are missing", missing("SINFO.BIN"), ".\\SINFO.BIN\nファイルが見つかりません。"},
      {"the disk is full", [] { return std::make_shared<FileSizeLimit>(16 * 1024); },
       ".\\D0.NEW\\BUSYO.BINの書込みに失敗しました(1)"},
      {"the game folder is read-only",
       [this]() -> std::shared_ptr<void> {
         std::filesystem::permissions(folder.Path(),
                                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                          std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
         auto user = std::make_shared<OrdinaryUser>();
         return std::shared_ptr<void>(nullptr, [this, user](void*) mutable {
           user.reset();
           std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
         });
       },
       ".\\D0.NEW\\を作成出来ません"},
  };
  ASSERT_TRUE(Client().WriteSlot(0));
  const std::vector<uint8_t> before = ReadAll(InSlot(0, "BUSYO.BIN"));
  Generals[10].age = 99;
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    modals.Always([&](ModalRun& run) {
      messages.push_back(run.text);
      run.window.CloseWindow(IDOK);
    });
    bool saved = true;
    {
      const std::shared_ptr<void> cause = c.cause();
      EXPECT_NO_THROW(saved = Client().WriteSlot(0)) << c.what;
    }
    EXPECT_FALSE(saved) << c.what;
    ASSERT_FALSE(messages.empty()) << c.what;
    EXPECT_EQ(messages[0], c.message) << c.what;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), c.message), 1) << c.what << ": said once";
    EXPECT_EQ(ReadAll(InSlot(0, "BUSYO.BIN")), before) << c.what;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder.Path() + "/D0.NEW"))) << c.what;
  }
  ASSERT_TRUE(Client().WriteSlot(0));
  EXPECT_NE(ReadAll(InSlot(0, "BUSYO.BIN")), before);
}

// A save cut short can leave anything at the staged path; the next save clears it, and a link is
// removed as a link, never followed into the slot it points to.
TEST_F(LoadAndSave, WhateverAnEarlierSaveLeftAtTheStagedPathNeverHarmsTheNextSave) {
  ASSERT_TRUE(Client().WriteSlot(1));
  const std::vector<uint8_t> slot2 = ReadAll(InSlot(1, "BUSYO.BIN"));
  const std::string staged = folder.Path() + "/D0.NEW";
  for (const char* left : {"link", "file"}) {
    if (std::string(left) == "link")
      std::filesystem::create_directory_symlink("D1", staged);
    else
      folder.Write("D0.NEW", {1, 2, 3});
    EXPECT_TRUE(Client().WriteSlot(0)) << left;
    EXPECT_EQ(ReadAll(InSlot(0, "SYSDAT.BIN")).size(), SysDatSize) << left;
    EXPECT_EQ(ReadAll(InSlot(1, "BUSYO.BIN")), slot2) << left << ": the other slot is whole";
    EXPECT_TRUE(SlotFolderIsWhole(".\\D1\\")) << left;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(staged))) << left;
  }
}

// The program killed at any moment of a save: after the start-up repair every slot is whole and
// loads the game saved in it. TORVANE_SAVE_KILLS sets how many kills (50 by default).
TEST_F(LoadAndSave, AKillDuringASaveNeverCostsASlot) {
  const char* wanted = std::getenv("TORVANE_SAVE_KILLS");
  const int kills = wanted ? std::atoi(wanted) : 50;
  const std::vector<uint8_t> tables = TableBytes();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Client().WriteSlot(0));
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(20261216);
  std::uniform_int_distribution<long> moment(0, 2 * std::max<long>(oneSave.count(), 200));
  for (int round = 0; round < kills; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      // Saves round the five slots until it is killed.
      close(ready[0]);
      const char go = 1;
      if (write(ready[1], &go, 1) != 1) _exit(1);
      for (int slot = round % SlotCount;; slot = (slot + 1) % SlotCount) Client().WriteSlot(slot);
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(saver, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(saver, &status, 0), saver);

    RepairInterruptedSaves();
    for (int slot = 0; slot < SlotCount; ++slot) {
      const std::string path = FolderPath(slot);
      ASSERT_TRUE(SlotFolderIsWhole(path)) << "kill " << round << ", slot " << slot + 1;
      EXPECT_FALSE(std::filesystem::exists(
          std::filesystem::symlink_status(folder.Path() + "/D" + std::to_string(slot) + ".NEW")));
      if (ReadAll(InSlot(slot, "SYSTEM.BIN"))[0] == 0xFF) continue;  // never saved into yet
      ASSERT_NO_THROW(Client().LoadScenario(slot)) << "kill " << round << ", slot " << slot + 1;
      ASSERT_EQ(TableBytes(), tables) << "kill " << round << ", slot " << slot + 1;
    }
  }
}

// The start-up repair before the first dialog: a slot that a cut-short save left missing beside its
// whole copy is offered and loads.
TEST_F(LoadAndSave, TheStartUpRepairPutsBackASlotThatAKillLeftMissing) {
  Game.year = 1570;  // the game of slot 2
  ASSERT_TRUE(Client().WriteSlot(1));
  Game.year = 1565;
  std::filesystem::rename(folder.Path() + "/D1", folder.Path() + "/D1.NEW");
  ASSERT_TRUE(Client().WriteSlot(2));
  std::filesystem::rename(folder.Path() + "/D2", folder.Path() + "/D2.old");
  std::filesystem::copy(folder.Path() + "/D2.old", folder.Path() + "/D2.NEW");
  std::filesystem::remove(folder.Path() + "/D2.NEW/RSNAM.BIN");  // cut short: the old copy is the whole one
  Game.playerHouse = 2;
  modals.Press(DialogStart, 102).Press(DialogSlots, 102);
  ASSERT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
  EXPECT_EQ(modals.Captions(), (std::vector<std::string>{"Torvane　～Talvena～　ゲーム開始", "保存シナリオ"}));
  EXPECT_EQ(Game.year, 1570) << "slot 2 was put back and loaded";
  EXPECT_EQ(Game.playerHouse, 1);
  EXPECT_TRUE(SlotFolderIsWhole(".\\D2\\"));
  for (const char* left : {"D1.NEW", "D2.NEW", "D2.old"})
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/" + left)) << left;
}

TEST_F(LoadAndSave, ASaveIntoASlotFolderThatIsMissingMakesIt) {
  std::filesystem::remove_all(folder.Path() + "/D3");
  ASSERT_TRUE(Client().WriteSlot(3));
  EXPECT_EQ(ReadAll(InSlot(3, "SYSDAT.BIN")).size(), SysDatSize);
}

// Bad files end the game through its error path: the file's own message first.
TEST_F(LoadAndSave, ShortOrMissingFilesAreFatalLongerOnesLoad) {
  struct Case {
    const char* file;
    int size;  // -1: remove it
    const char* message;
  };
  const Case cases[] = {
      {"KUNI.BIN", 3263, ".\\D0\\KUNI.BINの読込みに失敗しました(2)"},
      {"BUSYO.BIN", 0, ".\\D0\\BUSYO.BINの読込みに失敗しました(2)"},
      {"SYSDAT.BIN", 602, ".\\D0\\SYSDAT.BINの読込みに失敗しました(2)"},
      {"SIROB.BIN", -1, ".\\D0\\SIROB.BIN\nファイルが見つかりません。"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Client().WriteSlot(0));
    std::vector<uint8_t> bytes = ReadAll(InSlot(0, c.file));
    if (c.size < 0) {
      folder.Remove(std::string("D0/") + c.file);
    } else {
      bytes.resize(c.size);
      folder.Write(std::string("D0/") + c.file, bytes);
    }
    ModalScript script;
    script.Then([](ModalRun& run) { run.window.CloseWindow(IDOK); });
    EXPECT_THROW(Client().LoadScenario(0), FileError) << c.file;
    ASSERT_FALSE(script.Texts().empty());
    EXPECT_EQ(script.Texts()[0], c.message);
  }
  ASSERT_TRUE(Client().WriteSlot(0));
  std::vector<uint8_t> longer = ReadAll(InSlot(0, "KUNI.BIN"));
  longer.resize(longer.size() + 100, 0xEE);
  folder.Write("D0/KUNI.BIN", longer);
  EXPECT_NO_THROW(Client().LoadScenario(0));
}

// The history and the profiles in the program folder are the game's own: one that cannot be written
// fails the load after the write's box, as a failed read does, with the tables as they were, so the
// new game never goes on with the previous game's history.
TEST_F(LoadAndSave, AWorkingFileThatCannotBeWrittenFailsTheLoad) {
  struct Case {
    int folder;
    const char* file;
  };
  const Case cases[] = {{0, "KANIME.BIN"}, {0, "SINFO.BIN"}, {0, "BINFO.BIN"}, {FirstScenario, "KANIME.BIN"}};
  ASSERT_TRUE(Client().WriteSlot(0));
  std::filesystem::copy_file(InSlot(0, "SYSDAT.BIN"), folder.Path() + "/DA/SYSDAT.BIN",
                             std::filesystem::copy_options::overwrite_existing);
  const std::vector<uint8_t> tables = TableBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " from folder " + std::to_string(c.folder));
    const std::string working = folder.Path() + "/" + c.file;
    const std::vector<uint8_t> kept = ReadAll(working);
    std::filesystem::remove(working);
    std::filesystem::create_directory(working);  // no one can open it for writing, root neither
    Game.year = 1570;
    ModalScript script;
    script.Then([](ModalRun& run) { run.window.CloseWindow(IDOK); });
    EXPECT_THROW(Client().LoadScenario(c.folder), FileError);
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(script.Texts()[0], std::string(".\\") + c.file + "はオープン出来ません");
    EXPECT_TRUE(TableBytes() == tables) << "the tables are as they were";
    EXPECT_EQ(Game.year, 1570);
    EXPECT_EQ(Game.flowGame, 1);
    std::filesystem::remove(working);
    folder.Write(c.file, kept);
  }
}

void PutTableBytes(const std::vector<uint8_t>& bytes) {
  const uint8_t* p = bytes.data();
  for (const TableFile& table : WorldTableFiles) {
    std::memcpy(table.data, p, table.bytes);
    p += table.bytes;
  }
}

// A change to the running game, saved into slot 1, and the file whose read the load refuses.
struct SpoiltSlot {
  const char* what;
  std::function<void()> spoil;
  const char* file;
};

// Each spoilt slot fails with the file's read box, and the tables and the working files stay as
// they were.
void ExpectEachRefused(TGxMDIClient& client, const GameFolder& folder, const std::vector<SpoiltSlot>& cases) {
  const std::vector<uint8_t> running = TableBytes();
  const GameState state = Game;
  const std::string slotFolder = folder.Path() + "/D0/";
  for (const SpoiltSlot& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    ASSERT_TRUE(client.WriteSlot(0));
    PutTableBytes(running);
    Game = state;
    const std::vector<uint8_t> log = ReadAll(folder.Path() + "/KANIME.BIN");
    const std::vector<uint8_t> slot = ReadAll(slotFolder + c.file);
    ModalScript script;
    script.Then([](ModalRun& run) { run.window.CloseWindow(IDOK); });
    EXPECT_THROW(client.LoadScenario(0), FileError);
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(script.Texts()[0], std::string(".\\D0\\") + c.file + "の読込みに失敗しました(5)");
    EXPECT_EQ(script.Captions()[0], "警告！！");
    EXPECT_TRUE(TableBytes() == running) << "the tables are as they were";
    EXPECT_EQ(Game.playerHouse, 1);
    EXPECT_EQ(Game.flowGame, 1);
    EXPECT_EQ(ReadAll(folder.Path() + "/KANIME.BIN"), log) << "the history was not replaced";
    EXPECT_EQ(ReadAll(slotFolder + c.file), slot) << "the slot was not touched";
  }
}

// Every id a folder holds names a record or is its none value.
TEST_F(LoadAndSave, RecordsThatNameNothingAreRefusedAndLeaveEverythingAsItWas) {
  ExpectEachRefused(
      Client(), folder,
      {
          {"a head general past the table", [] { Houses[5].headGeneral = 1500; }, "DAIMYO.BIN"},
          {"an heir past the table", [] { Houses[2].heirs[3] = 1024; }, "DAIMYO.BIN"},
          {"a listed corps past the table", [] { Houses[2].corpsList[9] = 576; }, "DAIMYO.BIN"},
          {"a related house past the table", [] { Houses[1].relatedHouses[2] = 61; }, "DAIMYO.BIN"},
          {"no overlord at all", [] { Houses[1].overlord = NoHouse; }, "DAIMYO.BIN"},
          {"a corps member past the table", [] { Corps[64].members[1] = 1024; }, "GUNDAN.BIN"},
          {"a corps castle past the table", [] { Corps[65].castle = 431; }, "GUNDAN.BIN"},
          {"a lender past the houses", [] { Corps[65].lenderHouse = 61; }, "GUNDAN.BIN"},
          {"a castle owner past the houses", [] { Castles[2].ownerHouse = 61; }, "SIROB.BIN"},
          {"a garrison slot past the corps", [] { Castles[7].garrison[2] = 0xFFFE; }, "SIROB.BIN"},
          {"an attacker slot past the corps", [] { Castles[7].attackers[0] = 600; }, "SIROB.BIN"},
          {"a link to castle 450", [] { Castles[3].links[4] = MakeLinkWord(450, 3, false); }, "SIROB.BIN"},
          {"a province range past the castles", [] { Provinces[67].lastCastle = 431; }, "KUNI.BIN"},
          {"a reversed province range", [] { Provinces[4].firstCastle = 30; }, "KUNI.BIN"},
          {"overlapping province ranges", [] { Provinces[3].firstCastle = 17; }, "KUNI.BIN"},
          {"a neighbour past the provinces", [] { Provinces[3].neighbours[0] = 68; }, "KUNI.BIN"},
          {"a general's corps past the table", [] { Generals[300].corps = 576; }, "BUSYO.BIN"},
          {"a rename of general 1024", [] { Renames.generals[0].general = 1024; }, "RBNAM.BIN"},
          {"a rebuild of castle 431", [] { Renames.castles[0].castle = 431; }, "RSNAM.BIN"},
          {"an event general past the table", [] { Game.eventIds[1] = 2000; }, "SYSDAT.BIN"},
          {"an event house past the houses", [] { Game.eventHouse = 70; }, "SYSDAT.BIN"},
          {"a turn order past the houses", [] { Game.houseOrder[60] = NoHouse; }, "SYSDAT.BIN"},
          {"an independents' corps past the table", [] { Game.indepCorps[3] = 4000; }, "SYSDAT.BIN"},
          {"an independents' list naming a house's corps", [] { Game.indepCorps[205] = 65; }, "SYSDAT.BIN"},
          {"an independents' corps listed twice", [] { Game.indepCorps[3] = Game.indepCorps[200] = 330; },
           "SYSDAT.BIN"},
          {"the player's house destroyed", [] { Houses[1].headGeneral = NoGeneral; }, "SYSDAT.BIN"},
          {"the player's head out of service", [] { Generals[10].corps = NoCorps; }, "SYSDAT.BIN"},
          {"random bytes over the provinces and the castles",
           [] {
             uint32_t noise = 12345;
             for (TableFile table : {WorldTableFiles[0], WorldTableFiles[1]})
               for (std::size_t i = 0; i < table.bytes; ++i)
                 static_cast<uint8_t*>(table.data)[i] =
                     static_cast<uint8_t>((noise = noise * 1103515245 + 12345) >> 16);
           },
           "KUNI.BIN"},
      });
}

// Ids that each name a record, but records that contradict each other: the file of the first record
// the world check finds at fault is refused. House 1 (the player) holds corps 64 in castle 2 with
// generals 10 and 11; house 2 holds corps 65 in castle 6 with general 20.
TEST_F(LoadAndSave, RecordsThatContradictEachOtherAreRefusedAndLeaveEverythingAsItWas) {
  ExpectEachRefused(
      Client(), folder,
      {
          {"a house's list naming another house's corps", [] { Houses[1].corpsList[1] = 65; }, "DAIMYO.BIN"},
          {"a corps listed twice", [] { Houses[1].corpsList[1] = 64; }, "GUNDAN.BIN"},
          {"a castle's owner changed under its corps", [] { Castles[6].ownerHouse = 1; }, "DAIMYO.BIN"},
          {"a corps' castle cleared while its garrison lists it", [] { Corps[65].castle = NoCastle; }, "GUNDAN.BIN"},
          {"a corps gone from its garrison", [] { Castles[6].garrison[0] = NoCorps; }, "GUNDAN.BIN"},
          {"a garrison naming a corps that stands elsewhere", [] { Castles[3].garrison[0] = 65; }, "GUNDAN.BIN"},
          {"a garrison naming a corps not in use", [] { Castles[3].garrison[0] = 0x1FF; }, "SIROB.BIN"},
          {"a corps led by a general of another corps", [] { Corps[65].members[0] = 11; }, "GUNDAN.BIN"},
          {"a general twice in his corps", [] { Corps[64].members[2] = 11; }, "GUNDAN.BIN"},
          {"a general's corps link cleared", [] { Generals[11].corps = NoCorps; }, "GUNDAN.BIN"},
          {"an attacker slot filled at rest", [] { Castles[3].attackers[0] = 65; }, "SIROB.BIN"},
      });
}

// Soldiers, guns, levels, provisions and attitudes past their bounds, and a corps' members out of
// order, mislead no rule into a wrong record: such a slot loads.
TEST_F(LoadAndSave, ValuesPastTheirBoundsStillLoad) {
  Generals[11].guns = 300;
  Castles[2].levelMax = 10;
  Castles[2].level = 0;
  Castles[3].provisions = 150;
  Houses[1].attitude[2] = 0;
  Houses[2].attitude[1] = 150;
  std::swap(Corps[64].members[0], Corps[64].members[1]);  // the head no longer leads his corps
  const std::vector<uint8_t> tables = TableBytes();
  ASSERT_TRUE(Client().WriteSlot(0));
  EXPECT_NO_THROW(Client().LoadScenario(0));
  EXPECT_EQ(TableBytes(), tables);
}

// A load focuses the player's home province and holds its own block of the province map file, as a
// new game does, whatever block was read before.
TEST_F(LoadAndSave, TheHomeProvincesMapBlockIsReadWithTheLoad) {
  std::vector<ProvinceMapRecord> blocks(ProvinceCount);
  for (std::size_t p = 0; p < ProvinceCount; ++p)
    for (CastleMarker& marker : blocks[p].markers)
      marker = {Provinces[p].firstCastle, static_cast<uint8_t>(p), static_cast<uint8_t>(p)};
  folder.Write("SENZYUTU.BIN", std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(blocks.data()),
                                                    reinterpret_cast<const uint8_t*>(blocks.data() + ProvinceCount)));
  Game.playerHouse = 2;  // its head stands in castle 6, in province 1
  ASSERT_TRUE(Client().WriteSlot(0));
  ProvinceMap = blocks[0];
  Client().LoadScenario(0);
  EXPECT_EQ(Game.curProvince, 1);
  EXPECT_EQ(std::memcmp(&ProvinceMap, &blocks[1], sizeof ProvinceMap), 0);
}

}  // namespace

namespace {

// Continuing a saved game from the start dialog, as the player does.
class ContinueASavedGame : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    BuildTinyWorld(1565, 1);
    Game.playerHouse = 2;  // its head stands in castle 6, in province 1
    Game.phase = 2;
    WriteSavedFolder(folder, "D2");
    Game = GameState{};
    ProvinceMap = ProvinceMapRecord{};
  }
};

TEST_F(ContinueASavedGame, ASlotWhoseHeaderCannotBeReadIsShownUnusableAndAnotherLoads) {
  folder.Write("D1/SYSTEM.BIN", {0xFF, 0xFF, 0});
  folder.Remove("D3/SYSTEM.BIN");
  std::vector<std::string> rows;
  std::vector<bool> enabled;
  modals.Press(DialogStart, 102).Then([&](ModalRun& run) {
    auto& dialog = static_cast<TDialog&>(run.window);
    for (int id = 101; id <= 105; ++id) {
      rows.push_back(dialog.ControlText(id));
      enabled.push_back(dialog.IsControlEnabled(id));
    }
    dialog.PressButton(103);
  });
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(rows[1], "----年 -- ---- このスロットは読み込めません");
  EXPECT_EQ(rows[3], rows[1]);
  EXPECT_EQ(rows[0], "----年 -- ---- --------家 -------- ----万石");
  EXPECT_EQ(Game.playerHouse, 2) << "the good slot loaded";
}

// Through the start and slot dialogs, a slot whose records contradict each other (an attacker
// before a castle at rest) shows the read box naming its file, then the game's error box, and the
// program ends the way of any read that fails, with nothing of the slot taken into the tables.
TEST_F(ContinueASavedGame, ASlotWhoseRecordsContradictEachOtherShowsTheReadBoxAndLoadsNothing) {
  BuildTinyWorld(1565, 1);
  Game.playerHouse = 2;
  Castles[3].attackers[0] = 65;
  WriteSavedFolder(folder, "D2");
  BuildTinyWorld(1570, 2);
  const std::vector<uint8_t> tables = TableBytes();
  modals.Press(DialogStart, 102).Press(DialogSlots, 103).Answer("警告！！", IDOK).Answer("エラー", IDOK);
  ASSERT_TRUE(RunUntil([&] { return app->MainWindowClosed(); }));
  ASSERT_EQ(modals.Texts().size(), 4u);
  EXPECT_EQ(modals.Texts()[2], ".\\D2\\SIROB.BINの読込みに失敗しました(5)");
  EXPECT_EQ(modals.Texts()[3], "ゲーム中に問題が発生しました。終了します");
  EXPECT_TRUE(TableBytes() == tables) << "the tables are as they were";
  EXPECT_EQ(Game.playerHouse, NoHouse);
  EXPECT_EQ(Game.year, 1570);
  EXPECT_EQ(Game.flowGame, 0);
}

TEST_F(ContinueASavedGame, TheProvinceMapHoldsTheHomeProvincesCastles) {
  std::vector<ProvinceMapRecord> blocks(ProvinceCount);
  for (std::size_t p = 0; p < ProvinceCount; ++p)
    for (CastleMarker& marker : blocks[p].markers) marker = {static_cast<uint16_t>(6 * p), 1, 1};
  folder.Write("SENZYUTU.BIN", std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(blocks.data()),
                                                    reinterpret_cast<const uint8_t*>(blocks.data() + ProvinceCount)));
  modals.Press(DialogStart, 102).Press(DialogSlots, 103);
  ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  EXPECT_EQ(Game.curProvince, 1);
  EXPECT_EQ(ProvinceMap.markers[0].castle, 6) << "the markers of the home province, not of province 0";
}

}  // namespace
