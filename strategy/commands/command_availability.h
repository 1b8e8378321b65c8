#pragma once
// Which of the player's commands can be given now: each phase's check writes a reason code for
// every command of the phase into GameState.reasonCodes (0 available, else a RefusalTexts index),
// for the player's house in the focused province. They change nothing in the world but the house's
// total koku, which the recruit check recomputes, and the CP digit of the labels of 鉄炮購入 and
// 総動員, which show the current price. Each command's check is named in its row
// (model/command_catalogue.h); a phase's pass runs those of its commands in id order.

#include <cstdint>

using AvailabilityCheck = uint8_t (*)();
// The check of the command's row; nullptr for a command that is always available or has no row.
AvailabilityCheck CommandAvailabilityCheck(uint8_t commandId);

// 兵の募集 to 兵糧増加, 治水開墾 to 朝廷使者, 作戦行動 to 敵の混乱.
void CheckMilitaryCommands();
void CheckPoliticsCommands();
void CheckOperationsCommands();
