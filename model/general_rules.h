#pragma once
// What happens to a general's record when he dies or retires: whether anyone takes over his
// troops, the new man who takes his place, and the family that a house's head comes from.

#include <cstdint>

// 1 when the general of the house dies leaving no one to take over his troops, else 0. Always
// draws one Random(100); at most 21 chances in 101 of 1. For the independents only the draw counts.
uint8_t RollNoSuccessor(uint8_t house, uint16_t general);
// Refills the general's record in place as a new man modelled on another general: given name and
// abilities from the model, a new age and lifespan, abilities scaled by youth. Family name, troops,
// corps and appearance stay; an ordinary general (status 0) also gets a new loyalty and half the
// stipend. Both records get their model mark.
void MakeRandomGeneral(uint16_t general);

// Used member entries over every corps of the house's corps list.
uint32_t CountHouseGenerals(uint8_t house);
// Castles whose owner is the house.
uint32_t CountHouseCastles(uint8_t house);
// Whether the general serves in a corps of the house's own corps list; a head taken into another
// house's service no longer serves his own.
bool ServesHouse(uint8_t house, uint16_t general);
// Entry 0-5 of the general in the house's family list, NoSlot if absent or for the independents.
uint16_t FindHeirSlot(uint8_t house, uint16_t general);
// Moves the used family entries to the front in their order; nothing for the independents.
void CompactHeirSlots(uint8_t house);
// How fit a general is to head a house: intellect / 10 x 2 + politics / 10 x 3 + military / 10;
// 0 for NoGeneral.
uint16_t SuccessionScore(uint16_t general);
// Takes a serving general out of play for good: his member entry cleared, no corps, no troops, and
// never to appear again. A general out of service, or NoGeneral, is left alone.
void RemoveGeneral(uint16_t general);
