#include "war/field/field_player.h"

#include "war/field/field_battle.h"
#include "war/field/field_orders.h"
#include "war/window/battle_window.h"

// Without a battle window (rules tested alone) the computer chooses for the player's side.
void AskPlayerFormation(uint8_t side) {
  if (BattleClient* battle = BattleClient::Active())
    battle->AskFormation(side);
  else
    ChooseFormation(side);
}

void PlayerSideActs(uint8_t side) {
  if (BattleClient* battle = BattleClient::Active())
    battle->BeginPlayerOrders(side);
  else
    ComputerSideActs(side);
}
