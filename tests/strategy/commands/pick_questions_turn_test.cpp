// The question about a pick, in every command that asks one, as the player meets it in a loaded
// game's turn: a pick refused in red, then one taken; while the question is open the message line
// shows the prompt the player was answering, not the refusal, which would read as the answer to it.

#include <gtest/gtest.h>

#include <QPointF>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "app/gx_window.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/province_map.h"
#include "model/world_tables.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "support/cell_clicks.h"
#include "support/game_app.h"
#include "support/list_world.h"
#include "support/player_clicks.h"
#include "support/tiny_world.h"
#include "windows/cmd_palette.h"
#include "windows/command_tables.h"
#include "windows/daim_list_palette.h"
#include "windows/list_palette.h"
#include "windows/province_map_palette.h"

namespace pick_questions {

constexpr uint32_t HeldStep = 0x03000000;
constexpr uint8_t MilitaryPhase = 2, PoliticsPhase = 3, OperationsPhase = 4;
constexpr int32_t Black = 0, Red = 0x0000FF;

// Where the player clicks for a pick: a line of the open list, a cell of the house grid, a castle's
// icon on the province map, a province of the national map. The id is the row's, the house's, the
// castle's or the province's.
enum class At { Line, Cell, Castle, Province };
struct Pick {
  At at;
  uint16_t id;
};

struct PickQuestion {
  const char* name;
  uint8_t command, phase;
  void (*arrange)();
  std::vector<Pick> lead;  // the picks taken before the one asked about
  Pick refused;
  const char* refusal;
  std::vector<Pick> taken;  // the picks after the refusal, the last of them asked about
  bool lineCleared;         // the question is asked with the line cleared instead
};

// A failing case is named by its command.
void PrintTo(const PickQuestion& c, std::ostream* os) { *os << c.name; }

void NoMoney() { Houses[1].money = 0; }
void ClearNewVassal() { Corps[66].flags = 0; }
// 尾張 held by the player's two strong castles, 前田's corps no longer new and the head's acted.
void ControlOwari() {
  for (uint16_t c : {uint16_t{2}, uint16_t{3}}) Castles[c].level = Castles[c].levelMax = 30;
  ClearNewVassal();
}
void ActedInOwari() {
  ControlOwari();
  Corps[64].flags |= CorpsFlag::Acted;
}
void LandToReclaim() {
  ActedInOwari();
  Provinces[0].kokuMax = 900;
}
void MineToDevelop() {
  ActedInOwari();
  Provinces[0].mine = 10;
  Provinces[0].mineMax = 50;
}
void SabotagedInaba() { Castles[6].actionFlag = 1; }

// The command lists' house world (support/list_world.h), saved at a season's start and loaded; the
// player's turn of the case's phase is opened as its input step opens it. The province map knows
// where the castles of 尾張 stand.
class PickQuestions : public GameAppTest, public ::testing::WithParamInterface<PickQuestion> {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    WriteCastleIcons();
    list_world::BuildHouseWorld();
    // The independents' 石山 stands empty, as a load wants a garrisoned one to name their band.
    Castles[5].garrison[0] = NoCorps;
    Corps[320] = Corps[321];
    Generals[30].corps = Generals[31].corps = NoCorps;
    Game.indepCorps[0] = NoCorps;
    Game.phase = 7;
    Houses[1].cp = 20;
    GetParam().arrange();
    WriteSavedFolder(folder, "D0");
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    ASSERT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == HeldStep; }));
    Game.phase = GetParam().phase;
    Game.curProvince = 0;
    Client().BeginCommandInput();
    Client().HoldForCommands();
  }

  void WriteCastleIcons() const {
    std::vector<ProvinceMapRecord> blocks(ProvinceCount);
    for (ProvinceMapRecord& block : blocks)
      for (CastleMarker& marker : block.markers) marker = {NoCastle, 0, 0};
    for (uint16_t c = 0; c < 6; ++c) blocks[0].markers[c] = {c, static_cast<uint8_t>(2 + 6 * c), 4};
    const auto* bytes = reinterpret_cast<const uint8_t*>(blocks.data());
    folder.Write("SENZYUTU.BIN", std::vector<uint8_t>(bytes, bytes + blocks.size() * sizeof(ProvinceMapRecord)));
  }

  UsrCmd& Commands() const { return Client().cmdPalette->Client(); }

  // Presses the command's button on the tab of the phase that holds it.
  void Give(uint8_t command) {
    for (int tab = 0; tab < UsrCmd::MaxTabs; ++tab) {
      const uint8_t group = TabGroup(Game.phase, tab);
      if (group == NoGroup) break;
      const CommandGroup& g = CommandGroups[group];
      if (command < g.firstId || command >= g.firstId + g.count) continue;
      Commands().ClickTab(UsrCmd::TabControlId, tab);
      const int button = UsrCmd::FirstCommandButton + command - g.firstId;
      ASSERT_TRUE(Commands().IsControlEnabled(button)) << "refusal code " << +Game.reasonCodes[command];
      Commands().PressButton(button);
      return;
    }
    ADD_FAILURE() << "no tab holds command " << +command;
  }

  // The player's click for the pick. The game is the active application while he clicks in it.
  void Click(const Pick& pick) {
    Ui.appActive = 1;
    switch (pick.at) {
      case At::Line: {
        ASSERT_TRUE(Client().listPalette) << "a list is open";
        for (int line = 0; line < ListClient::LineCount; ++line)
          if (Game.listRows[Game.listTop + line].id == pick.id)
            return ::Click(Client().listPalette->Client(), QPointF(100, 30 + 20 * line));
        FAIL() << "no line shows " << pick.id;
      }
      case At::Cell:
        ASSERT_TRUE(Client().daimListPalette) << "the house grid is open";
        return Release(Client().daimListPalette->Client(), Middle(DaimListClient::CellRect(pick.id)));
      case At::Castle:
        ASSERT_TRUE(Client().senPalette) << "the province map is open";
        for (const CastleMarker& marker : ProvinceMap.markers)
          if (marker.castle == pick.id)
            return ::Click(Client().senPalette->Client(), QPointF(marker.x8 * 8 + 12, marker.y8 * 8 + 12));
        FAIL() << "castle " << pick.id << " has no icon";
      case At::Province: {
        TGxWindow& map = *Client().MapWindow();
        for (int y = 0; y < TGxWindow::MapHeight; y += 2)
          for (int x = 0; x < TGxWindow::MapWidth; x += 2)
            if (map.ProvinceAt({x, y}) == pick.id) {
              const TPoint scroll = map.ScrollPosition();
              return ::Click(map, QPointF(x - scroll.x, y - scroll.y));
            }
        FAIL() << "province " << pick.id << " has no land";
      }
    }
  }

  // The refused pick and the taken one, with the line read before each and while the question is
  // open.
  void RefusedThenTaken() {
    const PickQuestion& c = GetParam();
    const std::string prompt = LastMessage.text;
    EXPECT_EQ(LastMessage.colour, Black) << "the prompt before the refused pick";
    Click(c.refused);
    EXPECT_STREQ(LastMessage.text, c.refusal);
    EXPECT_EQ(LastMessage.colour, Red);
    for (const Pick& pick : c.taken) Click(pick);
    ASSERT_TRUE(asked) << "the taken pick is asked about";
    EXPECT_EQ(said, c.lineCleared ? std::string() : prompt) << "while the question is open";
    EXPECT_EQ(colour, Black);
  }

  bool asked = false;
  std::string said;
  int32_t colour = -1;
};

