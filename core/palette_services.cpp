// Opening, refreshing and toggling the always-open palettes and the command palette. A palette is
// touched only while its open flag says it exists.

#include "app/gx_mdi_client.h"
#include "core/game_windows.h"
#include "model/game_state.h"
#include "model/profile_record.h"

namespace {

// An already open palette is left as it is, so callers may open the same palette repeatedly.
void Open(GameWindows& windows, int openFlag) {
  if (!Ui.openFlags[openFlag]) windows.OpenPalette(openFlag);
}

// Closes the palette when it is open (it may refuse), else opens it.
void Toggle(GameWindows& windows, int openFlag) {
  if (Ui.openFlags[openFlag])
    windows.Palette(openFlag)->CloseWindow();
  else
    windows.OpenPalette(openFlag);
}

}  // namespace

void TGxMDIClient::OpenInfoPalettes() {
  Open(*serviceWindows, OpenFlag::House);
  Open(*serviceWindows, OpenFlag::Province);
  // A message palette that is already open is only made closable, not opened again.
  if (Ui.openFlags[OpenFlag::Message])
    SetMessageClosable(true);
  else
    OpenMessagePalette();
}

void TGxMDIClient::RefreshDaimyoPalette() {
  if (Ui.openFlags[OpenFlag::House]) serviceWindows->RefreshInfoPalette(OpenFlag::House);
}

void TGxMDIClient::RefreshProvincePalette() {
  if (Ui.openFlags[OpenFlag::Province]) serviceWindows->RefreshInfoPalette(OpenFlag::Province);
}

void TGxMDIClient::RefreshInfoPalettes() {
  RefreshDaimyoPalette();
  RefreshProvincePalette();
}

void TGxMDIClient::RedrawInfoPalettes() {
  if (Ui.openFlags[OpenFlag::House]) serviceWindows->RedrawInfoPalette(OpenFlag::House);
  if (Ui.openFlags[OpenFlag::Province]) serviceWindows->RedrawInfoPalette(OpenFlag::Province);
}

void TGxMDIClient::ToggleHousePalette() { Toggle(*serviceWindows, OpenFlag::House); }
void TGxMDIClient::ToggleProvincePalette() { Toggle(*serviceWindows, OpenFlag::Province); }
void TGxMDIClient::ToggleMessagePalette() { Toggle(*serviceWindows, OpenFlag::Message); }

void TGxMDIClient::ShowCastleProfile(uint16_t castle) {
  Open(*serviceWindows, OpenFlag::Profile);
  serviceWindows->LoadProfile(ProfileKind::Castle, castle);
}

void TGxMDIClient::ShowGeneralProfile(uint16_t general) {
  Open(*serviceWindows, OpenFlag::Profile);
  serviceWindows->LoadProfile(ProfileKind::General, general);
}

// Shows the general's profile while the question is asked, then puts the profile palette back: a
// palette that was open gets its former profile reloaded, and one that was not is destroyed. The
// answer from ConfirmOnClient is returned in every case.
int TGxMDIClient::ConfirmShowingProfile(uint16_t general, const char* message, const char* first, const char* second) {
  const bool wasOpen = Ui.openFlags[OpenFlag::Profile] != 0;
  const GameWindows::Profile shown =
      wasOpen ? serviceWindows->ShownProfile() : GameWindows::Profile{ProfileKind::General, general};
  ShowGeneralProfile(general);
  const int answer = ConfirmOnClient(message, first, second);
  if (!Ui.openFlags[OpenFlag::Profile]) return answer;  // the player closed it meanwhile
  if (wasOpen)
    serviceWindows->LoadProfile(shown.kind, shown.index);
  else
    serviceWindows->DestroyPalette(OpenFlag::Profile);
  return answer;
}

void TGxMDIClient::OpenCommandPalette() {
  // An existing command palette has its buttons refreshed and is shown again; otherwise a new one
  // is built for the current Game.phase.
  if (Ui.openFlags[OpenFlag::Command]) {
    serviceWindows->RefreshCommandButtons();
    serviceWindows->Palette(OpenFlag::Command)->Show(true);
    return;
  }
  serviceWindows->OpenCommandPalette(Game.phase);
}

void TGxMDIClient::ShowCommandPalette(bool visible) {
  if (!Ui.openFlags[OpenFlag::Command]) return;
  if (TWindow* palette = serviceWindows->Palette(OpenFlag::Command)) palette->Show(visible);
}

void TGxMDIClient::DestroyGamePalettes() {
  // Only these four are destroyed; the profile and province-map palettes are left.
  for (int openFlag : {OpenFlag::Command, OpenFlag::House, OpenFlag::Province, OpenFlag::Message})
    serviceWindows->DestroyPalette(openFlag);
}

void TGxMDIClient::RefreshInfoPalettesAndMap() {
  RefreshInfoPalettes();
  OpenProvinceMap();
}

void TGxMDIClient::RefreshProvinceViews() {
  // The refresh and province map run with uiMode 1, then uiMode becomes 0 whatever it was before,
  // and the info palettes are refreshed again so they end up showing mode 0.
  Game.uiMode = 1;
  RefreshInfoPalettesAndMap();
  Game.uiMode = 0;
  RefreshInfoPalettes();
}

void TGxMDIClient::OpenProvinceMap() {
  // An open province map is refreshed rather than opened a second time.
  if (Ui.openFlags[OpenFlag::ProvinceMap])
    serviceWindows->RefreshProvinceMap();
  else
    serviceWindows->OpenProvinceMap();
}
