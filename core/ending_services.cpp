// The endings the end checks and the end of a game show, each run modally in the ending window
// with the frame and the palettes put out of its way.

#include "app/gx_mdi_client.h"
#include "core/game_windows.h"
#include "model/ending_variants.h"
#include "model/game_state.h"
#include "platform/application.h"
#include "platform/dialog.h"

void TGxMDIClient::ShowUnificationEnding() { RunEnding(EndingVariant::Unification); }

int TGxMDIClient::ShowKampakuEndingAndAsk() {
  const auto openPalette = [this](int openFlag) {
    return Ui.openFlags[openFlag] ? serviceWindows->Palette(openFlag) : nullptr;
  };
  // Kept across the ending's run: a palette deleted meanwhile reads null.
  const WindowPtr<TWindow> palettes[] = {
      openPalette(OpenFlag::Command),
      openPalette(OpenFlag::House),
      openPalette(OpenFlag::Province),
      openPalette(OpenFlag::Message),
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
  serviceWindows->RunEnding(variant);
}

void TGxMDIClient::CloseMessagePalette() { serviceWindows->DestroyPalette(OpenFlag::Message); }
