/*
 * Defines ComputerSideActs, the computer side's half-round entry point.
 */
#include "war/field_orders.h"

void ComputerSideActs(uint8_t) {}
