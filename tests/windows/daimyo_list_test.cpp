// The house grid of the diplomatic commands: which houses each command offers and why it refuses
// the others, the cells' texts and colours, and what a click on a refused house tells the player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/list_world.h"
#include "windows/daim_list_palette.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace daimyo_list_test {

using namespace list_world;

// What the open grid shows: each cell's text and its colour type.
struct Cells {
  // Indexed by house id, one entry per cell; each cell's text is copied into a std::string at
  // construction, so later builds of the grid do not change a Cells already taken.
  std::string text[HouseCount];
  // Stays 0 when a cell's colour matches none of types 2, 6 and 7, the red, yellow and white of
  // the grid; a cell in another colour shows up as 0.
  int colour[HouseCount] = {};
  explicit Cells(const DaimListClient& grid) {
    for (std::size_t h = 0; h < HouseCount; ++h) {
      text[h] = grid.cells[h].text;
      // The colour is compared against the palette entry of each type in turn; if two types shared
      // one colour, the last of them would be recorded.
      for (int type : {2, 6, 7})
        if (grid.cells[h].colour == ListLineColour(type)) colour[h] = type;
    }
  }
};

// Each test starts from a fresh house world and a grid palette made with new and held by the
// client's daimListPalette; TearDown deletes it.
class HouseGrid : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    BuildHouseWorld();
    Client().daimListPalette = new DaimListPalette(&Client(), "大名一覧");
  }
  void TearDown() override {
    delete Client().daimListPalette;
    ListTest::TearDown();
  }
  // A read-only view of the palette's grid; Cells copies its texts and colours.
  const DaimListClient& Grid() const { return Client().daimListPalette->Client(); }
  // A field of the rows of houses 2-6.
  static std::vector<int> OfHouses2To6(uint8_t ListRow::*field) {
    std::vector<int> values;
    for (int h = 2; h <= 6; ++h) values.push_back(Game.listRows[h].*field);
    return values;
  }
};

