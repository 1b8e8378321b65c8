#include "war/field_player.h"

#include "war/battle_window.h"
#include "war/field_battle.h"
#include "war/field_orders.h"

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
