// The main script's dispatcher and its start-up steps. One step runs per tick of the game object's
// timer; the phase byte of the step code picks the handler.

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/sequencer_pause.h"
#include "model/game_state.h"
#include "model/slot_repair.h"
#include "platform/dialog.h"
#include "ui/start_dialog.h"

int StartChoice = 0;

void TGxMDIClient::Step() {
  try {
    switch (sequencer.Next()) {
      case 0x01000000: CheckScenarioFolders(); break;
      case 0x02000000:
        if (NewOrLoadGame(StartChoice) == 1) sequencer.JumpTo(0x12000000);
        break;
      case 0x03000000: CheckData(); break;
      case 0x0C000000: sequencer.JumpTo(0x16000000); break;
      case 0x0D000000: ResetToTitle(); break;
      case 0x0E000000: QuitGame(); break;
      case 0x0F000000:
        if (Game.flowTitle == 0) sequencer.JumpTo(0x0E000000);
        break;
      case 0x11000000: OpenInfoPalettes(); break;
      case 0x12000000: StartChoice = RunStartDialog(); break;
      case 0x13000000: Game.flowSession = 1; break;
      case 0x14000000:
        if (Game.flowSession == 0) sequencer.JumpTo(0x0F000000);
        break;
      case 0x15000000: Game.flowGame = 1; break;
      case 0x16000000:
        if (Game.flowGame == 0) sequencer.JumpTo(0x14000000);
        break;
      case 0x04000000: SeasonPhase(); break;
      case 0x05000000: MilitaryPhase(); break;
      case 0x06000000: PoliticsPhase(); break;
      case 0x07000000: OperationsPhase(); break;
      case 0x08000000: IndependentsPhase(); break;
      case 0x09000000:
        if (EnterPhase(0x09)) BattlePhase();
        break;
      case 0x0B000000: CheckGameEnd(); break;
      case StepPlayEvents: events->Tick(); break;
      default: break;  // a paused sequencer
    }
  } catch (...) {
    FailGame();
  }
}

void TGxMDIClient::ResetToTitle() {
  StopMusic();
  Game.frameRank = 0;
  FillMapPattern();
  Game.uiMode = 0;
  ResetMap();
  Game.flowTitle = 1;
}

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
  sequencer.Pause();
  CloseWindow();
  return 2;
}

void TGxMDIClient::CheckScenarioFolders() {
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

void TGxMDIClient::FailGame() {
  sequencer.Pause();
  Ui.running = 0;
  SetMessageClosable(true);
  KillTimer(1);
  MessageBox(this, "ゲーム中に問題が発生しました。終了します", "エラー", MB_OK | MB_ICONINFORMATION);
  CloseWindow();
}