TEST_F(HouseGrid, WhichHousesEachCommandOffers) {
  struct Case {
    const char* name;
    uint8_t command;
    void (*change)();
    // A state of 0 means the house is offered; any other value is the reason it is refused, and
    // the colour type is the row's extraA.
    std::vector<int> states, colours;  // of houses 2 武田, 3 上杉, 4 北条, 5 徳川, 6 浅井
  };
  // Worked number: 使者派遣 with 70 money refuses only 武田 with state 2, since 50 + 30 = 80 is above
  // 70, while 50 + 10 = 60 is not.
  const Case cases[] = {
      {"援軍要請: a bordering vassal", 33, nullptr, {47, 48, 47, 0, 48}, {2, 2, 2, 7, 2}},
      {"援軍要請: negotiated with this turn",
       33,
       [] { Houses[5].negotiated = 1; },
       {47, 48, 47, 49, 48},
       {2, 2, 2, 6, 2}},
      {"使者派遣: anyone the purse reaches", 36, nullptr, {0, 0, 0, 0, 0}, {7, 7, 7, 7, 7}},
      {"使者派遣: 50 + 30 for 武田 is above 70, 50 + 10 is not",
       36,
       [] { Houses[1].money = 70; },
       {2, 0, 0, 0, 0},
       {2, 7, 7, 7, 7}},
      {"使者派遣: negotiated", 36, [] { Houses[3].negotiated = 1; }, {0, 49, 0, 0, 0}, {7, 6, 7, 7, 7}},
      {"大名従属: a free bordering house", 37, nullptr, {0, 48, 125, 50, 48}, {7, 2, 2, 2, 2}},
      {"大名従属: more than half the player's koku",
       37,
       [] { GiveCastles(7, 11, 2); },
       {33, 48, 125, 50, 48},
       {2, 2, 2, 2, 2}},
      {"大名従属: 100 + 60 is above 150", 37, [] { Houses[1].money = 150; }, {2, 48, 125, 50, 48}, {2, 2, 2, 2, 2}},
      {"大名従属: negotiated", 37, [] { Houses[2].negotiated = 1; }, {49, 48, 125, 50, 48}, {6, 2, 2, 2, 2}},
      {"大名従属: eight relations already",
       37,
       [] {
         // Six relations are added by comma expressions; the case name counts eight in all, and
         // only 武田, offered before, turns to state 54.
         Relate(1, 12, 0, 2), Relate(1, 13, 0, 3), Relate(1, 14, 0, 4), Relate(1, 15, 0, 5), Relate(1, 16, 0, 6),
             Relate(1, 17, 0, 7);
       },
       {54, 48, 125, 50, 48},
       {2, 2, 2, 2, 2}},
      {"大名臣従: a bordering vassal", 38, nullptr, {47, 48, 47, 0, 48}, {2, 2, 2, 7, 2}},
      {"大名臣従: more than a third of the player's koku",
       38,
       [] { GiveCastles(7, 11, 5); },
       {47, 48, 47, 33, 48},
       {2, 2, 2, 2, 2}},
      {"大名臣従: 65 corps together",
       38,
       [] {
         // Fills the corps slots from 2 up with made-up ids 100 + i; the case name puts the total
         // at 65 corps, and only 徳川, offered before, turns to 51.
         for (uint16_t i = 2; i < CorpsListSlots; ++i) Houses[1].corpsList[i] = static_cast<uint16_t>(100 + i);
       },
       {47, 48, 47, 51, 48},
       {2, 2, 2, 2, 2}},
      {"大名臣従: 100 + 20 is above 110", 38, [] { Houses[1].money = 110; }, {47, 48, 47, 2, 48}, {2, 2, 2, 2, 2}},
      {"同盟破棄: the ally and the vassal", 39, nullptr, {52, 52, 52, 0, 0}, {2, 2, 2, 7, 7}},
      {"同盟破棄: below the fee of 50", 39, [] { Houses[1].money = 49; }, {52, 52, 52, 2, 2}, {2, 2, 2, 2, 2}},
      {"同盟破棄: negotiated", 39, [] { Houses[6].negotiated = 1; }, {52, 52, 52, 0, 49}, {2, 2, 2, 7, 6}},
      {"another command offers every living house", 8, nullptr, {0, 0, 0, 0, 0}, {7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is rebuilt for each case, because each change lambda writes to global tables that
    // would otherwise carry over into the next case.
    BuildHouseWorld();
    if (c.change) c.change();
    Game.commandId = c.command;
    Client().BuildDaimyoList();
    EXPECT_EQ(OfHouses2To6(&ListRow::state), c.states);
    // extraA holds the colour type of the row: 2 red, 6 yellow, 7 white.
    EXPECT_EQ(OfHouses2To6(&ListRow::extraA), c.colours);
    // Destroyed houses are red, the player's own yellow, whatever the command.
    for (int h : {0, 7, 60}) {
      // Houses 0, 7 and 60 are not living houses of this world: state 126, red, and id 0xFFFF, the
      // marker for a row with no house.
      EXPECT_EQ(Game.listRows[h].state, 126) << h;
      EXPECT_EQ(Game.listRows[h].extraA, 2) << h;
      EXPECT_EQ(uint16_t{Game.listRows[h].id}, 0xFFFF) << h;
    }
    // The player's house 1 always gets state 127 in yellow, whatever the command.
    EXPECT_EQ(Game.listRows[1].state, 127);
    EXPECT_EQ(Game.listRows[1].extraA, 6);
    EXPECT_EQ(uint16_t{Game.listRows[1].id}, 10);
  }
}

// Every flag is first set to 9, so that a flag the build leaves alone still reads 9 afterwards.
TEST_F(HouseGrid, TheBorderFlagIsWrittenOnlyForTheCommandsThatAskIt) {
  for (HouseRecord& house : Houses) house.aiRivalBand = 9;
  Game.commandId = 36;
  Client().BuildDaimyoList();
  EXPECT_EQ(Houses[2].aiRivalBand, 9);
  Game.commandId = 33;
  Client().BuildDaimyoList();
  // The flag is 1 for houses 1, 2, 4 and 5 and 0 for 3 and 6, the two that 援軍要請 refuses with 48,
  // the state whose click says the castles are not adjacent.
  const int expected[] = {0, 1, 1, 0, 1, 1, 0};
  for (int h = 0; h <= 6; ++h) EXPECT_EQ(Houses[h].aiRivalBand, expected[h]) << h;
  EXPECT_EQ(Houses[7].aiRivalBand, 0);
}

TEST_F(HouseGrid, CellsShowNameFeelingAndBond) {
  Game.commandId = 37;
  Client().BuildDaimyoList();
  Client().ShowDaimyoList();
  const Cells cells(Grid());
  // The destroyed house 0 shows dashes in every field, in red.
  EXPECT_EQ(cells.text[0], "-------- ---- --");
  EXPECT_EQ(cells.colour[0], 2);
  EXPECT_EQ(cells.text[1], "    織田家 ---- --");
  EXPECT_EQ(cells.colour[1], 6);
  EXPECT_EQ(cells.text[2], "    武田家 平常 －");
  EXPECT_EQ(cells.colour[2], 7);
  EXPECT_EQ(cells.text[3], "    上杉家 絶交 －");
  EXPECT_EQ(cells.text[4], "    北条家 盟友 －");
  EXPECT_EQ(cells.colour[4], 2);
  EXPECT_EQ(cells.text[5], "    徳川家 親密 従");
  EXPECT_EQ(cells.text[6], "    浅井家 盟友 同");
  // After the last house, 浅井, no id has ever been a house of this world: those cells stay empty.
  for (int h : {7, 60}) EXPECT_EQ(cells.text[h], "") << h;
}

// An attitude byte outside 1-100 shows the nearer end's word, never one past the table.
TEST_F(HouseGrid, AttitudesOutsideTheirRangeKeepToTheWords) {
  struct Case {
    uint8_t attitude;
    const char* cell;
  };
  const Case cases[] = {{0, "    武田家 絶交 －"},  {1, "    武田家 絶交 －"},   {20, "    武田家 絶交 －"},
                        {21, "    武田家 険悪 －"}, {100, "    武田家 盟友 －"}, {101, "    武田家 盟友 －"},
                        {255, "    武田家 盟友 －"}};
  for (const Case& c : cases) {
    // A uint8_t would print as a character, so the attitude is traced as an int.
    SCOPED_TRACE(int(c.attitude));
    Houses[1].attitude[2] = c.attitude;
    Game.commandId = 36;
    Client().BuildDaimyoList();
    // The tag is the index of the feeling word; it stays within 1-5 even for 0 and 255, so the
    // word table is never read past either end.
    EXPECT_GE(Game.listRows[2].tag, 1);
    EXPECT_LE(Game.listRows[2].tag, 5);
    Client().ShowDaimyoList();
    const Cells cells(Grid());
    EXPECT_EQ(cells.text[2], c.cell);
  }
}

TEST_F(HouseGrid, AClickOnAHouseTakesItOrSaysWhyNot) {
  Game.commandId = 37;
  Houses[1].money = 150;  // 武田 is now out of reach
  Houses[6].overlord = 6;
  Client().BuildDaimyoList();
  struct Case {
    uint8_t house;
    const char* message;  // none when the house is taken
  };
  // Each message follows a row's state: 126 destroyed, 127 the player, 2 too little money, 48 not
  // adjacent, 125 already subordinate to another house, and 50 already a vassal.
  const Case cases[] = {
      {0, "既に滅亡しています"},
      {1, "当家です"},
      {2, "残金が、足りません"},
      {3, "城が隣接していません"},
      {4, "  北条家は、  上杉家に従属しています"},
      {5, "従属大名です"},
  };
  // For a refused house the click returns 1, writes a system message in colour 255 and leaves the
  // row's state as it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.house));
    std::strcpy(LastMessage.text, "");
    const uint8_t before = Game.listRows[c.house].state;
    EXPECT_EQ(Client().ExplainDaimyoRow(c.house), 1);
    EXPECT_EQ(LastMessage.text, std::string(c.message));
    EXPECT_EQ(LastMessage.colour, 255) << "a system message";
    EXPECT_EQ(Game.listRows[c.house].state, before);
  }

  // Under 使者派遣 上杉 is offered, so a click returns 0, marks the row 0x80 and writes no message.
  Game.commandId = 36;
  Client().BuildDaimyoList();
  std::strcpy(LastMessage.text, "");
  EXPECT_EQ(Client().ExplainDaimyoRow(3), 0);
  EXPECT_EQ(Game.listRows[3].state, 0x80) << "the house is picked";
  EXPECT_STREQ(LastMessage.text, "");
  // A house index past the 61 cells is refused with 1 instead of being read out of range.
  EXPECT_EQ(Client().ExplainDaimyoRow(61), 1) << "no house past the table";
}

}  // namespace daimyo_list_test
}  // namespace
