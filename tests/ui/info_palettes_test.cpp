// The house and province palettes: their three lines, and how the game opens and toggles them.

#include "ui/info_palettes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/grabbed_picture.h"
#include "support/tiny_world.h"
#include "ui/msg_palette.h"

namespace {

class InfoPalettes : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildTinyWorld(1565, 1);
    Game.playerHouse = 1;
    Game.actingHouse = 1;
    Game.curProvince = 0;
    std::memcpy(Provinces[0].name, "尾張", 5);
    Houses[1].courtTitle = NoCourtTitle;
  }
};

TEST_F(InfoPalettes, HouseLines) {
  struct Case {
    uint8_t title;
    uint8_t prestige;
    uint8_t mobilised;
    const char* line1;
    const char* line3;
  };
  const Case cases[] = {
      {0xFF, 5, 0, "  織田  家 戦国大名 なし         威信  5", "動員  20 軍団   1 総兵      00 総鉄炮       0"},
      // 参議 needs prestige 17: below it the title shows as lapsed.
      {30, 12, 0, "  織田  家 戦国大名 前参議       威信 12", "動員  20 軍団   1 総兵      00 総鉄炮       0"},
      {30, 17, 1, "  織田  家 戦国大名   参議       威信 17", "動員 100 軍団   1 総兵      00 総鉄炮       0"},
      // 守護 needs 8, below 16: never lapsed.
      {0, 1, 0, "  織田  家 戦国大名   守護       威信  1", "動員  20 軍団   1 総兵      00 総鉄炮       0"},
  };
  for (const Case& c : cases) {
    Houses[1].courtTitle = c.title;
    Houses[1].prestige = c.prestige;
    Houses[1].mobilisation = 20;
    Houses[1].mobilised = c.mobilised;
    DaimClient client;
    EXPECT_EQ(std::string(client.lines[0]), c.line1);
    EXPECT_EQ(std::string(client.lines[2]), c.line3);
  }
}

TEST_F(InfoPalettes, ProvinceLines) {
  Provinces[0].koku = 570;
  Provinces[0].kokuMax = 600;
  KuniClient split;
  EXPECT_EQ(std::string(split.lines[0]), "  尾張国    勢力混在  石高  57/60");
  EXPECT_EQ(std::string(split.lines[2]), "住民   0   兵質   0   城数   2/ 6");
  for (uint16_t c = 0; c < 6; ++c) Castles[c].ownerHouse = 1;
  KuniClient held;
  EXPECT_EQ(std::string(held.lines[0]), "  尾張国    織田  家  石高  57/60");
  EXPECT_EQ(std::string(held.lines[1]), "支配 100   収穫   0   鉱山   0/ 0");
}

// The castle count is the player's; control is the acting house's.
TEST_F(InfoPalettes, ProvinceControlIsForTheActingHouse) {
  Game.actingHouse = 2;
  KuniClient client;
  EXPECT_EQ(Provinces[0].controlPct, 16);
  EXPECT_EQ(std::string(client.lines[2]).substr(22), "城数   2/ 6");
}

// A redraw shows the lines of the world as it stands, as a rebuild does, and leaves the figures a
// rebuild keeps for the rules (the house's soldiers and the player's koku, the province's owner and
// control) as the last rebuild left them.
TEST_F(InfoPalettes, ARedrawShowsTheWorldAndKeepsNoFigureForTheRules) {
  DaimClient house;
  KuniClient province;
  Generals[10].soldiers = 30;
  Provinces[0].koku = 570;
  for (uint16_t c = 0; c < 6; ++c) Castles[c].ownerHouse = 1;
  ForgetHouseControl();
  const auto figures = [] {
    return std::vector<int>{static_cast<int>(Houses[1].totalSoldiers), Houses[1].totalKoku, Provinces[0].ownerHouse,
                            Provinces[0].controlPct};
  };
  const std::vector<int> kept = figures();
  house.Redraw();
  province.Redraw();
  EXPECT_EQ(figures(), kept) << "the redraw kept nothing";

  DaimClient rebuiltHouse;
  KuniClient rebuiltProvince;
  EXPECT_NE(figures(), kept);
  EXPECT_EQ(figures(), (std::vector<int>{static_cast<int>(CountHouseSoldiers(1)), 570, 1, 100}))
      << "a rebuild keeps what the world now gives";
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(house.Line(i), rebuiltHouse.Line(i)) << "house line " << i;
    EXPECT_STREQ(province.Line(i), rebuiltProvince.Line(i)) << "province line " << i;
  }
}

TEST_F(InfoPalettes, OpenedTogetherAndToggledFromTheMenu) {
  Client().OpenInfoPalettes();
  for (int flag : {OpenFlag::House, OpenFlag::Province, OpenFlag::Message}) EXPECT_EQ(Ui.openFlags[flag], 1);
  const TRect owner = Client().GetWindowRect();
  EXPECT_EQ(Client().daimPalette->GetWindowRect().TopLeft(), owner.TopLeft());
  EXPECT_EQ(Client().kuniPalette->GetWindowRect().TopLeft(), TPoint(owner.left + 374, owner.top));
  Ui.openFlags[OpenFlag::Command] = 1;  // the player's turn
  EXPECT_TRUE(Frame().QueryCommand(CmHousePalette).checked);
  Frame().DispatchCommand(CmHousePalette);
  OneLoopPass();
  EXPECT_EQ(Ui.openFlags[OpenFlag::House], 0);
  EXPECT_FALSE(Frame().QueryCommand(CmHousePalette).checked);
  Frame().DispatchCommand(CmHousePalette);
  EXPECT_EQ(Ui.openFlags[OpenFlag::House], 1);
  Ui.openFlags[OpenFlag::Command] = 0;
}

// The frame's picture shows the palettes at their places over the map: each line of the house and
// province palettes in black and the message in its colour, on the lines where they are drawn.
TEST_F(InfoPalettes, PictureOfTheFrameWithThePalettes) {
  Client().ResetToTitle();
  Client().DrawRankFrame();
  Client().ColourMap(1, 1);
  Client().OpenInfoPalettes();
  Client().ShowMessage("どの大名から始めますか？（国をクリックして下さい）");
  PumpWaitingMessages();
  const QImage picture = GrabbedPicture(Frame(), "frame_with_palettes.png");
  ASSERT_FALSE(picture.isNull());
  const auto inkOnLine = [&](const TWindow& client, int line, TColor ink) {
    const QRect band = InPicture(Frame(), client, TRect(0, 2 + 20 * line, client.GetClientRect().right, 18 + 20 * line));
    const QColor shown = Shown(ink);
    return CountPixels(picture, band, [&](QColor c) { return c == shown; });
  };
  for (const TWindow* client : {static_cast<const TWindow*>(&Client().daimPalette->Client()),
                                static_cast<const TWindow*>(&Client().kuniPalette->Client())})
    for (int line = 0; line < 3; ++line)
      EXPECT_GT(inkOnLine(*client, line, TColor::Black()), 30) << "line " << line;
  EXPECT_GT(inkOnLine(Client().msgPalette->Client(), 0, TColor(static_cast<uint32_t>(LastMessage.colour))), 30)
      << "the message";
}

}  // namespace
