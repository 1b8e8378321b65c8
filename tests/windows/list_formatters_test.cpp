// The command lists of generals, castles, corps and provinces: which rows each command lists and
// which of them it refuses (yellow), the picked row in red, both pages' texts, the dashed empty
// rows, the footers, the lists with nothing to show, and the table's 256 rows never overrun.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/game_folder.h"
#include "windows/list_palette.h"
#include "windows/list_world.h"

namespace {

using namespace list_world;

struct RowsCase {
  const char* name;
  uint8_t command;
  std::function<void()> change;  // what the case changes in the world
  std::vector<uint16_t> ids;
  std::vector<uint8_t> states;
};

std::vector<uint16_t> Ids() {
  std::vector<uint16_t> ids;
  for (const ListRow& row : Game.listRows)
    if (const uint16_t id = row.id; id != 0xFFFF) ids.push_back(id);
  return ids;
}

std::vector<uint8_t> States(size_t count) {
  std::vector<uint8_t> states;
  for (size_t i = 0; i < count; ++i) states.push_back(uint8_t{Game.listRows[i].state});
  return states;
}

class CommandLists : public ListTest {
 protected:
  // Builds with each case's command and change, then checks the rows and the lines' colours.
  void CheckRows(const std::vector<RowsCase>& cases, const std::function<void()>& build,
                 const std::function<void()>& show) {
    for (const RowsCase& c : cases) {
      SCOPED_TRACE(c.name);
      BuildListWorld();
      Game.commandId = c.command;
      if (c.change) c.change();
      build();
      show();
      EXPECT_EQ(Ids(), c.ids);
      EXPECT_EQ(States(c.ids.size()), c.states);
      EXPECT_EQ(List().scrollMax, static_cast<int>(c.ids.size()) - 1);
      for (size_t line = 0; line < c.ids.size(); ++line)
        EXPECT_EQ(Colour(static_cast<int>(line)), c.states[line] ? Yellow : White) << "line " << line;
    }
  }
};

// ---- the general lists

TEST_F(CommandLists, GeneralRowsAndTheirStatesByCommand) {
  Open();
  const std::vector<uint16_t> own = {10, 11, 12, 13, 14};
  const std::vector<RowsCase> cases = {
      {"兵の募集: soldiers at the cap", 12, nullptr, own, {0, 1, 0, 1, 0}},
      {"鉄炮購入: guns as many as the soldiers, or 2500", 13, nullptr, own, {0, 0, 1, 1, 0}},
      {"俸禄加増: the family", 17, nullptr, own, {1, 0, 0, 0, 0}},
      {"武将追放: the family, a new vassal corps", 18, nullptr, own, {1, 0, 0, 0, 1}},
      {"武将隠居: the family, below 45, a new vassal corps", 19, nullptr, own, {1, 1, 0, 0, 1}},
      {"武将引抜: the province's and the neighbours' castles not the player's",
       40,
       nullptr,
       {21, 22, 30, 31, 20},
       {0, 1, 1, 1, 1}},
      {"武将引抜 in a province without a castle of the player", 40, [] { Game.curProvince = 1; }, {20}, {1}},
  };
  CheckRows(
      cases, [this] { Client().BuildGeneralList(); }, [this] { Client().ShowGeneralList(); });
}

TEST_F(CommandLists, GeneralLinesOnBothPages) {
  Open();
  Game.commandId = 12;
  Client().BuildGeneralList();
  Game.listRows[1].amount = 2;  // two picks of 兵の募集 on 柴田勝家
  Game.listRows[3].state |= RowPicked;
  Client().ShowGeneralList();
  EXPECT_EQ(List().header, std::string("    武将名     軍 知 政 兵士 鉄炮"));
  EXPECT_EQ(Line(0), "    織田信長    9  8  8 1200  300");
  EXPECT_EQ(Line(1), "    柴田勝家    9  4  5 1520  100") << "the picked soldiers show before the recruiting";
  EXPECT_EQ(Line(3), "  佐久間信盛    6  6  6 3000 2500");
  EXPECT_EQ(Colour(3), Red) << "a picked row is red, also one that could not be picked";
  for (int line = 5; line < 10; ++line) {
    EXPECT_EQ(Line(line), "-------------- -- -- -- ---- ----");
    EXPECT_EQ(Colour(line), White);
  }

  Game.listPage = 1;
  Client().ShowGeneralList();
  EXPECT_EQ(List().header, std::string("    武将名     齢 忠 俸禄"));
  EXPECT_EQ(Line(0), "    織田信長   26 -- 当主 軍団長");
  EXPECT_EQ(Line(1), "    柴田勝家   38  8   40 ------");
  EXPECT_EQ(Line(4), "    前田利家   47  6   20 軍団長");
  for (int line = 5; line < 10; ++line) EXPECT_EQ(Line(line), "-------------- -- -- ---- ------");

  Game.commandId = 13;
  Game.listPage = 0;
  Game.listRows[1].amount = 5;
  Client().ShowGeneralRows();
  EXPECT_EQ(Line(1), "    柴田勝家    9  4  5 1500  150") << "for 鉄炮購入 the picks count as guns";
}

TEST_F(CommandLists, TheFamilyOfOtherHousesAndOfNone) {
  Open();
  Game.commandId = 40;
  Game.listPage = 1;
  Client().BuildGeneralList();
  Client().ShowGeneralList();
  EXPECT_EQ(Line(2), "  本願寺顕如   -- 10    0 軍団長") << "a special independent shows no age";
  // The independents have no house, so their family are heirs and no house record is read.
  EXPECT_EQ(Line(3), "    下間頼廉   27 -- 世継 ------");
  EXPECT_EQ(Line(4), "    武田信玄   44 -- 当主 軍団長");
  Houses[2].headGeneral = 21;
  Client().ShowGeneralRows();
  EXPECT_EQ(Line(4), "    武田信玄   44 -- 世継 軍団長");
}

TEST_F(CommandLists, GeneralFootersByCommand) {
  Open();
  struct Case {
    uint8_t command;
    const char *left, *right;
  };
  const Case cases[] = {
      {12, " 費用    5", "残兵数 350"},
      {13, " 費用  100", "残鉄炮 350"},
      {17, " ＣＰ  100", " 費用   35"},
      {18, " ＣＰ  100", " 費用   35"},
      {19, " ＣＰ  100", " 費用   35"},
      {40, " ＣＰ  100", " 費用   35"},
      {16, "left", "right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Game.commandId = c.command;
    Game.costTotal = 35;
    Game.cpTotal = 100;
    List().SetLeftFooter("left");
    List().SetRightFooter("right");
    Client().ShowGeneralFooter();
    EXPECT_EQ(List().leftFooter, std::string(c.left));
    EXPECT_EQ(List().rightFooter, std::string(c.right));
  }
}

// ---- the castle lists

TEST_F(CommandLists, CastleRowsAndTheirStatesByCommand) {
  Open("城一覧");
  const std::vector<RowsCase> cases = {
      {"軍団編成: one general in the castle", 16, nullptr, {2, 3}, {0, 1}},
      {"軍団編成: no corps in the first garrison entry",
       16,
       [] { std::swap(Castles[2].garrison[0], Castles[2].garrison[1]); },
       {2, 3},
       {1, 1}},
      {"城の普請: at the highest level", 24, nullptr, {2, 3}, {0, 1}},
      {"城の普請: works done this turn", 24, [] { Castles[2].actionCount = 1; }, {2, 3}, {1, 1}},
      {"兵糧増加: full provisions", 25, nullptr, {2, 3}, {0, 1}},
      {"兵糧増加: provisioned this turn", 25, [] { Castles[2].actionFlag = 1; }, {2, 3}, {1, 1}},
  };
  CheckRows(
      cases, [this] { Client().BuildCastleList(); }, [this] { Client().ShowCastleList(); });
  EXPECT_EQ(Game.rowColours[2], 2);
}

TEST_F(CommandLists, NeighbourCastleRowsAndTheirStates) {
  Open("城一覧");
  const std::vector<RowsCase> cases = {
      {"城の破壊: every neighbour of another house", 52, nullptr, {6, 4}, {0, 0}},
      {"兵糧減少: an ally's castle", 53, [] { Castles[4].relation = 2; }, {6, 4}, {0, 1}},
      {"城の破壊: sabotaged this turn", 52, [] { Castles[6].actionFlag = 1; }, {6, 4}, {1, 0}},
      {"敵の混乱: no corps to confuse",
       54,
       [] { std::swap(Castles[6].garrison[0], Castles[6].garrison[1]); },
       {6, 4},
       {1, 0}},
      {"城の破壊: the same castle empty",
       52,
       [] { std::swap(Castles[6].garrison[0], Castles[6].garrison[1]); },
       {6, 4},
       {0, 0}},
  };
  CheckRows(
      cases, [this] { Client().BuildNeighbourCastleList(2); }, [this] { Client().ShowCastleList(); });
  EXPECT_EQ(Game.rowColours[2], 6);
}

TEST_F(CommandLists, CastleLinesOnBothPages) {
  Open("城一覧");
  Game.commandId = 24;
  Client().BuildCastleList();
  Game.listRows[0].tag = 2;  // two levels of 城の普請 picked on 清洲
  Game.listRows[1].state |= RowPicked;
  Client().ShowCastleList();
  EXPECT_EQ(List().header, std::string("  城   レベル 地形 兵糧 城下町"));
  EXPECT_EQ(Line(0), "  清洲   7/ 8  + 3  60%  40/90 ");
  EXPECT_EQ(Line(1), "那古野   8/ 8  + 1 100%  20/20 ");
  EXPECT_EQ(Colour(1), Red);
  EXPECT_EQ(Line(2), "------  -----  ---  ---  -----");
  EXPECT_EQ(Colour(2), White);

  Game.commandId = 25;
  Game.listRows[0].tag = 30;  // and for 兵糧増加 the tag counts as provisions
  Game.listPage = 1;
  Client().ShowCastleList();
  EXPECT_EQ(List().header, std::string("  城   レベル 地形 兵糧  軍  将"));
  EXPECT_EQ(Line(0), "  清洲   5/ 8  + 3  90%   1   4");
  EXPECT_EQ(Line(1), "那古野   8/ 8  + 1 100%   1   1");
  EXPECT_EQ(Line(2), "------  -----  ---  ---  --  --");
}

TEST_F(CommandLists, CastleFootersOnlyForTheirCommands) {
  Open("城一覧");
  Game.costTotal = 120;
  Game.cpTotal = 3;
  for (uint8_t command : {16, 24, 25, 52, 53, 54, 12, 28}) {
    SCOPED_TRACE(int(command));
    Game.commandId = command;
    List().SetLeftFooter("left");
    List().SetRightFooter("right");
    Client().ShowCastleFooter();
    const bool shown = command != 12 && command != 28;
    EXPECT_EQ(List().leftFooter, std::string(shown ? " ＣＰ    3" : "left"));
    EXPECT_EQ(List().rightFooter, std::string(shown ? " 費用  120" : "right"));
  }
}

}  // namespace
