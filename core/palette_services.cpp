// Opening, refreshing and toggling the always-open palettes and the command palette. A palette is
// touched only while its open flag says it exists.

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/profile_record.h"
#include "ui/info_palettes.h"
#include "ui/msg_palette.h"
#include "windows/cmd_palette.h"
#include "windows/command_tables.h"
#include "windows/profile_palette.h"
#include "windows/province_map_palette.h"

namespace {

template <class Palette>
void Open(TGxMDIClient& client, int openFlag, WindowPtr<Palette>& palette) {
  if (Ui.openFlags[openFlag]) return;
  palette = new Palette(&client);
  palette->Create();
}

// Closes the palette when it is open (it may refuse), else opens it.
template <class Palette>
void Toggle(TGxMDIClient& client, int openFlag, WindowPtr<Palette>& palette) {
  if (Ui.openFlags[openFlag])
    palette->CloseWindow();
  else
    Open(client, openFlag, palette);
}

}  // namespace

void TGxMDIClient::OpenInfoPalettes() {
  Open(*this, OpenFlag::House, daimPalette);
  Open(*this, OpenFlag::Province, kuniPalette);
  if (Ui.openFlags[OpenFlag::Message])
    SetMessageClosable(true);
  else
    OpenMessagePalette();
}

void TGxMDIClient::RefreshDaimyoPalette() {
  if (Ui.openFlags[OpenFlag::House]) daimPalette->Client().Refresh();
}

void TGxMDIClient::RefreshProvincePalette() {
  if (Ui.openFlags[OpenFlag::Province]) kuniPalette->Client().Refresh();
}

void TGxMDIClient::RefreshInfoPalettes() {
  RefreshDaimyoPalette();
  RefreshProvincePalette();
}

void TGxMDIClient::RedrawInfoPalettes() {
  if (Ui.openFlags[OpenFlag::House]) daimPalette->Client().Redraw();
  if (Ui.openFlags[OpenFlag::Province]) kuniPalette->Client().Redraw();
}

void TGxMDIClient::ToggleHousePalette() { Toggle(*this, OpenFlag::House, daimPalette); }
void TGxMDIClient::ToggleProvincePalette() { Toggle(*this, OpenFlag::Province, kuniPalette); }
void TGxMDIClient::ToggleMessagePalette() { Toggle(*this, OpenFlag::Message, msgPalette); }

void TGxMDIClient::ShowCastleProfile(uint16_t castle) {
  Open(*this, OpenFlag::Profile, profilePalette);
  profilePalette->Client().LoadProfile(ProfileKind::Castle, castle);
}

void TGxMDIClient::ShowGeneralProfile(uint16_t general) {
  Open(*this, OpenFlag::Profile, profilePalette);
  profilePalette->Client().LoadProfile(ProfileKind::General, general);
}

int TGxMDIClient::ConfirmShowingProfile(uint16_t general, const char* message, const char* first, const char* second) {
  const bool wasOpen = Ui.openFlags[OpenFlag::Profile] != 0;
  const int kind = wasOpen ? profilePalette->Client().shownKind : ProfileKind::General;
  const uint16_t index = wasOpen ? profilePalette->Client().shownIndex : general;
  ShowGeneralProfile(general);
  const int answer = ConfirmOnClient(message, first, second);
  if (!Ui.openFlags[OpenFlag::Profile]) return answer;  // the player closed it meanwhile
  if (wasOpen) {
    profilePalette->Client().LoadProfile(kind, index);
  } else {
    delete profilePalette;
    profilePalette = nullptr;
  }
  return answer;
}

void TGxMDIClient::OpenCommandPalette() {
  if (Ui.openFlags[OpenFlag::Command]) {
    cmdPalette->Client().RefreshButtons();
    cmdPalette->Show(true);
    return;
  }
  cmdPalette = new CmdPalette(this, "命令");
  for (uint8_t group : PhaseTabs(Game.phase)) cmdPalette->Client().AddTab(CommandGroups[group].label);
  cmdPalette->Create();
}

void TGxMDIClient::RefreshInfoPalettesAndMap() {
  RefreshInfoPalettes();
  OpenProvinceMap();
}

void TGxMDIClient::RefreshProvinceViews() {
  Game.uiMode = 1;
  RefreshInfoPalettesAndMap();
  Game.uiMode = 0;
  RefreshInfoPalettes();
}

void TGxMDIClient::OpenProvinceMap() {
  if (Ui.openFlags[OpenFlag::ProvinceMap]) {
    senPalette->Client().Refresh();
    return;
  }
  senPalette = new SenPalette(this);
  senPalette->Client().SetMarkMode(MarkMode::CastleInfo);
  senPalette->Create();
}
