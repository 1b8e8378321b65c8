// Starting and ending the player's commands, and the input steps of the player's turn.

#include <vector>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "model/game_state.h"
#include "windows/cmd_palette.h"
#include "windows/list_palette.h"
#include "windows/province_map_palette.h"

namespace {

// Each command's starter sets its title and costs and opens its list or prompt. A command is wired
// by adding its row here.
struct CommandStarter {
  uint8_t id;
  void (TGxMDIClient::*start)();
};
const std::vector<CommandStarter> CommandStarters = {
    {8, &TGxMDIClient::CmdHouseInfo},        {9, &TGxMDIClient::CmdProvinceInfo}, {10, &TGxMDIClient::CmdCorpsInfo},
    {11, &TGxMDIClient::CmdGeneralInfo},
    {12, &TGxMDIClient::CmdRecruit},         {13, &TGxMDIClient::CmdBuyGuns},     {16, &TGxMDIClient::CmdOrganizeCorps},
    {17, &TGxMDIClient::CmdRaiseStipend},    {18, &TGxMDIClient::CmdExile},       {19, &TGxMDIClient::CmdRetire},
    {20, &TGxMDIClient::CmdSeparateFarmers}, {21, &TGxMDIClient::CmdGoshiSystem}, {24, &TGxMDIClient::CmdCastleWorks},
    {25, &TGxMDIClient::CmdAddProvisions},
    {28, &TGxMDIClient::CmdIrrigation},      {29, &TGxMDIClient::CmdFreeMarket},  {30, &TGxMDIClient::CmdMineDevelopment},
    {32, &TGxMDIClient::CmdMoveCorps},
    {33, &TGxMDIClient::CmdRequestReinforcement}, {36, &TGxMDIClient::CmdSendEnvoy},
    {37, &TGxMDIClient::CmdSubordinateHouse},     {38, &TGxMDIClient::CmdVassalizeHouse},
    {39, &TGxMDIClient::CmdBreakAlliance},
    {40, &TGxMDIClient::CmdPoachGeneral},    {41, &TGxMDIClient::CmdSubvertProvince},
    {42, &TGxMDIClient::CmdCourtEnvoy},
    {44, &TGxMDIClient::CmdAttackOrder},     {48, &TGxMDIClient::CmdGeneralMobilisation},
    {52, &TGxMDIClient::CmdDestroyCastle},   {53, &TGxMDIClient::CmdReduceProvisions},
    {54, &TGxMDIClient::CmdConfuseEnemy},
    {56, &TGxMDIClient::CmdShowOwnProvinces}, {57, &TGxMDIClient::CmdShowAlliedProvinces},
    {58, &TGxMDIClient::CmdShowVassalProvinces}, {59, &TGxMDIClient::CmdShowGunProvinces},
};

}  // namespace

// A command without a starter yet ends at once: the palette must not stay busy, or the turn could
// never end.
void TGxMDIClient::DoCommand(uint8_t commandId) {
  for (const CommandStarter& starter : CommandStarters)
    if (starter.id == commandId) {
      (this->*starter.start)();
      return;
    }
  EndCommand();
}

void TGxMDIClient::EndCommand() {
  Game.cmdTitle[0] = '\0';
  ShowMessage("");
  Ui.commandBusy = 0;
  if (Ui.openFlags[OpenFlag::Command]) cmdPalette->Client().RefreshButtons();
  if (mapWindow) {
    mapWindow->leftMode = MapClickMode::SelectProvince;
    mapWindow->rightMode = MapClickMode::None;
  }
  if (Ui.openFlags[OpenFlag::ProvinceMap]) senPalette->Client().Refresh();
}

void TGxMDIClient::BeginCommandInput() {
  OpenCommandPalette();
  if (mapWindow) mapWindow->leftMode = MapClickMode::SelectProvince;
}

// The hold lasts as long as the command palette: it is taken on every tick while the palette is
// open, and the palette's closing releases it. A palette closed before the first tick of the step
// leaves no hold that nobody would release. The tick also drives the auto-repeat of a press held on
// an open list.
void TGxMDIClient::HoldForCommands() {
  if (Ui.openFlags[OpenFlag::Command]) sequencer.Hold();
  if (Ui.openFlags[OpenFlag::CommandList] && listPalette) listPalette->Client().RepeatTick();
}

void TGxMDIClient::EndCommandInput() {
  if (mapWindow) mapWindow->leftMode = MapClickMode::None;
}
