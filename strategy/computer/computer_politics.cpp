// A computer house's turn in the politics phase (GameState.actingHouse): where it wants to go, which
// corps are ready, and the moves that bring them there. The envelopes the military turn set aside
// are spent here and what is left goes back to the house; the operations envelope waits for the
// operations turn.

#include "model/castle_paths.h"
#include "model/game_state.h"
#include "model/house_castle_list.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/computer/computer_turn.h"

namespace {

enum class Envelope { Move, Stage };

// Gives what is left in one of the military turn's envelopes back to the house and empties it.
void ReturnEnvelope(HouseRecord& house, Envelope envelope) {
  switch (envelope) {
    case Envelope::Move:
      AddCp(house, house.aiMoveCp);
      AddMoney(house, house.aiMoveMoney);
      house.aiMoveCp = 0;
      house.aiMoveMoney = 0;
      break;
    case Envelope::Stage:
      AddCp(house, house.aiCp);
      AddMoney(house, house.aiMoney);
      house.aiCp = 0;
      house.aiMoney = 0;
      break;
  }
}

}  // namespace

void computer::ThinkPolitics(TGxMDIClient& game) {
  const uint8_t h = ActingHouseId();
  if (h >= HouseCount) return;
  HouseRecord& house = Houses[h];
  if (house.headGeneral >= GeneralCount || Generals[house.headGeneral].corps >= CorpsCount) return;
  const HouseControlKeeper keptControl(h);
  const CastleProvinceKeeper keptProvinces;
  const HouseCastleKeeper keptCastles(h);
  HouseKoku(h);

  MarkPoliticsTargets();
  KeepVassalCorpsFlags();
  ChooseGoalProvinces();
  AskVassalForReinforcement(game);
  MarkReadyCorps();
  ReturnEnvelope(house, Envelope::Move);
  {
    // The moves search again and again from the same castles, and nothing from here to the last
    // move changes a relation or a road.
    const CastlePathMemo keptPaths;
    MoveCorpsToGunProvince();
    MoveCorpsToFront();
    ReturnEnvelope(house, Envelope::Stage);
    SendComputerEnvoys();
    SendEnvoysToPeaceList(game);
    MoveStrongCorps();
    MoveCorpsToRichProvinces();
    MoveCorpsIntoTarget();
  }
  IrrigateForComputer();
  BuildMarketsForComputer();
  PoachGeneralsForComputer(game);
  SubvertNeighbourProvince(game);
  OfferAlliance(game);
  DemandSubordination(game);
  TakeVassal(game);
  BreakAlliances(game);

  for (uint16_t corps : HouseCorpsList(h)) Corps[corps].flags &= ~CorpsFlag::Acted;
  AddCp(house, house.aiPoliticsCp);
  house.aiPoliticsCp = 0;
}
