// The command lists of generals, castles, corps and provinces: which rows each command lists and
// which of them it refuses (yellow), the picked row in red, both pages' texts, the dashed empty
// rows, the footers, the lists with nothing to show, and the table's 256 rows never overrun.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/command_facts.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/game_folder.h"
#include "support/list_pictures.h"
#include "support/list_world.h"
#include "windows/list_palette.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace list_formatters_test {

using namespace list_world;

// One case of a list build: the expected row ids in table order, and the states of those same
// leading rows, where any value other than 0 is a refusal.
struct RowsCase {
  const char* name;
  uint8_t command;
  // A std::function rather than a plain function pointer, so a case can capture values, as
  // acted(64) does.
  std::function<void()> change;  // what the case changes in the world
  std::vector<uint16_t> ids;
  std::vector<uint8_t> states;
};

// Scans the whole table rather than the built count, so a stray row left past the end also shows
// up as an extra id.
std::vector<uint16_t> Ids() {
  std::vector<uint16_t> ids;
  for (const ListRow& row : Game.listRows)
    if (const uint16_t id = row.id; id != 0xFFFF) ids.push_back(id);
  return ids;
}

// Only the first count rows are read, so the refusal states must be in the same leading rows as
// the ids.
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
      // The world is rebuilt before each case, because the change lambdas write to the global
      // tables.
      BuildListWorld();
      Game.commandId = c.command;
      if (c.change) c.change();
      build();
      show();
      EXPECT_EQ(Ids(), c.ids);
      EXPECT_EQ(States(c.ids.size()), c.states);
      // One row per line of scroll: 5 rows give a scrollMax of 4, and no rows give 0, not -1.
      EXPECT_EQ(List().scrollMax, std::max(0, static_cast<int>(c.ids.size()) - 1));
      // Any state other than 0, 2 included, is drawn yellow; none of these cases picks a row, so
      // no line is red.
      for (size_t line = 0; line < c.ids.size(); ++line)
        EXPECT_EQ(Colour(static_cast<int>(line)), c.states[line] ? Yellow : White) << "line " << line;
    }
  }
};

// ---- the general lists

TEST_F(CommandLists, GeneralRowsAndTheirStatesByCommand) {
  Open();
  const std::vector<uint16_t> own = {10, 11, 12, 13, 14};
  // 武将引抜 lists other houses' generals in the order shown, not sorted by id; 武将引抜 outside the
  // player's castles lists only general 20, and refuses him.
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
  // Worked number: the base is 1500 soldiers, so two picks of 兵の募集 show 1520, 10 a pick.
  EXPECT_EQ(Line(1), "    柴田勝家    9  4  5 1520  100") << "the picked soldiers show before the recruiting";
  EXPECT_EQ(Line(3), "  佐久間信盛    6  6  6 3000 2500");
  EXPECT_EQ(Colour(3), Red) << "a picked row is red, also one that could not be picked";
  for (int line = 5; line < 10; ++line) {
    EXPECT_EQ(Line(line), "-------------- -- -- -- ---- ----");
    EXPECT_EQ(Colour(line), White);
  }

  // Page 1 changes the header and the columns and uses a shorter dashed line.
  Game.listPage = 1;
  Client().ShowGeneralList();
  EXPECT_EQ(List().header, std::string("    武将名     齢 忠 俸禄"));
  EXPECT_EQ(Line(0), "    織田信長   26 -- 当主 軍団長");
  EXPECT_EQ(Line(1), "    柴田勝家   38  8   40 ------");
  EXPECT_EQ(Line(4), "    前田利家   47  6   20 軍団長");
  for (int line = 5; line < 10; ++line) EXPECT_EQ(Line(line), "-------------- -- -- ---- ------");

  // The command changes without a rebuild, so the amount of the row is read when the rows are
  // drawn, under the command in effect at that moment.
  Game.commandId = 13;
  Game.listPage = 0;
  Game.listRows[1].amount = 5;
  Client().ShowGeneralRows();
  // Here 5 picks raise the 100 guns to 150, also 10 a pick, and the soldiers go back to their base
  // of 1500.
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
  // Only the house record changed, so the 当主/世継 word is worked out from it each time the rows are
  // drawn.
  EXPECT_EQ(Line(4), "    武田信玄   44 -- 世継 軍団長");
}

