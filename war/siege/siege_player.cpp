/*
 * Forwards each siege question to the SiegePlayer last given to SetSiegePlayer. One must be set
 * before any question is asked.
 */
#include "war/siege/siege_player.h"

namespace {

SiegePlayer* shownPlayer = nullptr;

}  // namespace

void SetSiegePlayer(SiegePlayer* player) { shownPlayer = player; }

void PlayerHoldOrRetreat(int room) { shownPlayer->AskHoldOrRetreat(room); }

uint8_t PlayerSiegeMethod() { return shownPlayer->AskSiegeMethod(); }

bool PlayerAcceptsTalks() { return shownPlayer->AcceptsTalks(); }

bool PlayerOffersTalks() { return shownPlayer->OffersTalks(); }

bool PlayerTakesSurrender(uint16_t leader) { return shownPlayer->TakesSurrender(leader); }
