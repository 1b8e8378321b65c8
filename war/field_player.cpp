#include "war/field_player.h"

#include "war/field_battle.h"
#include "war/field_orders.h"

// Temporary: the formation palette comes with the battle window.
void AskPlayerFormation(uint8_t side) { ChooseFormation(side); }
// Temporary: the player's field orders come with the battle window.
void PlayerSideActs(uint8_t side) { ComputerSideActs(side); }
