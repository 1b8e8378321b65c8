#pragma once
// The steps the diplomatic commands share: the envoy on the grid, the question over the grid, the
// results shown with the lists out of the way, and the envoy's return.

#include <cstdint>

#include "model/model_rules.h"
#include "model/world_tables.h"

class TGxMDIClient;

namespace diplomacy {

constexpr int32_t ResultWaitTicks = 10;
constexpr int MaxRise = 20;  // the most an envoy raises an attitude, and the top alliance factor

// What a tie with a player of this size is worth to a house whose side holds comparedKoku: 20 for
// a side without land, else 10 plus the player's lead in tenths of twice that side, at most 20 (5 to
// 10 for a smaller player).
int AllianceFactor(int playerKoku, int comparedKoku);

// The envoy corps the open grid holds, NoCorps when none.
uint16_t EnvoyCorps(const TGxMDIClient& game);
// 政 of the envoy + the head's politics / 10, as the odds of the envoys read it.
int EnvoySkill(const TGxMDIClient& game);

// Names the house (GameState.nameBuf2), shows it on the map and asks the question over the grid,
// the fee when given; on 中止 the house's row is no longer picked and the map is the player's again.
// True on 決定, when the envoy is marked acted.
bool AskAboutHouse(TGxMDIClient& game, uint8_t house, const char* format, int fee = -1);
// The text of a format with the house's name (and one more number), shown as a result.
void Tell(TGxMDIClient& game, const char* format, uint8_t house);
// The same, then a 10-tick wait.
void TellAndWait(TGxMDIClient& game, const char* format, uint8_t house);
// The corps list (and the province map it opened) and the grid out of sight before the results.
void HideLists(TGxMDIClient& game);
// The envoy learns and wearies; the head may gain a point of politics.
void EnvoyReturns(uint16_t envoy);
// The map coloured for the player with the focused province highlighted, the palettes fresh.
void FinishExecute(TGxMDIClient& game);

}  // namespace diplomacy
