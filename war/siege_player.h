#pragma once
// The player's choices in his siege, each asked in a dialog over the battle window with the
// battle's steps held meanwhile.

#include <cstdint>

// The defending player marks which corps retreat, at most room of them (BattleWork.holdOrRetreat).
void PlayerHoldOrRetreat(int room);
// The besieging player's method for this round; SiegeNoMethod when he closed the dialog.
uint8_t PlayerSiegeMethod();
