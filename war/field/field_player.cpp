#include "war/field/field_player.h"

#include "war/field/field_battle.h"
#include "war/field/field_orders.h"

namespace {

FieldPlayer* shownPlayer = nullptr;

}  // namespace

void SetFieldPlayer(FieldPlayer* player) { shownPlayer = player; }

// Without a battle window (rules tested alone) the computer chooses for the player's side.
void AskPlayerFormation(uint8_t side) {
  if (shownPlayer)
    shownPlayer->AskFormation(side);
  else
    ChooseFormation(side);
}

void PlayerSideActs(uint8_t side) {
  if (shownPlayer)
    shownPlayer->BeginPlayerOrders(side);
  else
    ComputerSideActs(side);
}
