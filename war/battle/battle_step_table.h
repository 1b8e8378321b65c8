// The steps of one battle, and the sequencer that walks them.
#pragma once

#include <cstddef>

#include "core/gx_command.h"

constexpr std::size_t BattleStepRows = 27;  // including the end row
extern const StepRow BattleStepTable[BattleStepRows];

// The sequencer of one battle.
class BattleCommand : public GxCommand {
 public:
  BattleCommand() : GxCommand(BattleStepTable) {}
};
