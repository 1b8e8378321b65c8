/*
 * Runs the whole program inside a test. The constructor resets the globals and points the program
 * at the test's folder. The application, season player and new-game click are made on first use
 * and freed in the destructor. Tests script modal windows through modals and move time with
 * RunUntil, Ticks and OneLoopPass. The two game-starting helpers combine these with files written
 * into the folder.
 */
#include "support/game_app.h"

#include <utility>

#include "app/run_globals.h"
#include "core/main_steps.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/province_click.h"
#include "support/tiny_world.h"

void LeavePlayersBattlesToTheComputer() { Ui.computerFightsPlayerBattles = 1; }

GameAppTest::GameAppTest() {
  ResetRunGlobals();
  CaptureProgramDirectory();  // as the program does at its start: its files are the test's folder's
  LeavePlayersBattlesToTheComputer();
}

GameAppTest::~GameAppTest() {
  // The province click and the season player are reset before app, since both were built over it.
  newGameClick.reset();
  seasonPlayer.reset();
  app.reset();
  // Clears the stored program directory, because the folder it names is removed with the test.
  ProgramDirectory[0] = '\0';  // the folder goes with the test
}

void GameAppTest::Build() {
  if (!app) app = std::make_unique<TGxApp>();
  // A done() that is true at once ends the run at its first check, so only the main window gets
  // built.
  app->RunUntil([] { return true; }, 0);
}

bool GameAppTest::RunUntil(const std::function<bool()>& done, uint64_t maxMs) {
  if (!app) app = std::make_unique<TGxApp>();
  return app->RunUntil(done, maxMs);
}

SeasonPlayer& GameAppTest::Seasons() {
  if (!app) app = std::make_unique<TGxApp>();
  if (!seasonPlayer) seasonPlayer = std::make_unique<SeasonPlayer>(*app);
  return *seasonPlayer;
}

void GameAppTest::Ticks(int n) {
  for (int i = 0; i < n; ++i) WaitMilliseconds(100);
}

void GameAppTest::OneLoopPass() {
  bool passed = false;
  // std::exchange returns false on the first check and true on every later one, so the loop makes
  // exactly one pass.
  app->RunUntil([&] { return std::exchange(passed, true); }, 1000);
}

TDecoratedMDIFrame& GameAppTest::Frame() const { return static_cast<TDecoratedMDIFrame&>(*app->GetMainWindow()); }

TGxMDIClient& GameAppTest::Client() const { return static_cast<TGxMDIClient&>(Frame().GetMDIClient()); }

uint32_t GameAppTest::CurrentStep() const { return Client().Sequencer().MaskedCode(WholeCodeMask); }

void GameAppTest::PlayTinySaveToTheEndChecks(uint8_t player) {
  WriteTinyGame(folder);
  BuildTinyWorld(1565, 0);
  Game.playerHouse = player;
  Game.phase = 7;  // a game saved at the start of a season
  Game.lastYear = 1600;
  WriteSavedFolder(folder, "D0");
  // The start dialog is answered with 102 and the slot dialog with 101 to load the save just
  // written; the RunUntil that follows waits until both answers are used.
  modals.Press(DialogStart, 102).Press(DialogSlots, 101);
  ASSERT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == MainStep::Battles; })) << Seasons().problem();
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == MainStep::DataCheck; }));
}

bool GameAppTest::StartNewGameAs(uint8_t province, NewGameAnswers answers) {
  newGameClick = std::make_unique<ProvinceClick>(*Client().MapWindow(), province, 500);
  modals.Press(DialogStart, 101)
      .Press(DialogScenario, 101)
      .Press(DialogHouseChoice, 101)
      .Press(DialogConfirm, IDOK)
      .Press(DialogDifficulty, 101);
  // The catch-all handler takes ownership of the answers, so the hooks outlive this call. It runs
  // look first and leaves the battle window alone. It then lets take claim the run, keeps data
  // check texts, and closes every remaining run with IDOK.
  modals.Always([answers = std::move(answers)](ModalRun& run) {
    if (answers.look) answers.look(run);
    if (run.caption == "合戦") return;  // the battle window runs on its own
    if (answers.take && answers.take(run)) return;
    if (run.caption == "Data Check" && answers.dataCheckReports) answers.dataCheckReports->push_back(run.text);
    run.window.CloseWindow(IDOK);
  });
  // Returns true once the game flow flag is 1, or false after RunUntil's default limit of 60 s.
  return RunUntil([] { return Game.flowGame == 1; });
}
