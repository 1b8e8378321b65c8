// The game object's palette pointers read null once their windows have gone, however the program
// closed them, so a pointer kept to a closed palette cannot be followed.

#include <gtest/gtest.h>

#include <functional>

#include "model/game_state.h"
#include "platform/window.h"
#include "support/game_app.h"
#include "support/player_clicks.h"
#include "support/tiny_world.h"
#include "ui/info_palettes.h"
#include "windows/cmd_palette.h"
#include "windows/province_map_palette.h"

namespace {

// Province 0 is made current so that the province map has a province to show when a case opens it.
class PalettePointers : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Frame().Show(true);
    BuildTinyWorld(1565, 1);
    Game.playerHouse = 1;
    Game.phase = 2;
    Game.curProvince = 0;
  }
};

TEST_F(PalettePointers, ReadNullOnceTheirWindowsHaveGone) {
  TGxMDIClient& game = Client();
  struct Case {
    const char* what;
    std::function<void()> open;
    std::function<TWindow*()> pointer;
    std::function<void(TWindow&)> close;
  };
  // The cases close a palette in three ways, by a palette button, by a close box and by the menu
  // toggle, since the pointer must go null whichever way is used.
  const Case cases[] = {
      {"the command palette, by 終了", [&] { game.OpenCommandPalette(); }, [&] { return game.cmdPalette.get(); },
       [&](TWindow&) { game.cmdPalette->Client().PressButton(UsrCmd::EndTurnButton); }},
      {"the province map, by its close box", [&] { game.OpenProvinceMap(); }, [&] { return game.senPalette.get(); },
       [](TWindow& palette) { ClickCloseBox(palette); }},
      {"the house palette, by the menu",
       [&] {
         // The toggle would close a palette that is already open, so it is called only when the
         // open flag is clear.
         if (!Ui.openFlags[OpenFlag::House]) game.ToggleHousePalette();
       },
       [&] { return game.daimPalette.get(); }, [&](TWindow&) { game.ToggleHousePalette(); }},
      {"the province palette, by its close box",
       [&] {
         if (!Ui.openFlags[OpenFlag::Province]) game.ToggleProvincePalette();
       },
       [&] { return game.kuniPalette.get(); }, [](TWindow& palette) { ClickCloseBox(palette); }},
  };
  for (const Case& c : cases) {
    c.open();
    TWindow* palette = c.pointer();
    ASSERT_NE(palette, nullptr) << c.what;
    c.close(*palette);
    // One pass of the event loop runs before the check, so a window whose destruction completes on
    // that pass has gone by the time its pointer is read.
    OneLoopPass();
    EXPECT_EQ(c.pointer(), nullptr) << c.what;
  }
}

}  // namespace
