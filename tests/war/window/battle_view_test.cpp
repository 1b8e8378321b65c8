// The battle window's siege view: the captions it keeps, the clicks of the assault pick, and a
// right click that the siege view never takes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstring>
#include <string>

#include "gfx/field_dib.h"
#include "model/battle_work.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "support/game_app.h"
#include "support/game_folder.h"
#include "support/grabbed_picture.h"
#include "support/siege_world.h"
#include "support/tiny_world.h"
#include "war/siege/siege_groups.h"
#include "war/window/battle_window.h"

namespace {

// The defender has one corps and the attacker three, 64 to 66, all marched, so the pick has groups
// 0 to 2. The palette is created and the view set to display mode 1 before each test.
class SiegeView : public GameAppTest, public SiegeTables {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildSiegeWorld();
    AddCorps(Defender, 70, BattleCastleId, {{DefenderHead, 20}, {211, 20}});
    AddCorps(Attacker, 64, Home, {{AttackerHead, 30}, {101, 30}});
    AddCorps(Attacker, 65, Home, {{102, 30}});
    AddCorps(Attacker, 66, Home, {{103, 30}});
    for (uint16_t corps : {64, 65, 66}) March(corps);
    SetUpBattle();
    palette = std::make_unique<BattlePalette>(&Client(), "合戦");
    palette->Create();
    view().SetDisplayMode(1);
  }
  // The window is destroyed in TearDown, before GameAppTest's own teardown runs.
  void TearDown() override { palette.reset(); }
  BattleClient& view() { return palette->Client(); }
  std::unique_ptr<BattlePalette> palette;
};

TEST_F(SiegeView, ACaptionMovesAlwaysAndTakesTextsBelow160Bytes) {
  const std::string fits(159, 'a'), tooLong(160, 'b');
  view().SetCaption(0, 184, 176, fits.c_str());
  EXPECT_EQ(view().CaptionText(0), fits);
  // 159 bytes fit, but 160 are refused, and CaptionText keeps the previous text.
  view().SetCaption(0, 240, 192, tooLong.c_str());
  EXPECT_EQ(view().CaptionText(0), fits) << "the old text stays";
}

// A left click at (x, y) in the view's client, with the group it should pick.
struct PickCase {
  int x, y;
  int group;  // -1: the click is not taken
};

TEST_F(SiegeView, TheAssaultPickTakesTheGroupUnderTheClickOnce) {
  // The cases sit on the edges of three bands, each 152 wide with y from 240 to 391: x 8–159 is
  // group 0, 160–311 is group 1 and 312–463 is group 2. One pixel past any edge (x 7 or 464, y 239
  // or 392) picks nothing.
  const PickCase cases[] = {
      {8, 240, 0},   {159, 300, 0}, {160, 300, 1},  {311, 300, 1},  {312, 300, 2},
      {463, 391, 2}, {7, 300, -1},  {464, 300, -1}, {200, 239, -1}, {200, 392, -1},
  };
  for (const PickCase& c : cases) {
    // The acted flags and the pick are cleared on each pass, because a leader already marked acted
    // refuses the pick, as the end of this test shows.
    for (int g = 0; g < BattleGroupCount; ++g) GroupLeader(0, g).acted = 0;
    view().ClearPickedCorps();
    // The first argument turns the taking of left clicks on.
    view().SetClicksTaken(1, 0);
    view().EvLButtonUp(0, TPoint(c.x, c.y));
    EXPECT_EQ(view().PickedCorps(), c.group) << c.x << ", " << c.y;
    if (c.group >= 0) {
      EXPECT_EQ(GroupLeader(0, c.group).acted, 1);
    }
  }
  // A second click before the step took the first is ignored, and so is a group already ordered.
  view().ClearPickedCorps();
  for (int g = 0; g < BattleGroupCount; ++g) GroupLeader(0, g).acted = 0;
  // The first click picks group 0. The second comes while that pick is still held, so it is
  // refused and group 1 stays unacted.
  view().EvLButtonUp(0, TPoint(20, 300));
  view().EvLButtonUp(0, TPoint(200, 300));
  EXPECT_EQ(view().PickedCorps(), 0);
  EXPECT_EQ(GroupLeader(0, 1).acted, 0);
  view().ClearPickedCorps();
  view().EvLButtonUp(0, TPoint(20, 300));
  EXPECT_EQ(view().PickedCorps(), -1) << "group 0's leader byte is set";
  // The pick is marked on the field in colour type 4.
  EXPECT_EQ(view().Field().Row(300)[20], 240 + 4);
  // Without the left clicks taken nothing happens.
  view().SetClicksTaken(0, 0);
  view().EvLButtonUp(0, TPoint(200, 300));
  EXPECT_EQ(view().PickedCorps(), -1);
}

