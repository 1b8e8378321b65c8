#pragma once
// What the player is told of his siege. Every text here is formatted and shown only while he
// watches (view modes 1 and 2, the battle window open); none of them draws a random number, so the
// siege goes the same whether anyone watches or not.

#include <cstdint>

struct BattleUnit;

// By BattleWork.holdOrRetreat: hold, retreat, no choice.
extern const char* const HoldRetreatWords[3];

// True while a side is the player's and the battle window is open.
bool SiegeWatched();
// The player attacks in this battle: the texts' own side is the attacker's.
bool PlayerAttacksSiege();
// The tone of a text about the side: side 1's texts are maroon.
uint8_t ToneOf(uint8_t side);

// A notice over the battle window, the siege view brought up to date behind it.
void SiegeNotice(uint8_t tone, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A title and a line in the caption panel of the siege view, then a pause.
void SiegeCaptions(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));
// One line alone in the caption panel at (x, 192), then a pause.
void SiegeVerdict(int x, const char* text);
// The unit's general has just fallen: killed, or gone for status 2 and 9.
void TellFallen(uint8_t side, const BattleUnit& unit);
// The group's leader has just lost the last of its spirit.
void TellSpiritLost(uint8_t side, int group);
// The siege view is shown over the field view and brought up to date (the picks' marks go).
void ShowSiegeView();
void RefreshSiegeView();
