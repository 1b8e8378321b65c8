// The steps of one battle, walked by BattleCommand.
#pragma once

#include <cstddef>

#include "core/gx_command.h"

constexpr std::size_t BattleStepRows = 27;  // including the end row
extern const StepRow BattleStepTable[BattleStepRows];
