// Asking the player and pausing for the player: the services the rules use.

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "model/game_state.h"
#include "ui/confirm.h"
#include "ui/inform.h"
#include "windows/daim_list_palette.h"
#include "windows/list_palette.h"

int TGxMDIClient::Confirm(TWindow* owner, const char* message, const char* first, const char* second) {
  ::Confirm dialog(owner);
  dialog.SetTexts("確認", message, first, second);
  SequencerPause pause(sequencer);
  return dialog.Execute() == IDOK ? 0 : 1;
}

int TGxMDIClient::ConfirmOnClient(const char* message, const char* first, const char* second) {
  return Confirm(this, message, first, second);
}

bool TGxMDIClient::AskAboutPick(const char* question) {
  ShowMessage(pickPrompt.c_str());
  TWindow* owner = this;
  if (Ui.openFlags[OpenFlag::HouseList] && daimListPalette)
    owner = daimListPalette;
  else if (Ui.openFlags[OpenFlag::CommandList] && listPalette)
    owner = listPalette;
  return Confirm(owner, question, " 決定 ", " 中止 ") == 0;
}

void TGxMDIClient::ShowWaitWindow(int32_t ticks) {
  SequencerPause pause(sequencer);
  RunWaitWindow(*this, ticks);
}
