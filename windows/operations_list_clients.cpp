#include "windows/operations_list_clients.h"

#include "app/gx_mdi_client.h"
#include "model/castle_paths.h"
#include "model/game_state.h"
#include "windows/province_map_palette.h"

namespace {

void ClearMapMarks(TGxMDIClient& game) {
  ClearCastleMapMarks();
  if (Ui.openFlags[OpenFlag::ProvinceMap] && game.senPalette) game.senPalette->Client().RedrawCastles();
}

}  // namespace

AttackOrderClient::~AttackOrderClient() {
  if (TGxMDIClient* game = GameObject()) ClearMapMarks(*game);
}

// The corps' rule goes on to mark the castles it may attack and to ask for one.
void AttackOrderClient::CorpsTaken(TGxMDIClient&) { CarryOut(); }

bool AttackOrderClient::TakeCastle(TGxMDIClient& game, int32_t castle) { return game.AttackOrderExecute(castle) != 0; }

void AttackOrderClient::StartOver(TGxMDIClient& game) {
  game.OpenCommandList();
  game.ShowMessage("どの軍団に命令しますか");
  ClearMapMarks(game);
}
