// The main script's dispatcher and its start-up steps. One step runs per tick of the game object's
// timer; the phase byte of the step code picks the handler's row.

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/main_steps.h"
#include "core/sequencer_pause.h"
#include "model/game_state.h"
#include "model/slot_repair.h"
#include "platform/dialog.h"
#include "strategy/season/season_update.h"
#include "strategy/turns/turns.h"
#include "ui/start_dialog.h"

// Set by the start dialog step to 0 for a new game, 1 to continue, 2 to quit; the NewOrLoad step
// passes it to NewOrLoadGame.
int StartChoice = 0;

namespace {

// One row per phase byte; a phase's own rows pick its steps.
const StepHandler MainRows[] = {
    {MainStep::ScenarioFolders, [](TGxMDIClient& game) { game.CheckScenarioFolders(); }},
    {MainStep::NewOrLoad,
     [](TGxMDIClient& game) {
       // A cancelled dialog returns 1, so the script goes back to the start dialog instead of
       // loading anything.
       if (game.NewOrLoadGame(StartChoice) == 1) game.Sequencer().JumpTo(MainStep::StartDialog);
     }},
    {MainStep::DataCheck, [](TGxMDIClient& game) { game.CheckData(); }},
    {MainStep::NextSeason, [](TGxMDIClient& game) { game.Sequencer().JumpTo(MainStep::GameGate); }},
    {MainStep::Title, [](TGxMDIClient& game) { game.ResetToTitle(); }},
    {MainStep::Quit, [](TGxMDIClient& game) { game.QuitGame(); }},
    {MainStep::TitleGate,
     [](TGxMDIClient& game) {
       // The three gates nest: a cleared game flag falls back to the session gate, a cleared
       // session flag to the title gate, and a cleared title flag to Quit.
       if (Game.flowTitle == 0) game.Sequencer().JumpTo(MainStep::Quit);
     }},
    {MainStep::InfoPalettes, [](TGxMDIClient& game) { game.OpenInfoPalettes(); }},
    {MainStep::StartDialog, [](TGxMDIClient& game) { StartChoice = game.RunStartDialog(); }},
    {MainStep::SessionOn, [](TGxMDIClient&) { Game.flowSession = 1; }},
    {MainStep::SessionGate,
     [](TGxMDIClient& game) {
       if (Game.flowSession == 0) game.Sequencer().JumpTo(MainStep::TitleGate);
     }},
    {MainStep::GameOn, [](TGxMDIClient&) { Game.flowGame = 1; }},
    {MainStep::GameGate,
     [](TGxMDIClient& game) {
       if (Game.flowGame == 0) game.Sequencer().JumpTo(MainStep::SessionGate);
     }},
    {MainStep::Season, [](TGxMDIClient& game) { season::SeasonPhase(game); }},
    {MainStep::Military, [](TGxMDIClient& game) { turns::MilitaryPhase(game); }},
    {MainStep::Politics, [](TGxMDIClient& game) { turns::PoliticsPhase(game); }},
    {MainStep::Operations, [](TGxMDIClient& game) { turns::OperationsPhase(game); }},
    {MainStep::Independents, [](TGxMDIClient& game) { game.IndependentsPhase(); }},
    {MainStep::Battles,
     [](TGxMDIClient& game) {
       // The phase byte is the top byte of the step code, and the battle phase runs only when
       // EnterPhase accepts that byte.
       if (game.EnterPhase(static_cast<uint8_t>(MainStep::Battles >> 24))) game.BattlePhase();
     }},
    {MainStep::EndChecks, [](TGxMDIClient& game) { turns::CheckGameEnd(game); }},
    {MainStep::PlayEvents, [](TGxMDIClient& game) { game.Events().Tick(); }},
};

}  // namespace

// Built once from MainRows; Step looks up each step code here.
const StepHandlers MainStepHandlers = HandlersOf(MainRows);

void TGxMDIClient::Step() {
  try {
    // Any exception thrown by a step's handler is caught here and ends the game through FailGame.
    MainStepHandlers.Run(sequencer.Next(), *this);
  } catch (...) {
    FailGame();
  }
}

// Clears music, frame rank, map pattern, UI mode and map before raising the title flag that
// TitleGate reads.
void TGxMDIClient::ResetToTitle() {
  StopMusic();
  Game.frameRank = 0;
  FillMapPattern();
  Game.uiMode = 0;
  ResetMap();
  Game.flowTitle = 1;
}

// The sequencer stays paused only while the dialog is open. The scope ends before the result is
// read, and the result maps to 0 for a new game, 1 to continue and 2 for anything else.
int TGxMDIClient::RunStartDialog() {
  int result;
  {
    SequencerPause pause(sequencer);
    StartDlg dialog(nullptr);
    result = dialog.Execute();
  }
  if (result == StartDlg::NewGame) return 0;
  if (result == StartDlg::Continue) return 1;
  // 終了: the sequencer stays paused and the program closes.
  Ui.running = 0;
  // The scoped pause has already ended here, so the sequencer is paused again explicitly before
  // the window closes.
  sequencer.Pause();
  CloseWindow();
  return 2;
}

void TGxMDIClient::CheckScenarioFolders() {
  // Each of the three scenario folders must hold its SYSTEM.BIN file.
  sequencer.CheckFile(".\\DA\\SYSTEM.BIN");
  sequencer.CheckFile(".\\DB\\SYSTEM.BIN");
  sequencer.CheckFile(".\\DC\\SYSTEM.BIN");
  // Before any dialog reads the slots, mend what a save cut short by a kill left behind.
  RepairInterruptedSaves();
}

void TGxMDIClient::QuitGame() {
  StopMusic();
  CloseWindow();
}

// Pausing the sequencer and killing timer 1 stops further steps before the error box is shown and
// the window closes.
void TGxMDIClient::FailGame() {
  sequencer.Pause();
  Ui.running = 0;
  SetMessageClosable(true);
  KillTimer(1);
  MessageBox(this, "ゲーム中に問題が発生しました。終了します", "エラー", MB_OK | MB_ICONINFORMATION);
  CloseWindow();
}