TEST_F(CommandLists, GeneralFootersByCommand) {
  Open();
  struct Case {
    uint8_t command;
    const char *left, *right;
  };
  // Costs and CP are right-aligned in five columns after the label: 35 gives " 費用   35" and 100
  // gives " ＣＰ  100"; command 16 writes no footer.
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
    // Both footers are first set to marker text, so a command that writes none leaves that text to
    // be seen.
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
  // After the own castle list, rowColours[2] reads 2; the neighbour and corps lists leave it at 6.
  EXPECT_EQ(Game.rowColours[2], 2);
}

TEST_F(CommandLists, NeighbourCastleRowsAndTheirStates) {
  Open("城一覧");
  // Emptying castle 6's first garrison entry refuses it for 敵の混乱, which needs a corps there, but
  // not for 城の破壊.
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
  // 清洲's base level is 5, so two picked levels show 7/ 8; its 60% provisions stay as they are on
  // this page.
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
  // Under 兵糧増加 the same tag of 30 adds to the provisions instead, 60% + 30 = 90%, and the level
  // goes back to its base 5/ 8.
  EXPECT_EQ(Line(0), "  清洲   5/ 8  + 3  90%   1   4");
  EXPECT_EQ(Line(1), "那古野   8/ 8  + 1 100%   1   1");
  EXPECT_EQ(Line(2), "------  -----  ---  ---  --  --");
}

// ---- the corps list

TEST_F(CommandLists, CorpsRowsAndTheirStatesByCommand) {
  Open("軍団一覧");
  // Returns a change lambda that marks the given corps as having acted.
  const auto acted = [](uint16_t corps) { return [corps] { Corps[corps].flags |= CorpsFlag::Acted; }; };
  // Adds a third corps, 69, in 清洲 with general 15, so that 清洲 has no free garrison entry for 武将引抜.
  const auto thirdCorpsInKiyosu = [] {
    PutCorps(69, 2, 2, {15});
    PutGeneral({15, "  池田恒興  ", 69, 0, 30, 60, 50, 40, 80, 20, 100, 0});
  };
  // State 2 marks a refusal for the town or the target, while 1 marks an acted or otherwise unfit
  // corps; both draw yellow, and where both hold, 1 is the one written.
  const std::vector<RowsCase> cases = {
      {"治水開墾", 28, nullptr, {64, 66}, {0, 0}},
      {"治水開墾: a corps that has acted", 28, acted(64), {64, 66}, {1, 0}},
      {"楽市楽座: a full town", 29, nullptr, {64, 66}, {0, 2}},
      {"楽市楽座: held in the castle this turn", 29, [] { Castles[3].actionCount = 1; }, {64, 66}, {0, 1}},
      {"楽市楽座: acted in a full town", 29, acted(66), {64, 66}, {0, 1}},
      {"鉱山開発: acted", 30, acted(66), {64, 66}, {0, 1}},
      {"領内移動: acted", 32, acted(64), {64, 66}, {1, 0}},
      {"援軍要請: the head's corps", 33, nullptr, {64, 66}, {1, 0}},
      {"使者派遣", 36, nullptr, {64, 66}, {1, 0}},
      {"大名従属", 37, nullptr, {64, 66}, {1, 0}},
      {"大名臣従", 38, nullptr, {64, 66}, {1, 0}},
      {"同盟破棄", 39, nullptr, {64, 66}, {1, 0}},
      {"隣国工作", 41, nullptr, {64, 66}, {1, 0}},
      {"朝廷使者", 42, nullptr, {64, 66}, {1, 0}},
      {"武将引抜: no free garrison entry", 40, thirdCorpsInKiyosu, {64, 69, 66}, {1, 1, 0}},
      {"作戦行動: no enemy beside", 44, nullptr, {64, 66}, {0, 1}},
      {"城の破壊: nothing to sabotage", 52, nullptr, {64, 66}, {0, 2}},
      {"兵糧減少: every neighbour sabotaged",
       53,
       [] { Castles[4].actionFlag = Castles[6].actionFlag = 1; },
       {64, 66},
       {2, 2}},
      {"敵の混乱: acted beats nothing to sabotage", 54, acted(66), {64, 66}, {0, 1}},
      {"a lent corps is listed as the player's own",
       28,
       [] {
         // Lent by house 2, with its flags cleared, corps 66 is still listed and offered under
         // 治水開墾.
         Corps[66].lenderHouse = 2;
         Corps[66].flags = 0;
       },
       {64, 66},
       {0, 0}},
  };
  CheckRows(
      cases, [this] { Client().BuildCorpsList(); }, [this] { Client().ShowCorpsList(); });
  EXPECT_EQ(Game.rowColours[2], 6);
}

