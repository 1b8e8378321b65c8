// The command lists: the factory opens each command's own palette and client beside the province
// map and refills an open one; the clients hand clicks to their rules in their modes; a command the
// factory or the starters do not know ends at once. The lists are the real ones, built from the
// world's generals and castles, and 兵の募集 also runs from the command palette's own button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/command_facts.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "support/world_snapshot.h"
#include "ui/confirm.h"
#include "windows/cmd_palette.h"
#include "windows/command_list_clients.h"
#include "support/grabbed_picture.h"
#include "support/list_world.h"
#include "windows/province_map_palette.h"

namespace {

// Tests the command list windows that commands open beside the province map, using the real list
// world. The fixture seeds house 1 and province 0 so that recruiting and buying guns count as
// already paid. Start marks a command busy, sets its id and runs it through DoCommand. Each test
// then drives the list client through clicks, held ticks or its buttons, and checks the open flag,
// the busy flag, the rows in Game.listRows and the world records afterward. A command with no list
// title or no starter must end at once, clearing the busy flag and the title.
constexpr int Niwa = 2;         // entry of general 12 in the general lists
constexpr int KiyosuEntry = 0;  // the entry of castle 2 清洲 in the castle lists

using list_world::Is;

class CommandListFactory : public list_world::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    HouseRecord& h = Houses[1];
    h.rank = 0;
    h.cp = 10;
    h.money = 500;
    ProvinceRecord& q = Provinces[0];
    q.recruits = 30;
    q.recruitDone = 1;  // paid: the starters go straight to their lists
    q.gunStock = 30;
    q.gunsBought = 1;
    Castles[2].levelMax = 12;
  }
  // Sets the busy flag and the command id before DoCommand, so a starter runs in the same state a
  // pressed palette button leaves, without opening the palette.
  void Start(uint8_t command) {
    Ui.commandBusy = 1;
    Game.commandId = command;
    Client().DoCommand(command);
  }
  // Both the open flag and the palette pointer must hold, so a list whose flag was cleared but
  // whose window lingers, or the reverse, counts as closed.
  bool ListOpen() const { return Ui.openFlags[OpenFlag::CommandList] && Client().listPalette; }
  SenClient& Map() const { return Client().senPalette->Client(); }
};

TEST_F(CommandListFactory, EachCommandOpensItsOwnPaletteAndClient) {
  struct Case {
    uint8_t command;
    const char* title;
    int32_t markMode;
    bool closeOnly;
    uint16_t firstId;
    bool (*isItsClient)(ListClient&);
  };
  // The four commands marked closeOnly (16 to 19) are exactly the ones expected without
  // auto-repeat, as the check on autoRepeat below asserts. A firstId of 10 is a general's id and 2
  // is a castle's id.
  const Case cases[] = {
      {12, "武将一覧(兵の募集)", MarkMode::ListGenerals, false, 10, Is<Com12ListClient>},
      {13, "武将一覧(鉄炮購入)", MarkMode::ListGenerals, false, 10, Is<Com13ListClient>},
      {16, "城一覧(軍団編成)", MarkMode::ListCastles, true, 2, Is<Com16ListClient>},
      {17, "武将一覧(俸禄加増)", MarkMode::ListGenerals, true, 10, Is<Com17ListClient>},
      {18, "武将一覧(武将追放)", MarkMode::ListGenerals, true, 10, Is<Com18ListClient>},
      {19, "武将一覧(武将隠居)", MarkMode::ListGenerals, true, 10, Is<Com19ListClient>},
      {24, "城一覧(城の普請)", MarkMode::ListCastles, false, 2, Is<Com24ListClient>},
      {25, "城一覧(兵糧増加)", MarkMode::ListCastles, false, 2, Is<Com25ListClient>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Ui.commandBusy = 1;
    Game.commandId = c.command;
    // OpenCommandList is called directly because the busy flag and command id were set by hand
    // above.
    Client().OpenCommandList();
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(Client().listPalette->Title(), c.title);
    EXPECT_TRUE(c.isItsClient(List()));
    EXPECT_EQ(List().closeOnly, c.closeOnly);
    EXPECT_EQ(List().autoRepeat, !c.closeOnly);
    EXPECT_EQ(Map().markMode, c.markMode);
    EXPECT_EQ(+Game.listRows[0].id, c.firstId) << "rows built from the world";
    EXPECT_NE(List().header[0], '\0') << "and drawn";
    List().CmFinish();
    // Closing is handled on the event loop, so one pass is needed before the list counts as closed
    // and the command as ended.
    OneLoopPass();
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Ui.commandBusy, 0) << "closing the list ends the command";
  }
}

