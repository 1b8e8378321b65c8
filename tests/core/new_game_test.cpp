// Starting a game: the slot and scenario dialogs, the house picked on the map, the difficulty; and
// saving or ending a scenario from the menu.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/gx_window.h"
#include "core/main_steps.h"
#include "gfx/gx_bitmap.h"
#include "gfx/main_dib.h"
#include "model/game_files.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/file_conditions.h"
#include "support/game_app.h"
#include "support/province_click.h"
#include "support/tiny_world.h"

namespace {

// Clicks the map at a given moment, as the player would.
class MapClick : public TWindow {
 public:
  MapClick(TGxWindow& map, unsigned atMs) : TWindow(nullptr), map_(map) { SetTimer(3, atMs); }
  void EvTimer(unsigned) override {
    KillTimer(3);
    map_.EvLButtonUp(0, PointOfProvince(map_, 0));
  }
  // A point of the map that lies on the province's land.
  static TPoint PointOfProvince(const TGxWindow& map, int province) {
    for (int y = 0; y < TGxWindow::MapHeight; y += 2)
      for (int x = 0; x < TGxWindow::MapWidth; x += 2)
        if (map.ProvinceAt({x, y}) == province) return {x, y};
    ADD_FAILURE() << "province " << province << " has no land on the map";
    return {};
  }

 private:
  TGxWindow& map_;
};

class NewGame : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
  }
  TGxWindow& Map() { return *Client().MapWindow(); }
  // House 1's game on the screen, the script standing at the military phase.
  void PlayGameInProgress() {
    BuildTinyWorld(1565, 1);
    Game.playerHouse = 1;
    Game.phase = 2;
    Frame().Show(true);
    Client().Sequencer().JumpTo(MainStep::Military);
    Client().Sequencer().Next();
  }
  // What a dialog showed when it opened: caption, then each button's text and enabled state.
  struct Shown {
    std::vector<std::string> texts;
    std::vector<bool> enabled;
  };
  std::function<void(ModalRun&)> Record(Shown& shown, std::vector<int> ids, int press) {
    return [&shown, ids, press](ModalRun& run) {
      auto& dialog = static_cast<TDialog&>(run.window);
      for (int id : ids) {
        shown.texts.push_back(dialog.ControlText(id));
        shown.enabled.push_back(dialog.IsControlEnabled(id) && dialog.IsControlVisible(id));
      }
      dialog.PressButton(press);
    };
  }
};

TEST_F(NewGame, LoadModeOffersOnlySlotsThatHoldAGame) {
  BuildTinyWorld(1565, 1);
  Game.playerHouse = 1;
  Game.phase = 2;
  WriteSavedFolder(folder, "D2");
  Shown shown;
  modals.Then(Record(shown, {101, 102, 103, 104, 105, 1000, 1001}, 103));
  EXPECT_EQ(Client().NewOrLoadGame(1), 0);
  EXPECT_EQ(shown.texts[0], "----年 -- ---- --------家 -------- ----万石");
  EXPECT_EQ(shown.enabled, (std::vector<bool>{false, false, true, false, false, false, true}));
  EXPECT_EQ(Game.playerHouse, 1) << "slot 3 was loaded";
  EXPECT_TRUE(Frame().IsWindowVisible()) << "the main frame shows once a game is chosen";
}

TEST_F(NewGame, SaveModeOffersEverySlotAndAsksBeforeWriting) {
  BuildTinyWorld(1565, 1);
  Game.playerHouse = 1;
  Game.phase = 2;
  Shown shown;
  const auto record = Record(shown, {101, 102, 103, 104, 105, 1000, 1001}, 101);
  modals
      .Then([&](ModalRun& run) {
        record(run);  // slot 1, whose question is cancelled: the list stays
        static_cast<TDialog&>(run.window).PressButton(102);
      })
      .Answer("データのセーブ", IDCANCEL)
      .Answer("データのセーブ", IDOK);
  EXPECT_EQ(Client().SaveGame(), 0);
  EXPECT_EQ(shown.enabled, (std::vector<bool>{true, true, true, true, true, true, false}));
  // Cancelling slot 1's question went back to the list, where slot 2 was taken.
  EXPECT_EQ(modals.Texts()[1], "スロット１にセーブしてもよろしいですか？");
  EXPECT_EQ(modals.Texts()[2], "スロット２にセーブしてもよろしいですか？");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/D0/SYSDAT.BIN"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/D1/SYSDAT.BIN"));
}

