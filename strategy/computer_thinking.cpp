// A computer house's turn in the military and politics phases (GameState.actingHouse).

#include "app/gx_mdi_client.h"

// The computer houses do not plan their armies or their diplomacy yet: their turns pass without a
// move, so the walks, the player's turn and the seasons run as they will once they do.
void TGxMDIClient::ThinkMilitary() {}
void TGxMDIClient::ThinkPolitics() {}
