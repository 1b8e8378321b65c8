// Asking the player and pausing for the player: the services the rules use.

#include "app/gx_mdi_client.h"
#include "core/game_windows.h"
#include "core/sequencer_pause.h"
#include "model/game_state.h"

int TGxMDIClient::Confirm(TWindow* owner, const char* message, const char* first, const char* second) {
  // The script is held while the box runs; the first button answers 0, anything else 1.
  SequencerPause pause(sequencer);
  return serviceWindows->RunConfirm(owner, message, first, second) ? 0 : 1;
}

int TGxMDIClient::ConfirmOnClient(const char* message, const char* first, const char* second) {
  return Confirm(this, message, first, second);
}

bool TGxMDIClient::AskAboutPick(const char* question) {
  ShowMessage(pickPrompt.c_str());
  TWindow* owner = this;
  // The box belongs to the open house list, else the open command list, else the client; 0 means
  // 決定.
  if (Ui.openFlags[OpenFlag::HouseList] && daimListPalette)
    owner = serviceWindows->Palette(OpenFlag::HouseList);
  else if (Ui.openFlags[OpenFlag::CommandList] && listPalette)
    owner = serviceWindows->Palette(OpenFlag::CommandList);
  return Confirm(owner, question, " 決定 ", " 中止 ") == 0;
}

void TGxMDIClient::ShowWaitWindow(int32_t ticks) {
  // Held as for Confirm, for the whole wait.
  SequencerPause pause(sequencer);
  serviceWindows->RunWaitWindow(ticks);
}
