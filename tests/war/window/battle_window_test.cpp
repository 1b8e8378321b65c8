// The battle window's core: where its frame goes, what its client reads, and how its timer walks
// the battle's rows: all in the first tick with no human side, one a tick with one.

#include "war/window/battle_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "gfx/field_dib.h"
#include "gfx/palette.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "support/battle_driver.h"
#include "support/game_app.h"
#include "support/tiny_houses.h"
#include "support/tiny_world.h"
#include "ui/inform.h"
#include "war/battle/battle_steps.h"

namespace {

// Oda's corps 64 stands before Takeda's castle 6.
class BattleWindow : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    BuildTinyWorld(1560, 2);
    Castles[6].attackers[0] = 64;
    Castles[2].garrison[0] = NoCorps;
    for (uint16_t g : {10, 11, 20}) Generals[g].soldiers = 40;
    BattleWork.castle = 6;
    modals.Always([this](ModalRun& run) {
      if (dynamic_cast<Inform*>(&run.window)) {  // the battle's notices and pauses, noted and ended
        shown.push_back(run.caption + ": " + run.text);
        run.window.CloseWindow(IDOK);
        return;
      }
      if (field.Answer(run)) return;  // the player's field battle, fought by clicks
      if (run.caption == "合戦") {
        visible = run.window.IsWindowVisible();
        return;
      }
      shown.push_back(run.caption + ": " + run.text);
      run.window.CloseWindow(IDOK);
    });
  }
  // Runs one battle window; returns the code of the battle row its last tick ran.
  uint32_t RunBattle() {
    Client().KillTimer(1);  // the main script waits, as it does for every battle
    BattlePalette palette(&Client(), "合戦");
    palette.Execute();
    return palette.Client().Command().StepCode();
  }
  bool visible = true;
  std::vector<std::string> shown;
  BattleDriver field;
};

TEST_F(BattleWindow, TheFrameTakesItsSlotAndStaysHidden) {
  BattlePalette palette(&Client(), "合戦");
  const PalettePos& pos = Ui.palettePos[PaletteSlot::Battle];
  EXPECT_EQ(pos.x, Client().GetWindowRect().left) << "never placed: the parent's top-left";
  EXPECT_EQ(pos.y, Client().GetWindowRect().top);
  EXPECT_FALSE(palette.Attr().visible);
  palette.Create();
  EXPECT_EQ(palette.Client().GetClientRect().Width(), BattleClient::Width);
  EXPECT_EQ(palette.Client().GetClientRect().Height(), BattleClient::Height);
  palette.EvMove(TPoint(30, 40));
  EXPECT_EQ(pos.x, 30);
  EXPECT_EQ(pos.y, 40);
}

// The field surface is made only when something draws on it, but always as it would have been
// made with the window: coloured by the shared palette of the window's opening.
TEST_F(BattleWindow, TheFieldMadeLateHasTheColoursOfTheWindowsOpening) {
  ASSERT_NE(Game.palette, nullptr);
  PaletteEntry opening{};
  ASSERT_TRUE(Game.palette->GetPaletteEntry(130, opening));
  BattlePalette palette(&Client(), "合戦");
  const PaletteEntry later{static_cast<uint8_t>(opening.peRed ^ 0xFF), 1, 2, 0};
  Game.palette->SetPaletteEntries(130, 1, &later);
  const RgbQuad colour = palette.Client().Field().Color(130);
  EXPECT_EQ(colour.red, opening.peRed);
  EXPECT_EQ(colour.green, opening.peGreen);
  EXPECT_EQ(colour.blue, opening.peBlue);
  Game.palette->SetPaletteEntries(130, 1, &opening);
}

TEST_F(BattleWindow, WithNoHumanSideTheWholeBattleRunsInTheFirstTickOnly) {
  // A second tick would walk row 1 again after the battle had ended.
  EXPECT_EQ(RunBattle(), BattleStep::SetUp);
  EXPECT_FALSE(visible);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(BattleWork.viewMode, ViewNoHumanSide);
  for (uint16_t slot : Castles[6].attackers) EXPECT_EQ(slot, NoCorps);
}

TEST_F(BattleWindow, ThePlayersBattleWalksOneRowATickToTheEnd) {
  Game.playerHouse = Takeda;
  Ui.computerFightsPlayerBattles = 0;
  const uint32_t last = RunBattle();
  Ui.computerFightsPlayerBattles = 1;
  EXPECT_EQ(last, BattleStep::End);
  EXPECT_FALSE(visible);
  // The player watches: told of the attack, the weather and each of his half-rounds, then how the
  // field ended; the attackers fall back, and he is told.
  const auto told = [&](const std::string& text) {
    return std::any_of(shown.begin(), shown.end(), [&](const std::string& s) { return s.find(text) == 0; });
  };
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), ": ") << "the pause after the attack is told";
  EXPECT_TRUE(told("天候は、"));
  EXPECT_TRUE(told("ＲＯＵＮＤ  1: "));
  EXPECT_TRUE(told("武田  軍の攻撃: ")) << "the player's half-round";
  EXPECT_TRUE(told("織田  軍は退却しました: "));
  EXPECT_EQ(BattleWork.viewMode, ViewPlayerDefends);
  for (uint16_t slot : Castles[6].attackers) EXPECT_EQ(slot, NoCorps);
}

TEST_F(BattleWindow, AMissingPanelPictureFailsTheConstruction) {
  folder.Remove("FIELD/BATTLE.BMP");
  EXPECT_THROW(BattleClient(nullptr, ""), FileError);
  ASSERT_EQ(shown.size(), 1u) << "the missing file is named once";
  EXPECT_NE(shown[0].find(".\\FIELD\\BATTLE.BMP"), std::string::npos);
}

}  // namespace
