#pragma once
// What happens to a general's record when he dies or retires: whether anyone takes over his
// troops, and the new man who takes his place.

#include <cstdint>

// 1 when the general of the house dies leaving no one to take over his troops, else 0. Always
// draws one Random(100); at most 21 chances in 101 of 1. For the independents only the draw counts.
uint8_t RollNoSuccessor(uint8_t house, uint16_t general);
// Refills the general's record in place as a new man modelled on another general: given name and
// abilities from the model, a new age and lifespan, abilities scaled by youth. Family name, troops,
// corps and appearance stay; an ordinary general (status 0) also gets a new loyalty and half the
// stipend. Both records get their model mark.
void MakeRandomGeneral(uint16_t general);
