// The script of a whole game, from the title to the end, walked by MainCommand.
#pragma once

#include <cstddef>

#include "core/gx_command.h"

constexpr std::size_t MainStepRows = 88;  // including the end row
extern const StepRow MainStepTable[MainStepRows];