TEST_F(CommandLists, CorpsLinesOnBothPages) {
  Open("軍団一覧");
  Game.commandId = 28;
  Corps[66].flags |= CorpsFlag::Acted;
  Client().BuildCorpsList();
  // The ratings the rules read: members, military, intellect, politics.
  const ListRow& oda = Game.listRows[0];
  EXPECT_EQ((std::vector<int>{oda.tag, oda.amount, oda.extraA, oda.extraB}), (std::vector<int>{4, 9, 8, 8}));
  Game.listRows[0].state |= RowPicked;
  Client().ShowCorpsList();
  EXPECT_EQ(List().header, std::string("    軍団名     武 軍 知 政 行動"));
  EXPECT_EQ(Line(0), "    織田信長    4  9  8  8 待機");
  EXPECT_EQ(Colour(0), Red);
  // Corps 66 was marked as acted before the build, so its row is refused and yellow with 済み.
  EXPECT_EQ(Line(1), "    前田利家    1  8  5  5 済み");
  EXPECT_EQ(Colour(1), Yellow);
  EXPECT_EQ(Line(2), "-------------- -- -- -- -- ----");
  EXPECT_EQ(Colour(2), White);

  Game.listPage = 1;
  Client().ShowCorpsList();
  EXPECT_EQ(List().header, std::string("    軍団名     士気 疲労 所在城"));
  EXPECT_EQ(Line(0), "    織田信長     80   10   清洲");
  EXPECT_EQ(Line(1), "    前田利家     60   30 那古野");
  EXPECT_EQ(Line(9), "-------------- ---- ---- ------");
}

// The CP and money footers of the castle, corps and province lists, each for the commands whose
// catalogue row names it; the province list's show for every command.
TEST_F(CommandLists, CostFootersOnlyForTheirCommands) {
  // A footer value that stands for every command, used for the province list, which shows its
  // footers for every command.
  constexpr uint8_t Every = 0xFF;
  const struct {
    const char* kind;
    void (TGxMDIClient::*footers)();
    uint8_t footerBit;
  } cases[] = {
      {"castles", &TGxMDIClient::ShowCastleFooter, CostFooter::Castles},
      {"corps", &TGxMDIClient::ShowCorpsFooter, CostFooter::Corps},
      {"provinces", &TGxMDIClient::ShowProvinceFooter, Every},
  };
  Open();
  Game.costTotal = 120;
  Game.cpTotal = 3;
  for (const auto& c : cases) {
    int shownFor = 0;
    for (int id = 0; id < CommandCount; ++id) {
      const uint8_t command = static_cast<uint8_t>(id);
      SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(command));
      Game.commandId = command;
      List().SetLeftFooter("left");
      List().SetRightFooter("right");
      (Client().*c.footers)();
      // A castle or corps footer is shown only when the catalogue's footer bits for that command
      // include that list's bit.
      const bool shown = c.footerBit == Every || (CommandCostFooters(command) & c.footerBit) != 0;
      shownFor += shown;
      // CP 3 and cost 120 right-aligned in five columns give " ＣＰ    3" and " 費用  120".
      EXPECT_EQ(List().leftFooter, std::string(shown ? " ＣＰ    3" : "left"));
      EXPECT_EQ(List().rightFooter, std::string(shown ? " 費用  120" : "right"));
    }
    // Each list must show its footers for at least one command, so the check cannot pass with
    // footers never drawn.
    EXPECT_GT(shownFor, 0) << c.kind;
  }
}

// ---- the province list

TEST_F(CommandLists, ProvinceRowsOfTheNeighbourWorks) {
  Open("国一覧");
  // The focused province 0 is listed but refused, a province with 30 residents is refused too, and
  // a command other than 隣国工作 lists no provinces.
  const std::vector<RowsCase> cases = {
      {"隣国工作: the provinces linked by road, the focused one refused", 41, nullptr, {0, 1, 2}, {1, 0, 0}},
      {"隣国工作: few residents", 41, [] { Provinces[1].residents = 30; }, {0, 1, 2}, {1, 1, 0}},
      {"a link to a castle of no province marks nothing",
       41,
       [] { Castles[2].links[3] = MakeLinkWord(CastleCount - 1, 4, false); },
       {0, 1, 2},
       {1, 0, 0}},
      {"another command marks no province", 28, nullptr, {}, {}},
  };
  CheckRows(
      cases, [this] { Client().BuildProvinceList(); }, [this] { Client().ShowProvinceList(); });
}

