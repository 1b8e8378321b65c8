#include "windows/domestic_list_clients.h"

#include <stdexcept>

#include "app/gx_mdi_client.h"
#include "app/gx_window.h"
#include "model/castle_paths.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "windows/province_map_palette.h"

namespace {

struct ActionRule {
  uint8_t commandId;
  uint16_t (TGxMDIClient::*execute)();
};

const ActionRule ActionRules[] = {
    {Id(CommandId::Irrigation), &TGxMDIClient::IrrigationExecute},
    {Id(CommandId::FreeMarket), &TGxMDIClient::FreeMarketExecute},
    {Id(CommandId::MineDevelopment), &TGxMDIClient::MineDevelopmentExecute},
};

uint16_t (TGxMDIClient::*ExecuteOf(uint8_t commandId))() {
  for (const ActionRule& rule : ActionRules)
    if (rule.commandId == commandId) return rule.execute;
  throw std::out_of_range("no execute for the command");
}

}  // namespace

CloseAfterActionListClient::CloseAfterActionListClient(uint8_t commandId)
    : CloseOnlyRulesClient(commandId), execute_(ExecuteOf(commandId)) {}

// Returns 1 whatever happened, so a held button never repeats the pick.
int32_t CloseAfterActionListClient::OnRowLeft(int32_t entry) {
  if (Pick(entry) != 0) return 1;
  TGxMDIClient* game = GameObject();
  if (game && (game->*execute_)() == 0) CmCancel();
  return 1;
}

MoveCorpsListClient::~MoveCorpsListClient() {
  TGxMDIClient* game = GameObject();
  if (!game) return;
  if (Ui.openFlags[OpenFlag::MapChild] && game->MapWindow()) game->MapWindow()->leftMode = MapClickMode::SelectProvince;
  ClearCastleMapMarks();
  game->MoveCorpsEnd();
  if (Ui.openFlags[OpenFlag::ProvinceMap] && game->senPalette) game->senPalette->Client().RedrawCastles();
}

bool MoveCorpsListClient::TakeCastle(TGxMDIClient& game, int32_t castle) {
  if (game.MoveCorpsExecute(castle) != TGxMDIClient::MoveCorpsSwitched) return false;
  SetMapFollow(false);
  return true;
}

// The rebuilt list orders the corps by castle, so a corps that moved stands on another line: the
// frame left on the line it was picked from would show another corps.
void MoveCorpsListClient::StartOver(TGxMDIClient& game) {
  game.MoveCorpsRestoreProvince();
  game.MoveCorpsRestart();
  Unframe();
}