TEST_P(PickQuestions, AreAskedUnderTheCommandsPromptNotUnderTheRefusalBefore) {
  const PickQuestion& c = GetParam();
  bool gridDone = false;
  modals.Always([&](ModalRun& run) {
    if (run.caption == "確認") {
      asked = true;
      said = LastMessage.text;
      colour = LastMessage.colour;
      return run.window.CloseWindow(IDCANCEL);
    }
    if (run.caption.rfind("大名一覧", 0) == 0 && !gridDone) {
      gridDone = true;
      RefusedThenTaken();
      return run.window.CloseWindow(0);
    }
  });
  Give(c.command);
  for (const Pick& pick : c.lead) Click(pick);
  if (c.refused.at != At::Cell) RefusedThenTaken();
  EXPECT_TRUE(asked);
}

// The house world: the player's corps 64 of the head 織田信長 in 清洲 (castle 2, linked to 那古野,
// 稲葉山, 岩倉 and 鳴海), his vassal corps 66 of 前田利家 in 那古野 (castle 3, its town at its
// largest); house 2 holds 岩倉 and 稲葉山, house 5 serves the player, house 6 is his ally.
const PickQuestion Cases[] = {
    {"RaiseStipend", 17, MilitaryPhase, [] {}, {}, {At::Line, 10}, "当主・世継は、できません", {{At::Line, 11}}, false},
    {"Exile",
     18,
     MilitaryPhase,
     [] {},
     {},
     {At::Line, 10},
     "当主・世継武将は、追放できません",
     {{At::Line, 11}},
     false},
    {"Retire",
     19,
     MilitaryPhase,
     [] {},
     {},
     {At::Line, 10},
     "当主・世継武将は、隠居できません",
     {{At::Line, 13}},
     false},
    {"Irrigation", 28, PoliticsPhase, LandToReclaim, {}, {At::Line, 64}, "行動済みです", {{At::Line, 66}}, false},
    {"FreeMarket",
     29,
     PoliticsPhase,
     [] {},
     {},
     {At::Line, 66},
     "那古野城の町規模は、すでに最大です",
     {{At::Line, 64}},
     false},
    {"MineDevelopment", 30, PoliticsPhase, MineToDevelop, {}, {At::Line, 64}, "行動済みです", {{At::Line, 66}}, false},
    // A refused castle takes the corps back: the question follows the prompt of the next corps pick.
    {"MoveCorps",
     32,
     PoliticsPhase,
     [] {},
     {{At::Line, 64}},
     {At::Castle, 2},
     "  清洲城は、移動元です",
     {{At::Line, 64}, {At::Castle, 3}},
     false},
    {"RequestReinforcement",
     33,
     PoliticsPhase,
     [] {},
     {{At::Line, 66}},
     {At::Cell, 1},
     "当家です",
     {{At::Cell, 5}},
     false},
    {"SendEnvoy", 36, PoliticsPhase, [] {}, {{At::Line, 66}}, {At::Cell, 1}, "当家です", {{At::Cell, 2}}, false},
    {"BreakAlliance",
     39,
     PoliticsPhase,
     [] {},
     {{At::Line, 66}},
     {At::Cell, 2},
     "同盟関係ではありません",
     {{At::Cell, 6}},
     false},
    {"PoachGeneral",
     40,
     PoliticsPhase,
     ClearNewVassal,
     {{At::Line, 66}},
     {At::Line, 20},
     "当主・世継は引抜けません",
     {{At::Line, 21}},
     false},
    {"SubvertProvince",
     41,
     PoliticsPhase,
     ControlOwari,
     {{At::Line, 66}},
     {At::Line, 0},
     "この国には工作できません",
     {{At::Line, 1}},
     false},
    {"CourtEnvoy", 42, PoliticsPhase, [] {}, {}, {At::Line, 64}, "当主のいる軍団です", {{At::Line, 66}}, false},
    {"DestroyCastle",
     52,
     OperationsPhase,
     SabotagedInaba,
     {{At::Line, 64}},
     {At::Line, 6},
     "謀略済みです",
     {{At::Line, 4}},
     false},
    {"ReduceProvisions",
     53,
     OperationsPhase,
     SabotagedInaba,
     {{At::Line, 64}},
     {At::Line, 6},
     "謀略済みです",
     {{At::Line, 4}},
     false},
    {"ConfuseEnemy",
     54,
     OperationsPhase,
     SabotagedInaba,
     {{At::Line, 64}},
     {At::Line, 6},
     "謀略済みです",
     {{At::Line, 4}},
     false},
    {"HouseInfo",
     8,
     MilitaryPhase,
     NoMoney,
     {},
     {At::Cell, 2},
     "費用が足りません（必要費用  30）",
     {{At::Cell, 1}},
     false},
    {"ProvinceInfo",
     9,
     MilitaryPhase,
     NoMoney,
     {},
     {At::Province, 1},
     "費用が足りません（必要費用  30）",
     {{At::Province, 0}},
     false},
    // The attack order's question is asked with the line cleared, whatever it showed.
    {"AttackOrder",
     44,
     OperationsPhase,
     [] {},
     {{At::Line, 64}},
     {At::Castle, 3},
     "那古野城は、我家の城です",
     {{At::Castle, 4}},
     true},
};

INSTANTIATE_TEST_SUITE_P(EveryCommand, PickQuestions, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PickQuestion>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace pick_questions