TEST_F(CommandLists, ProvinceLinesOfTheOnePage) {
  Open("国一覧");
  Game.commandId = 41;
  Game.costTotal = 90;
  Game.cpTotal = 2;
  Client().BuildProvinceList();
  Game.listRows[2].state |= RowPicked;
  Client().ShowProvinceList();
  const char* const header = "  国   石高 支配 支配状況 感情";
  EXPECT_EQ(List().header, std::string(header));
  EXPECT_EQ(Line(0), "  尾張   57  72%   織田家   64");
  // Province 0 is the focused one, refused and so yellow; row 2 was picked and is red.
  EXPECT_EQ(Colour(0), Yellow);
  EXPECT_EQ(Line(1), "  美濃   54   0% 勢力混在   50");
  EXPECT_EQ(Line(2), "  近江   10   0% 勢力混在   80");
  EXPECT_EQ(Colour(2), Red);
  EXPECT_EQ(Line(3), "------ ---- ---- -------- ----");
  EXPECT_EQ(List().leftFooter, std::string(" ＣＰ    2"));
  EXPECT_EQ(List().rightFooter, std::string(" 費用   90"));

  // Page 1 leaves the lines as they were; the header stays the same.
  Game.listPage = 1;
  Provinces[0].residents = 10;
  Client().ShowProvinceList();
  EXPECT_EQ(List().header, std::string(header));
  EXPECT_EQ(Line(0), "  尾張   57  72%   織田家   64");
}

// ---- every kind

struct Kind {
  const char* name;
  uint8_t command;
  void (TGxMDIClient::*build)();
  void (TGxMDIClient::*show)();
  const char* dashed;  // an empty line of page 0
};

// Each kind pairs a command with its builder and shower through member pointers, along with the
// empty line of page 0.
const Kind Kinds[] = {
    {"兵の募集", 12, &TGxMDIClient::BuildGeneralList, &TGxMDIClient::ShowGeneralList,
     "-------------- -- -- -- ---- ----"},
    {"武将引抜", 40, &TGxMDIClient::BuildGeneralList, &TGxMDIClient::ShowGeneralList,
     "-------------- -- -- -- ---- ----"},
    {"城の普請", 24, &TGxMDIClient::BuildCastleList, &TGxMDIClient::ShowCastleList, "------  -----  ---  ---  -----"},
    {"治水開墾", 28, &TGxMDIClient::BuildCorpsList, &TGxMDIClient::ShowCorpsList, "-------------- -- -- -- -- ----"},
    {"隣国工作", 41, &TGxMDIClient::BuildProvinceList, &TGxMDIClient::ShowProvinceList,
     "------ ---- ---- -------- ----"},
};

TEST_F(CommandLists, NoCastleOfThePlayerGivesEmptyLists) {
  Open();
  Game.curProvince = 2;  // 近江: independents' castles without corps or roads
  for (const Kind& kind : Kinds) {
    SCOPED_TRACE(kind.name);
    Game.commandId = kind.command;
    // A stale count of 7 is set first, so a build that finds nothing has to bring it back to 0.
    List().SetCount(7);
    (Client().*kind.build)();
    (Client().*kind.show)();
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(List().scrollMax, 0);
    for (int line = 0; line < ListClient::LineCount; ++line) {
      EXPECT_EQ(Line(line), kind.dashed) << "line " << line;
      EXPECT_EQ(Colour(line), White) << "line " << line;
    }
  }
  Game.commandId = 52;
  // Castle 12 has no roads, so a neighbour build from it finds no rows.
  Client().BuildNeighbourCastleList(12);
  EXPECT_EQ(RowCount(), 0) << "a castle without roads has no neighbours";
}

TEST_F(CommandLists, NoFocusedProvinceListsNothing) {
  Open();
  // 0xFF names no province, and every builder then lists nothing.
  Game.curProvince = 0xFF;
  for (const Kind& kind : Kinds) {
    SCOPED_TRACE(kind.name);
    Game.commandId = kind.command;
    (Client().*kind.build)();
    EXPECT_EQ(RowCount(), 0);
  }
}

