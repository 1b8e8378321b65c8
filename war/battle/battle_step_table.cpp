#include "war/battle/battle_step_table.h"

#include "war/battle/battle_steps.h"

constexpr StepRow BattleStepTable[BattleStepRows] = {
    {BattleStep::SetUp, 1},
    {BattleStep::Armies, 0},
    {BattleStep::Sortie, 0},
    {BattleStep::Withdrawal, 0},
    {BattleStep::FieldBattle, 0},
    {BattleStep::FieldRounds, 0},
    {BattleStep::FieldRound, 0},  // roll, first half
    {BattleStep::FieldFirstCheck, 0},
    {BattleStep::FieldSecondHalf, 0},
    {BattleStep::FieldSecondCheck, 0},
    {BattleStep::FieldNextRound, 0},  // weather change, next round
    {BattleStep::FieldEnd, 0},
    {BattleStep::FieldAftermath, 0},
    {BattleStep::Siege, 0},
    {BattleStep::SiegeRounds, 0},
    {BattleStep::SiegeMethod, 0},
    {BattleStep::SiegeRun, 0},
    {BattleStep::SiegeRoundsEnd, 0},
    {BattleStep::SiegeEnd, 0},
    {BattleStep::WriteBack, 0},
    {BattleStep::Outcome, 0},
    {BattleStep::End, 0},
    // Reached only by jumps.
    {BattleStep::PlayerOrders, 0},
    {BattleStep::AfterPlayerOrders, 0},
    {BattleStep::AssaultOrder, 0},
    {BattleStep::AssaultOrderNext, 0},
    {NoStep, 1},
};

// A short initializer list would leave zero rows at the end.
static_assert(BattleStepTable[BattleStepRows - 1].code == NoStep);
