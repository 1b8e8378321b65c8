// The corps command lists: a corps pick of 武将引抜 or 隣国工作 parks the corps list and opens the
// target list in its place; 閉じる brings the corps list back as it stood; a confirmed target closes
// both and ends the command; the parked list and a list in a confirmation take nothing; 朝廷使者
// carries the command out from its corps list.

#include "windows/two_level_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "support/list_world.h"
#include "ui/confirm.h"
#include "windows/province_map_palette.h"

namespace {

constexpr uint16_t Maeda = 66;  // the corps of 前田利家 in 那古野, free to act
constexpr uint16_t Yamagata = 21;

using list_world::Is;

// The entry of a row id in the list shown now, -1 when absent.
int EntryOf(uint16_t id) {
  for (int i = 0; i < static_cast<int>(ListRowCount); ++i)
    if (Game.listRows[i].id == id) return i;
  return -1;
}

bool AnyRowPicked() {
  for (const ListRow& row : Game.listRows)
    if (row.id != 0xFFFF && (row.state & 0x80)) return true;
  return false;
}

class TwoLevelLists : public list_world::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    PrepareWorld();
  }
  void PrepareWorld() {
    list_world::BuildListWorld();
    HouseRecord& h = Houses[1];
    h.rank = 2;
    h.cp = 10;
    h.money = 1000;
    h.prestige = 10;
    Generals[14].intellect = 100;
  }
  void TearDown() override {
    // Whatever a test left open goes as the game's windows would.
    if (Client().parkedListPalette) delete Client().parkedListPalette;
    ListTest::TearDown();
  }
  void Start(uint8_t command) {
    Ui.commandBusy = 1;
    Client().DoCommand(command);
  }
  // A release on the line of an entry, as a click on the list.
  static void ClickEntry(ListClient& list, int entry) {
    list.EvLButtonUp(0, TPoint(100, 30 + 20 * (entry - Game.listTop)));
  }
  ListPalette* Parked() const { return Client().parkedListPalette; }
  SenClient& Map() const { return Client().senPalette->Client(); }
  // 武将引抜 with 前田利家's corps picked: the generals' list in the corps list's place.
  ListPalette& OpenGenerals() {
    Start(40);
    ClickEntry(List(), EntryOf(Maeda));
    return *Client().listPalette;
  }
};

TEST_F(TwoLevelLists, ACorpsPickParksTheCorpsListAndOpensTheTargetsInItsPlace) {
  Start(40);
  ListPalette* corpsList = Client().listPalette;
  ASSERT_NE(corpsList, nullptr);
  EXPECT_EQ(corpsList->Title(), "軍団一覧(武将引抜)");
  EXPECT_TRUE(Is<Com40ListClient>(List()));
  EXPECT_STREQ(Game.cmdTitle, "［政略：武将引抜］");
  const TRect place = corpsList->GetWindowRect();

  ClickEntry(List(), EntryOf(Maeda));
  ListPalette* generals = Client().listPalette;
  ASSERT_NE(generals, corpsList);
  EXPECT_EQ(Parked(), corpsList);
  EXPECT_EQ(generals->Title(), "武将一覧(武将引抜)");
  EXPECT_TRUE(Is<Com40bListClient>(List()));
  EXPECT_EQ(static_cast<TargetListClient&>(List()).Corps(), Maeda);
  EXPECT_EQ(generals->GetWindowRect(), place) << "the second list stands where the first stood";
  EXPECT_EQ(corpsList->GetWindowRect(), TRect(place.TopLeft(), TSize(0, 0))) << "the first is out of sight";
  EXPECT_EQ(ParkedListRect, place);
  EXPECT_EQ(Ui.openFlags[OpenFlag::SubList], 1);
  EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  EXPECT_EQ(Map().markMode, MarkMode::ListGenerals);
  EXPECT_STREQ(List().finishCaption, "閉じる");
  EXPECT_STREQ(List().leftFooter, " ＣＰ    3");
  EXPECT_NE(EntryOf(Yamagata), -1) << "the generals of the castles around the province";
}

