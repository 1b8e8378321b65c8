// Ending the player's commands, and the input steps of the player's turn.

#include "app/gx_mdi_client.h"
#include "core/game_windows.h"
#include "model/click_modes.h"
#include "model/game_state.h"

// Whatever the command spent or changed, the house and province palettes show it from here on.
void TGxMDIClient::EndCommand() {
  Game.cmdTitle[0] = '\0';
  ShowMessage("");
  pickPrompt.clear();
  Ui.commandBusy = 0;
  RefreshInfoPalettes();
  if (Ui.openFlags[OpenFlag::Command]) serviceWindows->RefreshCommandButtons();
  serviceWindows->SetMapClickModes(MapClickMode::SelectProvince, MapClickMode::None);
  if (Ui.openFlags[OpenFlag::ProvinceMap]) serviceWindows->RefreshProvinceMap();
}

void TGxMDIClient::BeginCommandInput() {
  OpenCommandPalette();
  serviceWindows->SetMapLeftClickMode(MapClickMode::SelectProvince);
}

// The hold lasts as long as the command palette: it is taken on every tick while the palette is
// open, and the palette's closing releases it. A palette closed before the first tick of the step
// leaves no hold that nobody would release. The tick also drives the auto-repeat of a press held on
// an open list.
void TGxMDIClient::HoldForCommands() {
  if (Ui.openFlags[OpenFlag::Command]) sequencer.Hold();
  if (Ui.openFlags[OpenFlag::CommandList] && listPalette) serviceWindows->RepeatListPress();
}

void TGxMDIClient::EndCommandInput() { serviceWindows->SetMapLeftClickMode(MapClickMode::None); }
