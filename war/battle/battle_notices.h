#pragma once
// What the player is told of his own battle: notices, short pauses and sound effects. Each does
// nothing while no side is his (view mode 0) or no battle window is open, and each holds the
// battle's steps while it runs, resuming only what it held, so a notice shown from a click while
// the player's orders keep the steps paused leaves them paused.

#include <cstdint>

// BattleMessageTone: the colour of the battle's texts by the side they are about.
constexpr uint8_t ToneSide0 = 8;   // side 0 and neutral texts: a navy popup
constexpr uint8_t ToneSide1 = 10;  // texts about side 1: a maroon popup
extern uint8_t BattleMessageTone;

// A popup with the text over the battle window until its countdown ends or a click. A text about
// side 1 passes ToneSide1; the tone is back at ToneSide0 afterwards.
void BattleNotice(const char* text, uint8_t tone = ToneSide0);
// A pause of 10 ticks that a click cuts short.
void BattlePause();
void BattleSound(int32_t effect);
// True while the player watches a battle window (view mode 1 or 2): texts need formatting only then.
bool BattleWatched();
// A notice about a side of the battle, in that side's tone.
inline void BattleNoticeAbout(uint8_t side, const char* text) { BattleNotice(text, side == 1 ? ToneSide1 : ToneSide0); }