TEST_F(TwoLevelLists, CloseBringsTheCorpsListBackWhereTheSecondStoodAtItsOwnSize) {
  Start(40);
  ListPalette* corpsList = Client().listPalette;
  const TRect place = corpsList->GetWindowRect();
  ClickEntry(List(), EntryOf(Maeda));
  // The player drags the second list elsewhere before closing it.
  const TPoint dragged(place.left + 40, place.top + 30);
  Client().listPalette->MoveWindow(TRect(dragged, place.Size()));
  Game.cpTotal = 99;
  List().finishButton->Click();
  OneLoopPass();

  EXPECT_EQ(Client().listPalette, corpsList);
  EXPECT_EQ(Parked(), nullptr);
  EXPECT_EQ(corpsList->GetWindowRect(), TRect(dragged, place.Size()));
  EXPECT_EQ(Ui.openFlags[OpenFlag::SubList], 0);
  EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  EXPECT_STREQ(List().leftFooter, " ＣＰ    3");
  EXPECT_FALSE(AnyRowPicked());
  EXPECT_EQ(Map().markMode, MarkMode::ListCorps);
  EXPECT_EQ(Ui.commandBusy, 1) << "the command goes on with another corps";
  EXPECT_EQ(Corps[Maeda].flags & CorpsFlag::Acted, 0);

  ClickEntry(List(), EntryOf(Maeda));
  EXPECT_EQ(Parked(), corpsList) << "another pick opens the targets again";
}

TEST_F(TwoLevelLists, TheProvinceListHasNoSecondPage) {
  Start(41);
  EXPECT_EQ(Client().listPalette->Title(), "軍団一覧(隣国工作)");
  ClickEntry(List(), EntryOf(Maeda));
  EXPECT_EQ(Client().listPalette->Title(), "国一覧(隣国工作)");
  EXPECT_TRUE(Is<Com41bListClient>(List()));
  EXPECT_FALSE(List().pageButton->IsWindowEnabled());
  EXPECT_EQ(Map().markMode, MarkMode::Inert);
  EXPECT_STREQ(List().leftFooter, " ＣＰ    2");
  EXPECT_STREQ(List().rightFooter, " 費用   90");
}

TEST_F(TwoLevelLists, TheParkedListAndAStartOverAnOpenListDoNothing) {
  ListPalette& generals = OpenGenerals();
  ListClient& parked = Parked()->Client();
  ClickEntry(parked, 0);
  parked.EvRButtonUp(0, TPoint(100, 30));
  EXPECT_EQ(Client().listPalette, &generals);
  EXPECT_EQ(Ui.openFlags[OpenFlag::SubList], 1);

  Start(40);
  EXPECT_EQ(Client().listPalette, &generals) << "no second corps list";
  Start(42);
  EXPECT_EQ(Client().listPalette, &generals);
  EXPECT_STREQ(Game.cmdTitle, "［政略：武将引抜］");
}

TEST_F(TwoLevelLists, ARefusedCorpsOpensNothing) {
  Start(40);
  ListPalette* corpsList = Client().listPalette;
  ClickEntry(List(), EntryOf(64));  // led by the head
  EXPECT_EQ(Client().listPalette, corpsList);
  EXPECT_EQ(Parked(), nullptr);
  EXPECT_EQ(Ui.openFlags[OpenFlag::SubList], 0);
}

TEST_F(TwoLevelLists, AConfirmedTargetClosesBothListsAndEndsTheCommandWhateverTheOutcome) {
  for (const uint8_t loyalty : {uint8_t{1}, uint8_t{200}}) {  // all but sure to succeed, sure to fail
    SCOPED_TRACE(int(loyalty));
    PrepareWorld();
    Generals[Yamagata].loyalty = loyalty;
    Houses[2].totalKoku = 100;
    Houses[1].totalKoku = 1;
    OpenGenerals();
    modals.Press(ConfirmDialogId, IDOK);
    ClickEntry(List(), EntryOf(Yamagata));
    OneLoopPass();
    OneLoopPass();
    EXPECT_EQ(Client().listPalette, nullptr);
    EXPECT_EQ(Parked(), nullptr);
    EXPECT_EQ(Ui.openFlags[OpenFlag::SubList], 0);
    EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 0);
    EXPECT_EQ(Ui.commandBusy, 0);
    EXPECT_EQ(Corps[Maeda].flags & CorpsFlag::Acted, CorpsFlag::Acted);
    EXPECT_EQ(Houses[1].cp, 7);
  }
}

