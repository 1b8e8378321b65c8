// Menu 100 on the game object: enablers, check marks and the option commands.

#include <gtest/gtest.h>

#include "model/game_state.h"
#include "platform/dc.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"

namespace {

// Every test starts from a freshly built application, with the menu state as Build leaves it.
class MenuCommands : public GameAppTest {
 protected:
  void SetUp() override { Build(); }
  // Asks the frame to fill in the enabler for one command id; the tests read its enabled and
  // checked fields.
  TCommandEnabler Query(int id) { return Frame().QueryCommand(id); }
};

TEST_F(MenuCommands, FileItemsNeedTheCommandPaletteAndNoRunningCommand) {
  struct Case {
    uint8_t paletteOpen;
    uint8_t busy;
    bool enabled;
  };
  // Only the case with the palette open and no command running enables the file items; busy alone,
  // or the palette alone, is not enough.
  for (const Case& c : {Case{0, 0, false}, Case{1, 1, false}, Case{1, 0, true}, Case{0, 1, false}}) {
    Ui.openFlags[OpenFlag::Command] = c.paletteOpen;
    Ui.commandBusy = c.busy;
    for (int id : {CmSaveScenario, CmEndScenario, CmExit})
      EXPECT_EQ(Query(id).enabled, c.enabled) << id << " palette " << int(c.paletteOpen) << " busy " << int(c.busy);
    // The options and palette toggles only ask for the palette.
    for (int id : {CmSound, CmBattlePictures, CmHousePalette, CmProvincePalette, CmMessagePalette})
      EXPECT_EQ(Query(id).enabled, c.paletteOpen == 1) << id;
  }
  // With the palette closed again, these items must still be enabled, so they do not depend on the
  // palette at all.
  Ui.openFlags[OpenFlag::Command] = 0;
  for (int id : {CmWallpaper1, CmWallpaperPlain, CmEventAbove, CmEventBelow, CmHelp})
    EXPECT_TRUE(Query(id).enabled) << id << " is always enabled";
}

TEST_F(MenuCommands, SwitchesToggleAndCarryCheckMarks) {
  struct Case {
    int id;
    uint8_t* field;
  };
  // Each case points at the Game field its command flips; the field is zeroed first so the toggle
  // starts from a known state and two dispatches bring it back to 0.
  for (const Case& c : {Case{CmSound, &Game.musicOn}, Case{CmBattlePictures, &Game.battleAnim}}) {
    *c.field = 0;
    EXPECT_FALSE(Query(c.id).checked);
    Frame().DispatchCommand(c.id);
    EXPECT_EQ(*c.field, 1);
    EXPECT_TRUE(Query(c.id).checked);
    Frame().DispatchCommand(c.id);
    EXPECT_EQ(*c.field, 0);
  }
  // The two event-picture items act as a pair: choosing one sets eventAbove and moves the check
  // mark off the other.
  Frame().DispatchCommand(CmEventAbove);
  EXPECT_EQ(Ui.eventAbove, 1);
  EXPECT_TRUE(Query(CmEventAbove).checked);
  EXPECT_FALSE(Query(CmEventBelow).checked);
  Frame().DispatchCommand(CmEventBelow);
  EXPECT_EQ(Ui.eventAbove, 0);
}

TEST_F(MenuCommands, WallpaperChoiceLoadsOnlyWhenItChanges) {
  // Wallpaper 0 matches CmWallpaper1, 1 matches CmWallpaper2, 2 matches CmWallpaper3, and -1
  // matches the plain choice.
  EXPECT_EQ(Game.wallpaper, 0);
  EXPECT_TRUE(Query(CmWallpaper1).checked);
  Frame().DispatchCommand(CmWallpaper2);
  EXPECT_EQ(Game.wallpaper, 1);
  EXPECT_TRUE(Query(CmWallpaper2).checked);
  EXPECT_FALSE(Query(CmWallpaper1).checked);
  // Choosing the shown wallpaper again must not reload it: with its file gone nothing fails.
  folder.Remove("WALL02.BMP");
  EXPECT_NO_THROW(Frame().DispatchCommand(CmWallpaper2));
  Frame().DispatchCommand(CmWallpaperPlain);
  EXPECT_EQ(Game.wallpaper, -1);
  EXPECT_TRUE(Query(CmWallpaperPlain).checked);
  Frame().DispatchCommand(CmWallpaper3);
  EXPECT_EQ(Game.wallpaper, 2);
}

}  // namespace
