#pragma once
// Which of the player's commands can be given now: each phase's check writes a reason code for
// every command of the phase into GameState.reasonCodes (0 available, else a RefusalTexts index),
// for the player's house in the focused province. They change nothing in the world but the house's
// total koku, which the recruit check recomputes, and the CP digit of the labels of 鉄炮購入 and
// 総動員, which show the current price.

void CheckMilitaryCommands();
void CheckPoliticsCommands();
void CheckOperationsCommands();
