// A computer house's turn in the military phase (GameState.actingHouse).

#include "app/gx_mdi_client.h"

// Not built yet: the house passes its turn.
void TGxMDIClient::ThinkMilitary() {}
