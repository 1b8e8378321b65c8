// Replacing a folder whole: the staged copy, the swap in one step, clearing what stands in the way
// without following links, and mending what a replacement cut short left.

#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_conditions.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Slot = ".\\D0\\";
constexpr fs::perms ReadAndSearch = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

// A throw-away current directory; the game paths resolve against it.
class FolderReplacement : public ::testing::Test {
 protected:
  FolderReplacement() : previous_(fs::current_path()) {
    char pattern[] = "/tmp/torvane-files-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::current_path(root_);
  }
  ~FolderReplacement() override {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(root_, ignored))
      if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }
  static void Put(const std::string& file, const std::string& text) {
    if (fs::path(file).has_parent_path()) fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file) << text;
  }
  static std::string Text(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Writes a new copy of the slot, holding one file, the way a save does.
  static bool Save(const std::string& text) {
    if (!PrepareStagedFolder(Slot)) return false;
    Put("D0.NEW/GAME.BIN", text);
    return SyncGameFolder(StagedFolder(Slot)) && ReplaceGameFolder(Slot);
  }
  // A folder whose contents an ordinary user cannot remove.
  static void PutLocked(const std::string& folder) {
    Put(folder + "/LOCKED/FILE.BIN", "x");
    fs::permissions(folder + "/LOCKED", ReadAndSearch);
  }

  fs::path previous_;
  std::string root_;
};

TEST_F(FolderReplacement, TheStagedFolderTakesThePlaceOfTheOldOneOrOfNone) {
  for (const bool hadSlot : {true, false}) {
    fs::remove_all("D0");
    if (hadSlot) Put("D0/OLD.BIN", "old");
    ASSERT_TRUE(Save("new")) << hadSlot;
    EXPECT_EQ(Text("D0/GAME.BIN"), "new");
    EXPECT_FALSE(fs::exists("D0/OLD.BIN")) << "the old copy is not mixed into the new one";
    EXPECT_FALSE(fs::exists(fs::symlink_status("D0.NEW")));
    EXPECT_FALSE(fs::exists(fs::symlink_status("D0.old")));
  }
}

// Whatever a save left at the staged path is cleared, and a link is removed, never followed.
TEST_F(FolderReplacement, WhateverStandsAtTheStagedPathIsClearedWithoutFollowingLinks) {
  struct Case {
    const char* what;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"a link to another slot", [] { fs::create_directory_symlink("D1", "D0.NEW"); }},
      {"a plain file", [] { Put("D0.NEW", "stale"); }},
      {"a folder holding a link to another slot",
       [] {
         fs::create_directory("D0.NEW");
         fs::create_directory_symlink("../D1", "D0.NEW/LINK");
       }},
      {"a link to nowhere", [] { fs::create_symlink("NOWHERE", "D0.NEW"); }},
  };
  for (const Case& c : cases) {
    fs::remove_all("D0");
    fs::remove_all("D1");
    Put("D0/OLD.BIN", "old");
    Put("D1/GAME.BIN", "slot 2");
    c.leave();
    ASSERT_TRUE(Save("new")) << c.what;
    EXPECT_EQ(Text("D0/GAME.BIN"), "new") << c.what;
    EXPECT_EQ(Text("D1/GAME.BIN"), "slot 2") << c.what << ": the other slot is untouched";
    EXPECT_FALSE(fs::exists(fs::symlink_status("D0.NEW"))) << c.what;
  }
}

// An old copy that will not go away (a folder the player may not empty) stays beside the slot, and
// every later save still replaces the slot: one left from before, or the slot's own old copy.
TEST_F(FolderReplacement, AnOldCopyThatCannotBeRemovedNeverBlocksALaterSave) {
  fs::permissions(root_, fs::perms::all);
  for (const char* locked : {"D0.old", "D0"}) {
    for (const char* folder : {"D0", "D0.NEW", "D0.old"}) fs::remove_all(folder);
    PutLocked(locked);
    OrdinaryUser user;
    if (!user.Holds()) GTEST_SKIP() << "root could not take an ordinary user's rights";
    Put("D0/GAME.BIN", "old");
    for (const char* game : {"first", "second", "third"}) {
      ASSERT_TRUE(Save(game)) << locked << ", " << game;
      EXPECT_EQ(Text("D0/GAME.BIN"), game);
      EXPECT_FALSE(fs::exists("D0/LOCKED"));
    }
    EXPECT_TRUE(fs::exists("D0.old/LOCKED/FILE.BIN")) << locked << ": the saves went around the leftover";
  }
}

