// Asking the player and pausing for the player: the services the rules use.

#include "app/gx_mdi_client.h"
#include "core/sequencer_pause.h"
#include "ui/confirm.h"
#include "ui/inform.h"

int TGxMDIClient::Confirm(TWindow* owner, const char* message, const char* first, const char* second) {
  ::Confirm dialog(owner);
  dialog.SetTexts("確認", message, first, second);
  SequencerPause pause(sequencer);
  return dialog.Execute() == IDOK ? 0 : 1;
}

int TGxMDIClient::ConfirmOnClient(const char* message, const char* first, const char* second) {
  return Confirm(this, message, first, second);
}

void TGxMDIClient::ShowWaitWindow(int32_t ticks) {
  SequencerPause pause(sequencer);
  RunWaitWindow(*this, ticks);
}
