/*
 * Tells whether a house index is in range and its head still serves that house.
 */
#include "strategy/turns/living_houses.h"

#include "model/general_rules.h"
#include "model/world_tables.h"

bool IsLivingHouse(uint8_t house) { return house < HouseCount && ServesHouse(house, Houses[house].headGeneral); }
