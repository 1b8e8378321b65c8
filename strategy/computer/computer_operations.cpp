// A computer house's turn in the operations phase (GameState.actingHouse): it may mobilise, turns
// the targets of its politics turn into attack orders within its strength and money, keeps three
// corps per target and, at 上級, sabotages the castles it is about to attack. The orders live on in
// CorpsRecord.targetCastle for the battle phase; the acted bits are cleared at the end.

#include <vector>

#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/actions/operations_mobilisation.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/computer/computer_turn.h"

void computer::ThinkOperations(TGxMDIClient& game) {
  const uint8_t h = ActingHouseId();
  if (h >= HouseCount) return;
  HouseRecord& house = Houses[h];
  if (house.headGeneral >= GeneralCount || Generals[house.headGeneral].corps >= CorpsCount) return;
  HouseKoku(h);
  MarkOperationTargets();
  ThinkGeneralMobilisation();
  AddMoney(house, house.aiOpsMoney);
  house.aiOpsMoney = 0;
  ThinkAttackPlan();
  ThinkSabotage(game);
  ClearCorpsActedBits();
}

void computer::MarkOperationTargets() {
  if (ActingHouseId() >= HouseCount) return;
  // The same castles as in the politics turn: foreign ones of houses it feels below its
  // aggressiveness for and is not at peace with, and the independents' not held by a status-9 leader.
  MarkPoliticsTargets();
}

void computer::ThinkGeneralMobilisation() {
  const uint8_t h = ActingHouseId();
  if (h >= HouseCount) return;
  HouseRecord& house = Houses[h];
  // The envelope goes back whatever the stance, so none is left for the next season's reset to lose.
  const uint8_t envelope = house.aiOpsCp;
  AddCp(house, envelope);
  house.aiOpsCp = 0;
  if (house.aiStance != 0 || envelope == 0) return;
  bool anyTarget = false;
  for (uint16_t c : HouseCorpsIds(h)) anyTarget = anyTarget || Corps[c].targetCastle != NoCastle;
  // The season is not asked: a house may mobilise in autumn, when it gains no troops by it.
  if (anyTarget && house.cp >= MobilisationCost(house.mobilisation)) MobiliseHouse(h);
}

void computer::ClearCorpsActedBits() {
  for (uint16_t c : HouseCorpsIds(ActingHouseId())) Corps[c].flags &= ~CorpsFlag::Acted;
}