TEST_F(SiegeView, ARightClickInTheSiegeViewOpensNothing) {
  int opened = 0;
  modals.Always([&](ModalRun& run) {
    ++opened;
    run.window.CloseWindow(IDCANCEL);
  });
  // Right clicks are taken too, yet the siege view opens no modal, so the counter stays at 0.
  view().SetClicksTaken(1, 1);
  view().EvRButtonUp(0, TPoint(300, 200));
  EXPECT_EQ(opened, 0);
}

TEST_F(SiegeView, TheSceneShowsTheFrameAndTheOutcomeShrinksItWithoutActivating) {
  // The palette is created hidden. ShowSiegeScene shows it, forces display mode 1 and gives the
  // client the fixed battle width.
  EXPECT_FALSE(palette->Attr().visible);
  const TRect before = palette->GetWindowRect();
  BattleWork.viewMode = ViewPlayerAttacks;
  view().SetDisplayMode(0);
  view().ShowSiegeScene();
  EXPECT_TRUE(palette->Attr().visible);
  EXPECT_EQ(view().DisplayMode(), 1);
  EXPECT_EQ(view().GetClientRect().Width(), BattleClient::Width);
  // Mid-pick: the first group has been taken.
  view().SetCaption(0, 184, 176, "強襲の順番を決めます");
  view().SetCaption(1, 184, 204, "第弐軍団は、どの軍団にしますか");
  view().SetClicksTaken(1, 0);
  view().EvLButtonUp(0, TPoint(40, 300));
  EXPECT_TRUE(palette->GrabToPng(ArtifactPath("siege_view_attacker_pick.png")));

  // ShrinkFrame brings the window to 0×0 but keeps its top-left corner where it was.
  view().ShrinkFrame();
  const TRect after = palette->GetWindowRect();
  EXPECT_EQ(after.Width(), 0);
  EXPECT_EQ(after.Height(), 0);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
}

// The camp at the right shows the besiegers' banners: the player's own blue when he attacks, the
// enemy's red when he defends.
TEST_F(SiegeView, TheDefendersSceneShowsTheEnemysCamp) {
  // Loose colour tests: one channel above 160 and the other two below 96.
  const auto red = [](QColor c) { return c.red() > 160 && c.green() < 96 && c.blue() < 96; };
  const auto blue = [](QColor c) { return c.blue() > 160 && c.red() < 96 && c.green() < 96; };
  // The camp rectangle is in client coordinates. InPicture maps it into the grabbed picture of the
  // whole palette.
  const TRect camp(476, 184, 632, 400);
  const struct Case {
    uint8_t viewMode;
    const char* picture;
    bool redBanners;
  } cases[] = {{ViewPlayerDefends, "siege_view_defender.png", true}, {ViewPlayerAttacks, "siege_view_attacker.png", false}};
  for (const Case& c : cases) {
    BattleWork.viewMode = c.viewMode;
    view().ShowSiegeScene();
    view().SetCaption(0, 240, 192, "城は落ちませんでした");
    // Pending messages are pumped so the scene and the new caption are painted before the grab.
    PumpWaitingMessages();
    const QImage shot = GrabbedPicture(*palette, c.picture);
    ASSERT_FALSE(shot.isNull()) << c.picture;
    const QRect shown = InPicture(*palette, view(), camp);
    EXPECT_EQ(CountPixels(shot, shown, red) > 0, c.redBanners) << c.picture;
    EXPECT_EQ(CountPixels(shot, shown, blue) > 0, !c.redBanners) << c.picture;
  }
}

}  // namespace
