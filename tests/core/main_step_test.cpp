// The main script as the program runs it: the start-up steps, the gates, one row per tick, and the
// error path that ends the program when a step fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/main_step_table.h"
#include "core/main_steps.h"
#include "model/game_state.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/script_rows.h"
#include "support/tiny_world.h"
#include "support/turn_rows.h"
#include "support/turn_walk.h"
#include "ui/start_dialog.h"

namespace {

constexpr const char* StartCaption = "Torvane　～Talvena～　ゲーム開始";

using MainScript = GameAppTest;

// A game of house 1 in slot 1, saved in the given phase; phase 7 makes a game that stands at the
// start of a season (the file's phase byte 6), as a scenario does.
void WriteSavedGame(const GameFolder& folder, uint8_t phase = 7) {
  WriteTinyGame(folder);
  BuildTinyWorld(1565, 2);
  Game.playerHouse = 1;
  Game.phase = phase;
  WriteSavedFolder(folder, "D0");
}

TEST_F(MainScript, WalksEveryRowOnePerTickAfterTheStartDialog) {
  WriteSavedGame(folder);
  modals.Press(DialogStart, 102);
  ASSERT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
  EXPECT_EQ(StartChoice, 1);
  EXPECT_EQ(CurrentStep(), MainStep::StartDialog);
  modals.Press(DialogSlots, 101);

  // The rows from the folder check to the next-season step (the gates and a whole season with its
  // display-event rows), then the jump back to the game gate, the data check and the next season's
  // head. The military, politics and operations rows walk once for each living house of the turn
  // order, the player's turns ended with 終了. A display-event row holds while the season's news
  // plays, the player's input row while his turn lasts; every other row takes one tick.
  std::vector<uint32_t> walked;
  int seasonHeads = 0;
  bool pressed = false;
  for (int tick = 0; tick < 3000 && seasonHeads < 2; ++tick) {
    const bool held = Client().Sequencer().IsState(4);
    Ticks(1);
    const uint32_t step = CurrentStep();
    if (held && !walked.empty() && step == walked.back()) {
      EXPECT_TRUE(step == StepPlayEvents || step == MilitaryHold || step == PoliticsHold || step == OperationsHold)
          << std::hex << step << ": only the news and the player's turn hold the script";
    } else {
      walked.push_back(step);
      seasonHeads += step == MainStep::Season;
      pressed = false;
    }
    if ((step == MilitaryHold || step == PoliticsHold || step == OperationsHold) && !pressed)
      pressed = Seasons().PressEndTurn();
  }
  const std::size_t militaryHead = RowOf(MainStepTable, MainStep::Military);
  const std::size_t afterOperations = RowOf(MainStepTable, MainStep::DataCheck, RowOf(MainStepTable, MainStep::Operations));
  std::vector<uint32_t> expected =
      CodesOfRows(MainStepTable, RowOf(MainStepTable, MainStep::ScenarioFolders), militaryHead - 1);
  for (uint8_t phase : {0x05, 0x06, 0x07}) {
    const std::vector<uint32_t> walk = ExpectedTurnWalk(phase, Game.houseOrder, Game.playerHouse);
    expected.insert(expected.end(), walk.begin(), walk.end());
  }
  for (const auto& [first, last] : {std::pair{afterOperations + 1, RowOf(MainStepTable, MainStep::NextSeason)},
                                    std::pair{RowOf(MainStepTable, MainStep::GameGate), RowOf(MainStepTable, MainStep::Season)}}) {
    const std::vector<uint32_t> rows = CodesOfRows(MainStepTable, first, last);
    expected.insert(expected.end(), rows.begin(), rows.end());
  }
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(Seasons().militaryTurns, 1);
  EXPECT_EQ(Seasons().politicsTurns, 1);
  EXPECT_EQ(Seasons().operationsTurns, 1);
  EXPECT_EQ(Game.playerHouse, 1) << "the saved game was loaded";
  EXPECT_EQ(Game.flowTitle, 1);
  EXPECT_EQ(Game.flowSession, 1);
  EXPECT_EQ(Game.flowGame, 1);
  EXPECT_EQ(modals.Captions(), (std::vector<std::string>{StartCaption, "保存シナリオ"}));
}

// The steps run after loading a game saved in a phase, until the operations head has run.
class LoadedGame : public GameAppTest {
 protected:
  std::vector<uint32_t> StepsAfterLoading(uint8_t savedInPhase) {
    WriteSavedGame(folder, savedInPhase);
    modals.Press(DialogStart, 102).Press(DialogSlots, 101);
    EXPECT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
    // The player's turn ends with 終了 as soon as it holds.
    std::vector<uint32_t> steps;
    while (steps.size() < 200 && (steps.empty() || steps.back() != MainStep::Operations || Game.phase != 4)) {
      Ticks(1);
      steps.push_back(CurrentStep());
      if (steps.size() > 1 && steps.back() == PoliticsHold && steps[steps.size() - 2] != PoliticsHold) {
        EXPECT_TRUE(Seasons().PressEndTurn());
      }
    }
    return steps;
  }
  static int Count(const std::vector<uint32_t>& steps, uint32_t code) {
    return static_cast<int>(std::count(steps.begin(), steps.end(), code));
  }
};

TEST_F(LoadedGame, SavedInPoliticsRerunsPoliticsFromItsHead) {
  const std::vector<uint32_t> steps = StepsAfterLoading(3);
  EXPECT_EQ(Count(steps, MainStep::SeasonBegin), 0) << "the season update is skipped";
  EXPECT_EQ(Count(steps, (MainStep::Military | MainStep::WalkPick)), 0) << "the military phase is skipped";
  EXPECT_EQ(Count(steps, MainStep::Politics), 1) << "the politics phase runs again from its head";
  EXPECT_GE(Count(steps, PoliticsHold), 1) << "with the player's turn";
  EXPECT_EQ(Count(steps, MainStep::DataCheck), 4)
      << "data checks before the season, military, politics and operations heads";
  EXPECT_EQ(Game.resetArmed, 1) << "armed again by the player's turn, which kept its saved flags";
}

TEST_F(LoadedGame, SavedInOperationsChecksTheDataFourTimesFirst) {
  const std::vector<uint32_t> steps = StepsAfterLoading(4);
  EXPECT_EQ(Count(steps, (MainStep::Politics | MainStep::WalkPick)), 0);
  EXPECT_EQ(Count(steps, MainStep::DataCheck), 4);
  EXPECT_EQ(steps.back(), MainStep::Operations);
  EXPECT_EQ(Game.phase, 4);
}

TEST_F(MainScript, CancellingTheScenarioDialogGoesBackToTheStartDialog) {
  WriteTinyGame(folder);
  modals.Press(DialogStart, 101).Press(DialogScenario, IDCANCEL).Press(DialogStart, IDCANCEL);
  ASSERT_TRUE(RunUntil([&] { return app->MainWindowClosed(); }));
  EXPECT_EQ(modals.Captions(), (std::vector<std::string>{StartCaption, "新規シナリオ", StartCaption}));
}

TEST_F(MainScript, QuitAtTheStartDialogEndsTheProgramWithoutAsking) {
  modals.Press(DialogStart, IDCANCEL);
  ASSERT_TRUE(RunUntil([&] { return app->MainWindowClosed(); }));
  EXPECT_EQ(Ui.running, 0);
  EXPECT_EQ(modals.Captions(), std::vector<std::string>{StartCaption}) << "no question, no error box";
}

TEST_F(MainScript, EscapeAtTheStartDialogIsQuit) {
  modals.Then([](ModalRun& run) { static_cast<TDialog&>(run.window).EvCommand(IDCANCEL); });
  ASSERT_TRUE(RunUntil([&] { return app->MainWindowClosed(); }));
  EXPECT_EQ(Ui.running, 0);
}

// A scenario folder that is missing is a failed step: the missing-file prompt, then the game's
// error box, the timer stopped and the program closed.
TEST_F(MainScript, MissingScenarioFolderEndsTheGameWithTheErrorBox) {
  folder.AddScenarioFolders();
  folder.Remove("DB/SYSTEM.BIN");
  modals.Press(DialogStart, 101).Answer("ファイルを開く", IDOK).Answer("エラー", IDOK);
  ASSERT_TRUE(RunUntil([&] { return app->MainWindowClosed(); }));
  ASSERT_EQ(modals.Captions().size(), 3u);
  EXPECT_NE(modals.Texts()[1].find(".\\DB\\SYSTEM.BIN"), std::string::npos) << "the prompt names the file";
  EXPECT_EQ(modals.Texts()[2], "ゲーム中に問題が発生しました。終了します");
  EXPECT_EQ(Ui.running, 0);
  EXPECT_FALSE(Client().Sequencer().IsState(2)) << "the sequencer stays paused";
}

TEST_F(MainScript, EndOfTheGameReturnsToTheTitleAndTheStartDialog) {
  WriteSavedGame(folder);
  modals.Press(DialogStart, 102).Press(DialogSlots, 101);
  ASSERT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
  Ticks(20);
  // The end checks and シナリオ終了 end a game this way: flags cleared, script reset.
  Game.flowSession = 0;
  Game.flowGame = 0;
  Client().Sequencer().Reset();
  modals.Press(DialogStart, IDCANCEL);
  Ticks(1);
  EXPECT_EQ(CurrentStep(), MainStep::Title);
  ASSERT_TRUE(RunUntil([&] { return app->MainWindowClosed(); }));
  EXPECT_EQ(modals.Captions().size(), 3u) << "the start dialog opened again";
}

}  // namespace
