/*
 * Returns empty strike losses, and the attack and casualty calls change nothing.
 */
#include "war/unit_actions.h"

StrikeLosses ComputeLosses(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) { return {}; }
void ResolveAttack(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
void RollGeneralCasualty(uint8_t, uint8_t, uint32_t) {}
