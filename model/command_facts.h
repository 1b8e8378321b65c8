#pragma once
// What the rules and the windows may read of a command's row (model/command_catalogue.h): the
// button labels, which the availability checks and the palette rewrite, the title of its list and
// the lists that show its costs.

#include <cstdint>

#include "model/command_ids.h"

// The palette's slots: ids 0 to CommandCount - 1, the empty ones included.
constexpr int CommandCount = 60;
// Button labels by command id: the row's label, "**********" for an empty slot. Byte 9 is the CP
// cost digit, which the availability checks rewrite for the commands whose cost varies.
extern char CommandLabels[CommandCount][14];
constexpr int LabelCpDigit = 9;

// Whether the command has a row.
bool IsCommand(uint8_t commandId);
// The title of the command's list palette; nullptr for a command without one.
const char* CommandListTitle(uint8_t commandId);
// The CostFooter bits of the command; CostFooter::None for an id without a row.
uint8_t CommandCostFooters(uint8_t commandId);
