// A man who comes to serve the player is offered in the season's news with his profile shown: the
// profile goes with the question, whatever the answer, unless the player had the palette open,
// which then shows again what he was reading; once he is taken on, the house palette counts his
// corps. Played through the main script from a saved game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/profile_record.h"
#include "model/world_tables.h"
#include "model/model_rules.h"
#include "platform/dialog.h"
#include "platform/format_sjis.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/generated_save.h"
#include "ui/info_palettes.h"
#include "windows/profile_palette.h"

namespace {

constexpr int Waiting = 6;  // men waiting to serve, so that one comes within a few seasons
constexpr uint16_t ReadCastle = 0;

class MenWaitingToServe : public GameAppTest {
 protected:
  // A saved game of the first scenario in which some men out of play wait to serve the player.
  void LoadAGameWithMenWaiting() {
    ASSERT_TRUE(WriteGeneratedSave(folder, "DA", [this] {
      const uint8_t player = FirstLivingHouse();
      for (uint16_t id = 0; id < GeneralCount && waiting.size() < Waiting; ++id) {
        GeneralRecord& g = Generals[id];
        if (g.corps != NoCorps || g.appearYear != 0xFF) continue;
        g.status = 0;
        g.appearYear = static_cast<uint8_t>(Game.year - 1500);
        g.appearHouse = player;
        g.age = 30;
        g.lifespan = 60;
        waiting.push_back(id);
      }
      return player;
    }));
    ASSERT_EQ(waiting.size(), static_cast<size_t>(Waiting));
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    modals.Always([this](ModalRun& run) {
      if (run.caption == "合戦") return;  // the battle window runs on its own
      const std::string text =
          run.resourceId == DialogConfirm ? static_cast<TDialog&>(run.window).ControlText(1000) : "";
      if (text.find("を家臣に加えますか？") != std::string::npos) {
        ++questions;
        const InfoTextClient* shown = Ui.openFlags[OpenFlag::Profile] ? &Client().profilePalette->Client() : nullptr;
        const bool ofHim = shown && shown->shownKind == ProfileKind::General && shown->shownIndex < GeneralCount &&
                           text.find(std::string(Generals[shown->shownIndex].name, 12).c_str()) != std::string::npos;
        if (!ofHim) problems.push_back("the question shows no profile of the man asked about");
      }
      run.window.CloseWindow(IDOK);  // 決定: he joins
    });
    ASSERT_TRUE(RunUntil([] { return Game.flowGame == 1; }));
  }

  std::vector<uint16_t> waiting;
  int questions = 0;
  std::vector<std::string> problems;
};

// The parameter: the player reads a castle's profile from the start.
class RetainerOffer : public MenWaitingToServe, public ::testing::WithParamInterface<bool> {};

TEST_P(RetainerOffer, TheProfileShownForTheQuestionGoesWithItUnlessThePlayerHadItOpen) {
  const bool openBefore = GetParam();
  LoadAGameWithMenWaiting();
  if (openBefore) Client().ShowCastleProfile(ReadCastle);
  // Through the seasons until a man has been offered, then through two more of the player's turns;
  // between the steps the profile is closed, or shows the player's castle again.
  int turnsAtTheQuestion = -1;
  const bool reached = Seasons().RunUntil([&] {
    if (questions == 0) return false;
    if (turnsAtTheQuestion == -1) turnsAtTheQuestion = Seasons().militaryTurns;
    const bool open = Ui.openFlags[OpenFlag::Profile] != 0;
    const InfoTextClient* shown = open ? &Client().profilePalette->Client() : nullptr;
    if (!openBefore && open) problems.push_back("the profile stayed open");
    if (openBefore && (!shown || shown->shownKind != ProfileKind::Castle || shown->shownIndex != ReadCastle))
      problems.push_back("the castle's profile is not shown again");
    return Seasons().militaryTurns >= turnsAtTheQuestion + 2;
  });
  ASSERT_TRUE(reached) << Seasons().problem();
  problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// At the first moment after a man was taken on, still in the season's steps, the house palette
// counts the player's corps with his.
TEST_F(MenWaitingToServe, TheHousePaletteCountsTheNewMansCorpsOnceHeIsTakenOn) {
  LoadAGameWithMenWaiting();
  std::string shown, counted;
  int phase = -1;
  ASSERT_TRUE(Seasons().RunUntil([&] {
    if (questions == 0) return false;
    char text[FormatSjisCap];
    FormatSjis(text, "軍団 %3d", CountHouseCorps(Game.playerHouse));
    counted = text;
    shown = Ui.openFlags[OpenFlag::House] ? Client().daimPalette->Client().Line(2) : "(the palette is closed)";
    phase = Game.phase;
    return true;
  })) << Seasons().problem();
  EXPECT_EQ(phase, 1) << "looked at in the season's steps, before the next phase";
  EXPECT_NE(shown.find(counted), std::string::npos) << "shown: " << shown << "; the house has: " << counted;
}

INSTANTIATE_TEST_SUITE_P(Palette, RetainerOffer, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? std::string("OpenBefore") : std::string("ClosedBefore");
});

}  // namespace