TEST_F(FolderReplacement, NothingIsStagedInAFolderThatCannotBeWritten) {
  Put("D0/GAME.BIN", "old");
  fs::permissions(root_, ReadAndSearch);
  OrdinaryUser user;
  if (!user.Holds()) GTEST_SKIP() << "root could not take an ordinary user's rights";
  EXPECT_FALSE(PrepareStagedFolder(Slot));
  EXPECT_EQ(Text("D0/GAME.BIN"), "old");
}

// What a replacement cut short can leave, and what is put back: the staged copy when it is whole
// (the newer game), else the retired one; never a link, never a copy that is not whole.
TEST_F(FolderReplacement, AMissingFolderIsPutBackFromAWholeCopyBesideIt) {
  struct Case {
    const char* what;
    std::function<void()> leave;
    const char* restored;  // the GAME.BIN text of the folder afterwards, nullptr: none stands
  };
  const auto whole = [](const std::string& folder, const char* text) {
    Put(folder + "/GAME.BIN", text);
    Put(folder + "/WHOLE", "");
  };
  const Case cases[] = {
      {"both copies whole",
       [&] {
         whole("D0.NEW", "new");
         whole("D0.old", "old");
       },
       "new"},
      {"the staged copy cut short",
       [&] {
         Put("D0.NEW/GAME.BIN", "part");
         whole("D0.old", "old");
       },
       "old"},
      {"only the staged copy", [&] { whole("D0.NEW", "new"); }, "new"},
      {"only a staged copy cut short", [&] { Put("D0.NEW/GAME.BIN", "part"); }, nullptr},
      {"a link to a whole slot",
       [&] {
         whole("D1", "slot 2");
         fs::create_directory_symlink("D1", "D0.NEW");
       },
       nullptr},
      {"nothing at all", [] {}, nullptr},
  };
  const auto isWhole = [](const std::string& folder) { return fs::exists(HostPath(folder) + "WHOLE"); };
  for (const Case& c : cases) {
    for (const char* folder : {"D0", "D0.NEW", "D0.old", "D1"}) fs::remove_all(folder);
    c.leave();
    EXPECT_EQ(RepairGameFolder(Slot, isWhole), c.restored != nullptr) << c.what;
    if (!c.restored) {
      EXPECT_FALSE(fs::exists(fs::symlink_status("D0"))) << c.what;
      EXPECT_TRUE(!fs::exists("D1") || Text("D1/GAME.BIN") == "slot 2") << c.what << ": a linked slot stays put";
    } else {
      EXPECT_EQ(Text("D0/GAME.BIN"), c.restored) << c.what;
      EXPECT_FALSE(fs::exists(fs::symlink_status("D0.NEW"))) << c.what << ": leftovers are cleared";
      EXPECT_FALSE(fs::exists(fs::symlink_status("D0.old"))) << c.what;
    }
  }
}

TEST_F(FolderReplacement, LeftoversBesideAStandingFolderAreClearedAndTheFolderKept) {
  Put("D0/GAME.BIN", "saved");
  Put("D0.NEW/GAME.BIN", "part");
  Put("D0.old/GAME.BIN", "older");
  EXPECT_TRUE(RepairGameFolder(Slot, [](const std::string&) { return true; }));
  EXPECT_EQ(Text("D0/GAME.BIN"), "saved");
  EXPECT_FALSE(fs::exists("D0.NEW"));
  EXPECT_FALSE(fs::exists("D0.old"));
}

}  // namespace
