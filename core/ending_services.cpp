// The endings the end checks and the end of a game show, each run modally in the ending window
// with the frame and the palettes put out of its way.

#include "app/gx_mdi_client.h"
#include "model/ending_variants.h"
#include "model/game_state.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "ui/ending_window.h"
#include "ui/info_palettes.h"
#include "ui/msg_palette.h"
#include "windows/cmd_palette.h"

void TGxMDIClient::ShowUnificationEnding() { RunEnding(EndingVariant::Unification); }

int TGxMDIClient::ShowKampakuEndingAndAsk() {
  // Kept across the ending's run: a palette deleted meanwhile reads null.
  const WindowPtr<TWindow> palettes[] = {
      Ui.openFlags[OpenFlag::Command] ? cmdPalette.get() : nullptr,
      Ui.openFlags[OpenFlag::House] ? daimPalette.get() : nullptr,
      Ui.openFlags[OpenFlag::Province] ? kuniPalette.get() : nullptr,
      Ui.openFlags[OpenFlag::Message] ? msgPalette.get() : nullptr,
  };
  for (TWindow* palette : palettes)
    if (palette) palette->Show(false);
  Parent()->Show(false);
  RunEnding(EndingVariant::Kampaku);
  Parent()->Show(true);
  for (TWindow* palette : palettes)
    if (palette) palette->Show(true);
  const int answer = MessageBox(this, "全国統一の野望を達成するために、さらに続けますか？",
                                TApplication::Current()->Name().c_str(), MB_YESNO);
  return answer == IDYES ? 0 : 1;
}

void TGxMDIClient::RunEnding(int variant) {
  if (variant != EndingVariant::Kampaku) {
    CloseMessagePalette();
    Parent()->Show(false);
  }
  TEndingWin ending(this, "Ending");
  ending.SelectEnding(variant);
  ending.Execute();
}

void TGxMDIClient::CloseMessagePalette() {
  if (Ui.openFlags[OpenFlag::Message] && msgPalette) delete msgPalette;
  msgPalette = nullptr;
}