TEST_F(CommandListFactory, ASecondOpenRefillsTheSameWindowInItsPlace) {
  Game.commandId = 16;
  Client().OpenCommandList();
  ListPalette* palette = Client().listPalette;
  const TRect moved(TPoint(200, 120), palette->GetWindowRect().Size());
  palette->MoveWindow(moved);
  Game.listRows[0].state = 0x80;     // a pick the refill forgets
  Castles[2].garrison[0] = NoCorps;  // and a castle that can no longer be organised
  Client().OpenCommandList();
  EXPECT_EQ(Client().listPalette, palette);
  EXPECT_EQ(palette->GetWindowRect(), moved);
  EXPECT_EQ(palette->Title(), "城一覧(軍団編成)");
  // The refill rebuilds every row from the world, so the 0x80 pick is dropped and the row reads 1
  // again.
  EXPECT_EQ(+Game.listRows[0].state, 1);
  EXPECT_EQ(Map().markMode, MarkMode::ListCastles);
  // Refilling succeeds only while a list is open, and it keeps the same palette object.
  EXPECT_TRUE(Client().RefillCommandList());
  EXPECT_EQ(Client().listPalette, palette);
  List().CmFinish();
  OneLoopPass();
  EXPECT_FALSE(Client().RefillCommandList()) << "a closed list is not opened again";
  EXPECT_FALSE(ListOpen());
}

// The ids come from the catalogue: every row without a list, every empty slot, and ids past the
// palette's.
TEST_F(CommandListFactory, ACommandTheFactoryHasNoListForEnds) {
  // CommandCount and 99 both lie past the catalogue, so out-of-range ids must also end cleanly.
  std::vector<int> withoutList = {CommandCount, 99};
  for (int id = 0; id < CommandCount; ++id)
    if (!CommandListTitle(static_cast<uint8_t>(id))) withoutList.push_back(id);
  for (const int command : withoutList) {
    SCOPED_TRACE(command);
    Ui.commandBusy = 1;
    std::strcpy(Game.cmdTitle, "［軍備：不明］");
    Game.commandId = static_cast<uint8_t>(command);
    Client().OpenCommandList();
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Ui.commandBusy, 0);
    EXPECT_STREQ(Game.cmdTitle, "");
  }
}

TEST_F(CommandListFactory, ACommandWithoutAStarterEndsAtOnce) {
  Game.phase = 2;
  Client().OpenCommandPalette();
  for (int id = 0; id < CommandCount; ++id) {
    if (IsCommand(static_cast<uint8_t>(id))) continue;  // an empty slot of the palette: no row, no starter
    SCOPED_TRACE(id);
    Start(static_cast<uint8_t>(id));
    EXPECT_EQ(Ui.commandBusy, 0);
    EXPECT_FALSE(ListOpen());
    EXPECT_TRUE(Client().cmdPalette->Client().IsControlEnabled(UsrCmd::EndTurnButton)) << "the turn can end";
  }
}

TEST_F(CommandListFactory, HoldingARecruitPickRepeatsEveryTickAfterFour) {
  Start(12);
  ASSERT_TRUE(ListOpen());
  // Rows start at y 30 and are 20 pixels apart, so entry 2 lies at y 70 (30 + 20 × 2), with x 100
  // inside the row.
  const TPoint onNiwa(100, 30 + 20 * Niwa);
  List().EvLButtonDown(MK_LBUTTON, onNiwa);
  // Ten ticks with the button held: the press adds one, and ticks 5 to 10 add six more, giving the
  // 7 checked below.
  for (int tick = 0; tick < 10; ++tick) Client().HoldForCommands();
  List().EvLButtonUp(0, onNiwa);
  EXPECT_EQ(+Game.listRows[Niwa].amount, 7) << "the press, then ticks 5 to 10";
  // After the button is released, a further tick must add nothing.
  Client().HoldForCommands();
  EXPECT_EQ(+Game.listRows[Niwa].amount, 7) << "released";
  EXPECT_EQ(Game.costTotal, 23);
  EXPECT_NE(std::string(List().lines[Niwa].text).find(" 870 "), std::string::npos) << List().lines[Niwa].text;
}

TEST_F(CommandListFactory, CancelLeavesTheWorldAsItWasAndDecideActsOnce) {
  struct Case {
    uint8_t command;
    int entry;
    int picks;
  };
  const Case cases[] = {{12, Niwa, 3}, {13, 0, 3}, {24, KiyosuEntry, 2}, {25, KiyosuEntry, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.command));
    Start(c.command);
    ASSERT_TRUE(ListOpen());
    // The snapshot is taken after the list is built, so the only changes it can see are those made
    // by the picks.
    const WorldSnapshot before;  // the list built, its scratch marks set
    // A return of 0 means the pick was accepted.
    for (int i = 0; i < c.picks; ++i) ASSERT_EQ(List().OnRowLeft(c.entry), 0);
    List().cancelButton->Click();
    OneLoopPass();
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(Ui.commandBusy, 0);
    EXPECT_TRUE(before.Unchanged()) << "中止";
  }
  // 決定: each command's effect once.
  Start(12);
  // One pick per command, so each expected value reflects a single application of that command's
  // effect.
  List().OnRowLeft(Niwa);
  List().decideButton->Click();
  OneLoopPass();
  EXPECT_EQ(+Generals[12].soldiers, 81);
  Start(13);
  List().OnRowLeft(0);
  List().decideButton->Click();
  OneLoopPass();
  EXPECT_EQ(+Generals[10].guns, 31);
  Start(24);
  List().OnRowLeft(KiyosuEntry);
  List().decideButton->Click();
  OneLoopPass();
  EXPECT_EQ(+Castles[2].level, 6);
  Start(25);
  List().OnRowLeft(KiyosuEntry);
  List().decideButton->Click();
  OneLoopPass();
  EXPECT_EQ(+Castles[2].provisions, 70);
  EXPECT_EQ(Ui.commandBusy, 0);
}

