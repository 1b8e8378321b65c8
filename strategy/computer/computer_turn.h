#pragma once
// Small rules the computer's politics turn shares between its steps: its goal provinces, and what one move of a corps
// does and costs.

#include <cstdint>

#include "model/world_tables.h"

// True when the province is one of the house's aiTargets.
bool IsGoalProvince(uint8_t house, uint8_t province);
// The province of the castle where the corps stands, 0xFF when none.
uint8_t CorpsProvince(uint16_t corps);
// The house's MoveFee by its rank.
uint16_t HouseMoveFee(uint8_t house);
// True when one of the castle's links leads to a castle with aiMark set, resp. owned by the house.
bool LinksToTargetCastle(uint16_t castle);
bool LinksToHouseCastle(uint16_t castle, uint8_t house);
// Marches the corps to the castle along the last FindCastlePath from its own castle: fatigue rises
// by the route cost (at most 100), the corps is marked acted and changes castle.
void MarchCorps(uint16_t corps, uint16_t to);
// One move's price: a CP of the house's field `cp` while there is one, the fee while money is above it.
void PayMove(HouseRecord& house, uint8_t HouseRecord::*cp, uint16_t fee);
// Gives CP, resp. money, back to the house without passing their caps (255, 999999).
void AddCp(HouseRecord& house, int amount);
void AddMoney(HouseRecord& house, uint32_t amount);
// Who gains by guns: an attack without guns on a gunned defence leaves the defence half as strong
// again, a gunned attack on a defence without them gains half its guns, and with guns on both sides
// the side with more gains up to 35 %.
void WeighGuns(int64_t& attackValue, int64_t attackGuns, int64_t& defenceValue, int64_t defenceGuns);
// True for the provinces of either temple followers' list.
bool IsIkkoProvince(uint8_t province);