TEST_F(CommandLists, BuildersFillTheRowsWithNoListOpen) {
  for (const Kind& kind : Kinds) {
    SCOPED_TRACE(kind.name);
    Game.commandId = kind.command;
    // listTop is set to 5 first, so that its reset to 0 by the build shows.
    Game.listTop = 5;
    (Client().*kind.build)();
    (Client().*kind.show)();  // draws nothing, and fails nothing
    EXPECT_GT(RowCount(), 0);
    EXPECT_EQ(Game.listTop, 0);
  }
}

// Each builder stops at the 256 rows of the table, whatever the castles hold; what follows the
// table in the game state stays untouched.
TEST_F(CommandLists, BuildersStopAtTheTablesEnd) {
  for (const Kind& kind : Kinds) {
    if (kind.command == 41) continue;  // 68 provinces fit
    SCOPED_TRACE(kind.name);
    BuildListWorld();
    Open();
    // A province whose castle range covers the whole country, every castle full of the same corps.
    Provinces[0].lastCastle = CastleCount - 1;
    for (uint16_t c = 0; c < CastleCount; ++c) {
      // 武将引抜 lists other houses' generals, so for it the castles go to house 2 instead of the
      // player's house 1.
      Castles[c].ownerHouse = kind.command == 40 ? 2 : 1;
      for (uint16_t& corps : Castles[c].garrison) corps = 64;
    }
    // msgText and commandId follow the row table in the game state; a build writing past row 255
    // would change them.
    std::strcpy(Game.msgText, "untouched");
    Game.commandId = kind.command;
    (Client().*kind.build)();
    (Client().*kind.show)();
    // However many rows the castles could give, the count stops at the table's ListRowCount rows.
    EXPECT_EQ(RowCount(), static_cast<int>(ListRowCount));
    EXPECT_EQ(List().scrollMax, static_cast<int>(ListRowCount) - 1);
    EXPECT_STREQ(Game.msgText, "untouched");
    EXPECT_EQ(int{Game.commandId}, int{kind.command});
    // Open() makes a new list palette on each pass, so the old one is deleted before the next
    // kind.
    delete Client().listPalette;
  }
}

// Each list's picture shows its lines in their colours, the picked entry's in red.
TEST_F(CommandLists, PicturesOfTheLists) {
  struct Picture {
    const char* file;
    uint8_t command;
    uint8_t page;
    void (TGxMDIClient::*build)();
    void (TGxMDIClient::*show)();
  };
  const Picture pictures[] = {
      {"general_list_recruit.png", 12, 0, &TGxMDIClient::BuildGeneralList, &TGxMDIClient::ShowGeneralList},
      {"general_list_poach_page1.png", 40, 1, &TGxMDIClient::BuildGeneralList, &TGxMDIClient::ShowGeneralList},
      {"corps_list_market.png", 29, 0, &TGxMDIClient::BuildCorpsList, &TGxMDIClient::ShowCorpsList},
      {"corps_list_page1.png", 29, 1, &TGxMDIClient::BuildCorpsList, &TGxMDIClient::ShowCorpsList},
      {"province_list_subvert.png", 41, 0, &TGxMDIClient::BuildProvinceList, &TGxMDIClient::ShowProvinceList},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.file);
    BuildListWorld();
    // Corps 64 is marked as acted, so the corps pictures hold a refused row in yellow.
    Corps[64].flags |= CorpsFlag::Acted;
    Open("一覧");
    Game.commandId = p.command;
    Game.listPage = p.page;
    Game.costTotal = 30;
    Game.cpTotal = 2;
    (Client().*p.build)();
    Game.listRows[1].state |= RowPicked;
    (Client().*p.show)();
    // One pass of the event loop before the window is grabbed.
    OneLoopPass();
    const QImage picture = GrabbedPicture(*Client().listPalette, p.file);
    ASSERT_FALSE(picture.isNull());
    // Each line's text must be found in its own row of the picture.
    ExpectLinesInTheirRows(picture, *Client().listPalette, List());
    // The picked entry's red shows on its line alone.
    for (int line = 0; line < ListClient::LineCount; ++line)
      EXPECT_EQ(PixelsInRow(picture, *Client().listPalette, List(), line, ListLineColour(2)) > 0, line == 1)
          << "line " << line;
    delete Client().listPalette;
  }
}

}  // namespace list_formatters_test
}  // namespace
