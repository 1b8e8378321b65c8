// シナリオ保存 from the menu bar during the player's turn: the command palette steps aside while the
// slot dialog and its question are up, and comes back whether the game was saved or not.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "model/game_state.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/menu_choice.h"
#include "support/tiny_world.h"
#include "windows/cmd_palette.h"

namespace {

class SaveMenu : public GameAppTest {
 protected:
  void SetUp() override {
    WriteTinyGame(folder);
    Build();
    Frame().Show(true);
    BuildTinyWorld(1565, 1);
    Game.playerHouse = 1;
    Game.phase = 2;
    Client().OpenCommandPalette();
  }
};

TEST_F(SaveMenu, TheCommandPaletteStepsAsideWhileTheSlotsAreAskedAndComesBack) {
  struct Case {
    const char* what;
    int slotButton;  // IDCANCEL: the slot dialog's ｷｬﾝｾﾙ
    bool saved;
  };
  const Case cases[] = {{"cancelled", IDCANCEL, false}, {"saved to slot 1", 101, true}};
  const Case* now = nullptr;
  std::vector<bool> paletteShownUnder;  // at each modal window of the save
  modals.Always([&](ModalRun& run) {
    paletteShownUnder.push_back(Client().cmdPalette->IsWindowVisible());
    if (run.resourceId == DialogSlots)
      static_cast<TDialog&>(run.window).PressButton(now->slotButton);
    else
      run.window.CloseWindow(IDOK);  // データのセーブ: yes
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now = &c;
    paletteShownUnder.clear();
    ChooseFromTheMenu(Frame(), CmSaveScenario);
    EXPECT_EQ(paletteShownUnder, std::vector<bool>(c.saved ? 2 : 1, false));
    EXPECT_EQ(std::filesystem::exists(folder.Path() + "/D0/SYSDAT.BIN"), c.saved);
    ASSERT_EQ(Ui.openFlags[OpenFlag::Command], 1);
    EXPECT_TRUE(Client().cmdPalette->IsWindowVisible()) << "the palette is back for the turn";
  }
}

}  // namespace