TEST_F(TwoLevelLists, DecliningKeepsTheTargetListAndChangesNothing) {
  ListPalette& generals = OpenGenerals();
  const uint8_t loyalty = Generals[Yamagata].loyalty;
  modals.Press(ConfirmDialogId, IDCANCEL);
  ClickEntry(List(), EntryOf(Yamagata));
  OneLoopPass();
  EXPECT_EQ(Client().listPalette, &generals);
  EXPECT_FALSE(AnyRowPicked());
  EXPECT_EQ(Generals[Yamagata].loyalty, loyalty);
  EXPECT_EQ(Houses[1].cp, 10);
  EXPECT_EQ(Ui.commandBusy, 1);
}

TEST_F(TwoLevelLists, ARefusedTargetKeepsTheTargetList) {
  ListPalette& generals = OpenGenerals();
  ClickEntry(List(), EntryOf(22));  // lent by house 3
  OneLoopPass();
  EXPECT_EQ(Client().listPalette, &generals);
  EXPECT_EQ(modals.Captions().size(), 0u) << "nothing was asked";
}

// While the confirmation is open, the target list neither closes nor takes a pick, and the parked
// corps list takes nothing and does not close either.
TEST_F(TwoLevelLists, ListsInAConfirmationTakeNothing) {
  ListPalette& generals = OpenGenerals();
  ListPalette* corpsList = Parked();
  int asked = 0;
  modals.Always([&](ModalRun& run) {
    if (++asked > 1) return run.window.CloseWindow(IDCANCEL);
    ListClient& targets = generals.Client();
    targets.EvCommand(ListClient::FinishButtonId);
    generals.CloseWindow(0);
    ClickEntry(targets, EntryOf(Yamagata));
    ClickEntry(corpsList->Client(), 0);
    corpsList->CloseWindow(0);
    corpsList->Client().EvCommand(ListClient::FinishButtonId);
    EXPECT_TRUE(generals.IsCreated());
    EXPECT_TRUE(corpsList->IsCreated());
    EXPECT_EQ(asked, 1) << "no second question";
    run.window.CloseWindow(IDCANCEL);
  });
  ClickEntry(List(), EntryOf(Yamagata));
  OneLoopPass();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Client().listPalette, &generals);
  EXPECT_EQ(Parked(), corpsList);
  EXPECT_TRUE(corpsList->IsCreated());
}

// The game's windows going while the target list is open: the corps list takes its second list
// down first, so nothing is deleted twice and both flags clear.
TEST_F(TwoLevelLists, DeletingTheParkedListTakesTheSecondWithIt) {
  OpenGenerals();
  delete Parked();
  EXPECT_EQ(Client().listPalette, nullptr);
  EXPECT_EQ(Parked(), nullptr);
  EXPECT_EQ(Ui.openFlags[OpenFlag::SubList], 0);
  EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 0);
  EXPECT_EQ(Ui.commandBusy, 0);
}

TEST_F(TwoLevelLists, TheCourtEnvoyActsFromItsCorpsList) {
  Start(42);
  ListPalette* corpsList = Client().listPalette;
  EXPECT_EQ(corpsList->Title(), "軍団一覧(朝廷使者)");
  EXPECT_TRUE(Is<Com42ListClient>(List()));
  EXPECT_STREQ(List().leftFooter, " ＣＰ    1");
  EXPECT_STREQ(List().rightFooter, " 費用 1000");

  modals.Press(ConfirmDialogId, IDCANCEL);
  ClickEntry(List(), EntryOf(Maeda));
  OneLoopPass();
  EXPECT_EQ(Client().listPalette, corpsList) << "declined, the list stays";
  EXPECT_EQ(Houses[1].cp, 10);
  EXPECT_FALSE(AnyRowPicked());

  modals.Press(ConfirmDialogId, IDOK);
  ClickEntry(List(), EntryOf(Maeda));
  OneLoopPass();
  EXPECT_EQ(Client().listPalette, nullptr);
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_EQ(Houses[1].cp, 9);
  EXPECT_EQ(uint32_t{Houses[1].money}, 0u);
  EXPECT_EQ(Corps[Maeda].flags & CorpsFlag::Acted, CorpsFlag::Acted);
}

}  // namespace
