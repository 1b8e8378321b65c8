// The command lists as the player sees them in a loaded game's turn: 城の普請 from the command
// palette lists the player's castles, each click on a castle's line raises its level column before
// anything is built, the other page shows its corps and generals, and 中止 builds nothing.

#include <gtest/gtest.h>

#include <QPointF>
#include <cstring>
#include <string>

#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/line_colours.h"
#include "support/player_clicks.h"
#include "support/tiny_world.h"
#include "windows/cmd_palette.h"
#include "windows/list_palette.h"

namespace {

constexpr uint32_t HeldStep = 0x03000000;
constexpr int CastleTab = 3;  // the military phase's 城 tab: 城の普請 and 兵糧増加

// The tiny world saved at a season's start, loaded and run to the data check, where the player's
// military turn is opened as its input step opens it.
class ListLinesInTheTurn : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    BuildTinyWorld(1565, 0);
    Game.playerHouse = 1;
    Game.phase = 7;
    Houses[1].cp = 10;
    Houses[1].money = 900;
    CastleRecord& kiyosu = Castles[2];
    std::strcpy(kiyosu.name, "  清洲");
    kiyosu.level = 3, kiyosu.levelMax = 8, kiyosu.terrain = 2, kiyosu.provisions = 70;
    kiyosu.town = 30, kiyosu.townMax = 60;
    CastleRecord& nagoya = Castles[3];
    std::strcpy(nagoya.name, "那古野");
    nagoya.level = 6, nagoya.levelMax = 6, nagoya.provisions = 100;
    WriteSavedFolder(folder, "D0");
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    ASSERT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == HeldStep; }));
    Game.phase = 2;
    Game.curProvince = 0;
    Client().BeginCommandInput();
    Client().HoldForCommands();
  }
  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }
  ListClient& List() const { return Client().listPalette->Client(); }
  std::string Line(int line) const { return List().lines[line].text; }
  // A click of the player's mouse on a visible line of the list.
  void ClickLine(int line) { Click(List(), QPointF(100, 30 + 20 * line)); }
};

TEST_F(ListLinesInTheTurn, CastleWorksShowTheLevelsPickedBeforeBuilding) {
  Commands().ClickTab(UsrCmd::TabControlId, CastleTab);
  Commands().PressButton(UsrCmd::FirstCommandButton);
  ASSERT_EQ(Ui.openFlags[OpenFlag::CommandList], 1);
  ASSERT_EQ(int{Game.commandId}, 24);
  EXPECT_EQ(List().header, std::string("  城   レベル 地形 兵糧 城下町"));
  EXPECT_EQ(Line(0), "  清洲   3/ 8  + 2  70%  30/60 ");
  EXPECT_EQ(List().lines[0].colour, White);
  EXPECT_EQ(Line(1), "那古野   6/ 6  + 0 100%   0/0  ");
  EXPECT_EQ(List().lines[1].colour, Yellow) << "a castle at its highest level";
  EXPECT_EQ(Line(2), "------  -----  ---  ---  -----");
  EXPECT_EQ(List().rightFooter, std::string(" 費用    0"));
  EXPECT_EQ(List().leftFooter, std::string(" ＣＰ    0"));

  ClickLine(0);
  EXPECT_EQ(Line(0), "  清洲   4/ 8  + 2  70%  30/60 ");
  EXPECT_EQ(List().lines[0].colour, Red);
  ClickLine(0);
  EXPECT_EQ(Line(0), "  清洲   5/ 8  + 2  70%  30/60 ");
  EXPECT_EQ(List().leftFooter, std::string(" ＣＰ    1"));
  EXPECT_NE(List().rightFooter, std::string(" 費用    0")) << "the price of the two levels";

  List().pageButton->Click();
  EXPECT_EQ(List().header, std::string("  城   レベル 地形 兵糧  軍  将"));
  EXPECT_EQ(Line(0), "  清洲   5/ 8  + 2  70%   1   2");
  EXPECT_EQ(Line(1), "那古野   6/ 6  + 0 100%   0   0");

  List().cancelButton->Click();
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::CommandList], 0);
  EXPECT_EQ(+Castles[2].level, 3) << "nothing was built";
  EXPECT_EQ(uint32_t{Houses[1].money}, 900u);
}

}  // namespace