TEST_F(NewGame, ASlotWhoseHeaderIsCutShortStillTakesASave) {
  BuildTinyWorld(1565, 1);
  Game.playerHouse = 1;
  Game.phase = 2;
  folder.Write("D2/SYSTEM.BIN", {1, 2, 3});
  Shown shown;
  modals.Then(Record(shown, {101, 102, 103, 104, 105}, 103)).Answer("データのセーブ", IDOK);
  EXPECT_EQ(Client().SaveGame(), 0);
  EXPECT_EQ(shown.enabled, std::vector<bool>(5, true));
  EXPECT_NE(shown.texts[2].find("このスロットは読み込めません"), std::string::npos) << shown.texts[2];
  EXPECT_EQ(std::filesystem::file_size(folder.Path() + "/D2/SYSTEM.BIN"), sizeof(SlotHeader));
}

TEST_F(NewGame, ScenarioDialogShowsDatesAndTitles) {
  Shown shown;
  modals.Then(Record(shown, {101, 102, 103}, IDCANCEL));
  EXPECT_EQ(Client().NewOrLoadGame(0), 1) << "cancelled";
  EXPECT_EQ(shown.texts, (std::vector<std::string>{"1560年 春  シナリオ名 [ 桶狭間の戦い ]",
                                                   "1570年 春  シナリオ名 [   信長包囲網 ]",
                                                   "1582年 冬  シナリオ名 [   本能寺の変 ]"}));
  EXPECT_EQ(shown.enabled, (std::vector<bool>{true, true, true}));
}

// A fresh scenario: the player clicks a province, picks one of its houses, confirms, then chooses
// the difficulty; the house's corps move to records 0 upward.
TEST_F(NewGame, TheHouseIsPickedOnTheMap) {
  TGxWindow& map = Map();
  MapClick click(map, 500);
  Shown houses;
  modals.Press(DialogScenario, 101)
      .Then(Record(houses, {101, 102, 103}, 101))
      .Then([](ModalRun& run) {
        EXPECT_EQ(static_cast<TDialog&>(run.window).ControlText(1000), "  織田  家で始めます");
        static_cast<TDialog&>(run.window).PressButton(IDOK);
      })
      .Press(DialogDifficulty, 102);
  EXPECT_EQ(Client().NewOrLoadGame(0), 0);
  EXPECT_TRUE(modals.AllUsed());
  EXPECT_EQ(houses.texts[0], "  織田  家   信長   3万3千石 戦国大名");
  EXPECT_EQ(houses.texts[1], "  武田  家   信玄   3万2千石 小大名  ");
  EXPECT_EQ(houses.enabled, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Game.playerHouse, 1);
  EXPECT_EQ(Game.difficulty, 1);
  EXPECT_EQ(Game.actingHouse, 1);
  EXPECT_EQ(Game.curProvince, 0);
  // Corps 64 became record 0, and everything that named it follows.
  EXPECT_EQ(Houses[1].corpsList[0], 0);
  EXPECT_EQ(Corps[0].members[0], 10);
  EXPECT_EQ(Generals[10].corps, 0);
  EXPECT_EQ(Generals[11].corps, 0);
  EXPECT_EQ(Castles[2].garrison[0], 0);
  EXPECT_EQ(Corps[64].members[0], NoGeneral);
  EXPECT_EQ(Game.houseOrder[60], 60);
  EXPECT_EQ(Game.indepCorps[255], 575);
  EXPECT_EQ(Ui.inputEnabled, 1);
}

// Cancelling the house choice, or the confirmation (中止), goes back to clicking the map.
TEST_F(NewGame, DeclinedHouseGoesBackToPickingOnTheMap) {
  TGxWindow& map = Map();
  MapClick first(map, 500), second(map, 900), third(map, 1300);
  modals.Press(DialogScenario, 101)
      .Press(DialogHouseChoice, IDCANCEL)
      .Press(DialogHouseChoice, 102)
      .Press(DialogConfirm, IDCANCEL)
      .Press(DialogHouseChoice, 102)
      .Press(DialogConfirm, IDOK)
      .Press(DialogDifficulty, 101);
  EXPECT_EQ(Client().NewOrLoadGame(0), 0);
  EXPECT_TRUE(modals.AllUsed());
  EXPECT_EQ(Game.playerHouse, 2);
  EXPECT_EQ(Game.difficulty, 0);
}

TEST_F(NewGame, DifficultyEscapeIsTheHardest) {
  modals.Then([](ModalRun& run) { static_cast<TDialog&>(run.window).EvCommand(IDCANCEL); });
  Client().AskDifficulty();
  EXPECT_EQ(Game.difficulty, 2);
}

