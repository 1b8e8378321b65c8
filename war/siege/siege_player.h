#pragma once
// The player's choices in his siege, each asked in a dialog over the battle window with the
// battle's steps held meanwhile.

#include <cstdint>

// The defending player marks which corps retreat, at most room of them (BattleWork.holdOrRetreat).
void PlayerHoldOrRetreat(int room);
// The besieging player's method for this round; SiegeNoMethod when he closed the dialog.
uint8_t PlayerSiegeMethod();
// The starved defenders offer to open the castle: true when the besieging player accepts.
bool PlayerAcceptsTalks();
// The defending player of a starved castle: true when he offers to open it.
bool PlayerOffersTalks();
// A defending corps led by the general surrenders to the besieging player: true when he takes it
// in, false when he banishes it (追放する, or the dialog closed).
bool PlayerTakesSurrender(uint16_t leader);
