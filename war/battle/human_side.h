#pragma once
// Who decides for a side of the battle being fought: the player through his windows, or the
// computer's rules.

#include <cstdint>

// True when the side's house is the player's and the player's battles are not left to the computer
// (UiState::computerFightsPlayerBattles). This alone picks the view mode and every choice between
// the player's window and the computer's rule.
bool IsHumanSide(uint8_t side);
// The view mode of the battle whose sides are set up: the player attacks (1), defends (2), or
// neither side is his (0).
int16_t BattleViewMode();