TEST_F(CommandListFactory, ThePageSwitchTwiceComesBackToTheSameLines) {
  Start(12);
  const std::string first = List().lines[0].text;
  List().pageButton->Click();
  // The page switch toggles Game.listPage between 0 and 1 and redraws the lines.
  EXPECT_EQ(Game.listPage, 1);
  EXPECT_NE(List().lines[0].text, first);
  // A return of 1 means the pick was refused: the second page offers nothing to recruit.
  EXPECT_EQ(List().OnRowLeft(Niwa), 1) << "no recruits on the second page";
  List().pageButton->Click();
  EXPECT_EQ(Game.listPage, 0);
  EXPECT_EQ(List().lines[0].text, first);
}

TEST_F(CommandListFactory, RecruitingFromTheCommandPalette) {
  // With recruiting unpaid, the starter asks for confirmation first, which the queued IDOK below
  // answers.
  Provinces[0].recruitDone = 0;
  Game.phase = 2;
  Game.soldierCap = 150;
  Client().OpenCommandPalette();
  UsrCmd& palette = Client().cmdPalette->Client();
  ASSERT_TRUE(palette.IsControlEnabled(UsrCmd::FirstCommandButton)) << palette.ControlText(UsrCmd::FirstCommandButton);
  modals.Press(ConfirmDialogId, IDOK);
  palette.PressButton(UsrCmd::FirstCommandButton);  // 兵の募集
  ASSERT_TRUE(ListOpen());
  EXPECT_FALSE(palette.IsControlEnabled(UsrCmd::EndTurnButton)) << "no end of turn while the command runs";
  // Starting the command spends one of the house's 10 cp.
  EXPECT_EQ(Houses[1].cp, 9);
  const TPoint onNiwa(100, 30 + 20 * Niwa);
  // Four press-and-release pairs give four picks. Soldiers then read 84, against 81 after one pick
  // in the decide test, so each pick adds one.
  for (int i = 0; i < 4; ++i) {
    List().EvLButtonDown(MK_LBUTTON, onNiwa);
    List().EvLButtonUp(0, onNiwa);
  }
  List().decideButton->Click();
  OneLoopPass();
  EXPECT_EQ(+Generals[12].soldiers, 84);
  EXPECT_FALSE(ListOpen());
  EXPECT_EQ(Ui.commandBusy, 0);
  EXPECT_TRUE(palette.IsControlEnabled(UsrCmd::EndTurnButton));
}

// The pictures show the lines the player picked in the picked colour, and no other line in it.
TEST_F(CommandListFactory, PicturesOfTheRecruitAndCastleWorksLists) {
  // A line counts as picked when more than 50 pixels match the shown form of list colour 2. Each
  // row is inset by one pixel so that its border is not counted.
  const auto expectPicked = [this](const char* name, const std::vector<int>& picked) {
    PumpWaitingMessages();
    const QImage picture = GrabbedPicture(*Client().listPalette, name);
    ASSERT_FALSE(picture.isNull()) << name;
    const QColor red = Shown(ListLineColour(2));
    for (int line = 0; line < ListClient::LineCount; ++line) {
      const QRect row = InPicture(*Client().listPalette, List(), ListClient::RowRect(line)).adjusted(1, 1, -1, -1);
      const int reds = CountPixels(picture, row, [&](QColor c) { return c == red; });
      if (std::find(picked.begin(), picked.end(), line) != picked.end())
        EXPECT_GT(reds, 50) << name << ": line " << line << " shows as picked";
      else
        EXPECT_EQ(reds, 0) << name << ": line " << line << " shows as not picked";
    }
  };
  // Opening the province map first makes the frame picture show the list beside the map.
  Client().OpenProvinceMap();
  Start(12);
  // Five picks on Niwa's line and two on entry 4 mark exactly those two lines as picked.
  for (int i = 0; i < 5; ++i) List().OnRowLeft(Niwa);
  for (int i = 0; i < 2; ++i) List().OnRowLeft(4);
  expectPicked("command_list_recruit.png", {Niwa, 4});
  ASSERT_TRUE(Frame().GrabToPng(ArtifactPath("command_list_recruit_frame.png")));
  // The recruit list is cancelled and the loop run, so that the next Start opens a fresh list.
  List().CmCancel();
  OneLoopPass();

  Start(24);
  List().OnRowLeft(KiyosuEntry);
  // Two picks on 清洲 still mark only its own line.
  List().OnRowLeft(KiyosuEntry);
  expectPicked("command_list_castle_works.png", {KiyosuEntry});
}

}  // namespace
