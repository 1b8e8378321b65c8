// The house grid window: where its cells lie, what a click or the pointer does, what SetItem takes,
// and the level buttons that colour the houses of one level.

#include <gtest/gtest.h>

#include <string>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/button.h"
#include "support/list_world.h"
#include "windows/daim_list_palette.h"

namespace {
// A namespace of its own, so that the using-directive reaches no later file of a unity batch.
namespace daim_list_test {

using namespace list_world;

// A grid that records its picks.
class RecordingGrid : public DaimListClient {
 public:
  void OnPick(int cell) override { picks.push_back(cell); }
  std::vector<int> picks;
};

class HouseGridWindow : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    BuildHouseWorld();
    grid = new RecordingGrid;
    Client().daimListPalette = new DaimListPalette(&Client(), "大名一覧", grid);
  }
  void TearDown() override {
    delete Client().daimListPalette;
    ListTest::TearDown();
  }
  RecordingGrid* grid = nullptr;
};

TEST(HouseGridCells, TheGridAsATable) {
  struct Case {
    int x, y, cell;
  };
  const Case cases[] = {
      {14, 0, 0},  {158, 0, 0},   {159, 0, -1},   {166, 0, 1},    {310, 16, 1},  {311, 16, -1},
      {462, 4, 2}, {463, 4, -1},  {614, 4, 3},    {615, 4, -1},   {13, 0, -1},   {20, 17, -1},
      {20, 20, 4}, {14, 300, 60}, {158, 316, 60}, {166, 300, -1}, {14, 317, -1}, {300, 340, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(DaimListClient::CellAt(TPoint(c.x, c.y)), c.cell) << c.x << "," << c.y;
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(DaimListClient::CellAt(TPoint(158 + 152 * column, 100)), 20 + column);
    EXPECT_EQ(DaimListClient::CellAt(TPoint(159 + 152 * column, 100)), -1);
  }
  EXPECT_EQ(DaimListClient::CellRect(60), TRect(14, 300, 158, 316));
  EXPECT_EQ(DaimListClient::CellRect(61), TRect(14, 300, 158, 316)) << "above 60: cell 60's";
  EXPECT_EQ(DaimListClient::CellRect(-1), TRect(14, 0, 614, 316));
}

TEST_F(HouseGridWindow, SetItemTakesOnlyCellsOfTheGridAndTextsThatFit) {
  grid->SetItem(5, "    徳川家 親密 従", 2);
  EXPECT_STREQ(grid->cells[5].text, "    徳川家 親密 従");
  EXPECT_EQ(grid->cells[5].colour, ListLineColour(2));
  const std::string before = grid->cells[60].text;
  grid->SetItem(61, "x", 2);
  grid->SetItem(-1, "x", 2);
  grid->SetItem(60, std::string(160, 'a').c_str(), 2);
  EXPECT_EQ(grid->cells[60].text, before);
  grid->SetItem(60, std::string(159, 'a').c_str(), 6);
  EXPECT_EQ(std::string(grid->cells[60].text).size(), 159u);
}

TEST_F(HouseGridWindow, ALeftReleaseOnACellPicksItAndNothingElseDoes) {
  grid->SetHideLevelButtons(true);
  Client().daimListPalette->Create();
  grid->EvLButtonUp(0, TPoint(20, 300));
  grid->EvLButtonUp(0, TPoint(20, 330));  // the band of the hidden buttons
  grid->EvLButtonUp(0, TPoint(159, 10));
  grid->EvRButtonUp(0, TPoint(20, 20));
  EXPECT_EQ(grid->picks, std::vector<int>{60});
  EXPECT_FALSE(grid->levelButtons[0]->IsWindowVisible());
  // The pointer highlights one cell at a time, not while a button is held.
  grid->EvMouseMove(0, TPoint(20, 20));
  EXPECT_EQ(grid->cells[4].highlighted, 1);
  grid->EvMouseMove(MK_LBUTTON, TPoint(20, 40));
  EXPECT_EQ(grid->cells[8].highlighted, 0);
  grid->EvMouseMove(0, TPoint(20, 40));
  EXPECT_EQ(grid->cells[4].highlighted, 0);
  EXPECT_EQ(grid->cells[8].highlighted, 1);
  EXPECT_EQ(DaimListClient::hoverCell, 8);
}

TEST_F(HouseGridWindow, TheLevelButtonsColourOneLevelAndTheSameButtonAgainRestores) {
  // Ranks: 織田 (the player) 1, so level 2; 武田 1; 上杉 0; 北条 2; 徳川 0; 浅井 1.
  const uint8_t ranks[] = {0, 1, 1, 0, 2, 0, 1};
  for (int h = 1; h <= 6; ++h) Houses[h].rank = ranks[h];
  Houses[1].attitude[2] = 0;  // a byte of 0 shows and becomes 1
  Client().FillHouseGrid(0, 0);
  EXPECT_EQ(Houses[1].attitude[2], 1);
  EXPECT_STREQ(grid->cells[2].text, "    武田家 絶交 －");
  EXPECT_STREQ(grid->cells[1].text, "    織田家 ---- 主");
  const auto colours = [&] {
    std::vector<TColor> c;
    for (int h = 1; h <= 6; ++h) c.push_back(grid->cells[h].colour);
    return c;
  };
  const TColor white = ListLineColour(7), yellow = ListLineColour(6), red = ListLineColour(2);
  const std::vector<TColor> normal = {yellow, white, white, white, white, white};
  EXPECT_EQ(colours(), normal);

  grid->CmLevel(2);  // 豪族
  EXPECT_EQ(colours(), (std::vector<TColor>{red, red, white, white, white, red}));
  EXPECT_EQ(grid->levelFilter, 2);
  Client().daimListPalette->Create();
  PumpWaitingMessages();
  EXPECT_TRUE(Client().daimListPalette->GrabToPng(ArtifactPath("house_grid_level_2.png")));
  grid->CmLevel(2);
  EXPECT_EQ(colours(), normal);
  EXPECT_EQ(grid->levelFilter, 0);
  grid->CmLevel(2);
  grid->CmLevel(1);  // 国人 after 豪族: only level 1 red, the player white
  EXPECT_EQ(colours(), (std::vector<TColor>{white, white, red, white, red, white}));
  EXPECT_EQ(grid->levelFilter, 1);
}

}  // namespace daim_list_test
}  // namespace