TEST_F(NewGame, OnlyTheFirstThreeHousesOfAProvinceAreOffered) {
  BuildTinyWorld();
  for (uint16_t c = 0; c < 6; ++c) {
    Castles[c].ownerHouse = static_cast<uint8_t>(10 + c);  // six houses, one castle each
    Houses[10 + c].headGeneral = 10;
  }
  Shown shown;
  modals.Then(Record(shown, {101, 102, 103}, 103));
  EXPECT_EQ(Client().SelectHouseInProvince(0), 12);
  EXPECT_EQ(shown.enabled, (std::vector<bool>{true, true, true}));
}

TEST_F(NewGame, EndOfScenarioAsksToSave) {
  struct Case {
    int answer;
    bool saveDialogPressed;
    bool ended;
  };
  for (const Case& c :
       {Case{IDCANCEL, false, false}, Case{IDNO, false, true}, Case{IDYES, true, true}, Case{IDYES, false, false}}) {
    std::filesystem::remove_all(folder.Path() + "/D0");
    WriteEmptySlot(folder, "D0");
    PlayGameInProgress();
    ModalScript script;
    script.Answer("保存確認", c.answer);
    if (c.answer == IDYES)
      script.Press(DialogSlots, c.saveDialogPressed ? 101 : IDCANCEL).Answer("データのセーブ", IDOK);
    Frame().DispatchCommand(CmEndScenario);
    EXPECT_EQ(script.Texts()[0], "シナリオを保存しますか？");
    EXPECT_EQ(!Frame().IsWindowVisible(), c.ended) << c.answer;
    EXPECT_EQ(Client().Sequencer().MaskedCode(WholeCodeMask) == NoStep, c.ended) << "reset to the title";
    EXPECT_EQ(std::filesystem::exists(folder.Path() + "/D0/SYSDAT.BIN"), c.saveDialogPressed);
  }
}

// A save that fails at the end of a scenario ends nothing: the player reads which file failed, and
// the game goes on in the player's turn with the slot as it was.
TEST_F(NewGame, AFailedSaveAtTheEndOfAScenarioEndsNothing) {
  PlayGameInProgress();
  std::vector<std::string> warnings;
  modals.Answer("保存確認", IDYES).Press(DialogSlots, 101).Answer("データのセーブ", IDOK).Always([&](ModalRun& run) {
    warnings.push_back(run.caption + ": " + run.text);
    run.window.CloseWindow(IDOK);
  });
  {
    FileSizeLimit fullDisk(16 * 1024);
    Frame().DispatchCommand(CmEndScenario);
  }
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings[0], "警告！！: .\\D0.NEW\\BUSYO.BINの書込みに失敗しました(1)");
  EXPECT_TRUE(Frame().IsWindowVisible()) << "the game goes on";
  EXPECT_EQ(Client().Sequencer().MaskedCode(WholeCodeMask), MainStep::Military) << "not sent back to the title";
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/D0/SYSDAT.BIN")) << "slot 1 is still empty";
}

}  // namespace

namespace {

// The first scenario as the data builder wrote it, on the real map: the player clicks Owari, takes
// the first house offered, confirms and chooses the difficulty; the map's frame shows the house's rank.
class NewGameOnTheGeneratedMap : public GameAppTest {
 protected:
  void SetUp() override {
    folder.CopyGeneratedScenarios();
    Build();
  }
};

TEST_F(NewGameOnTheGeneratedMap, TheHousePickedOnTheMapFramesTheMapInItsRank) {
  TGxWindow& map = *Client().MapWindow();
  ProvinceClick click(map, 16, 500);
  modals.Press(DialogScenario, 101)
      .Press(DialogHouseChoice, 101)
      .Press(DialogConfirm, IDOK)
      .Press(DialogDifficulty, 101);
  EXPECT_EQ(Client().NewOrLoadGame(0), 0);
  EXPECT_TRUE(modals.AllUsed());
  ASSERT_LT(Game.playerHouse, HouseCount);
  EXPECT_EQ(Game.curProvince, 16);
  bool holdsOwari = false;
  for (int c = Provinces[16].firstCastle; c <= Provinces[16].lastCastle; ++c)
    holdsOwari = holdsOwari || Castles[c].ownerHouse == Game.playerHouse;
  EXPECT_TRUE(holdsOwari) << "the house picked holds a castle of the clicked province";
  EXPECT_EQ(Game.frameRank, Houses[Game.playerHouse].rank);
  // The 8-pixel frame is tiled with the rank's pattern.
  GxBitMap expected(640, 288);
  expected.TileCells(0, 0, 80, 72, Game.frameRank);
  const MainDib& surface = map.Surface();
  for (int y = 0; y < 288; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < 8 || y < 8 || x >= 632 || y >= 280) {
        ASSERT_EQ(surface.Row(y)[x], expected.Row(y)[x]) << x << ", " << y;
      }
}

}  // namespace
