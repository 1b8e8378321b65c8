#include "war/battle/battle_step_table.h"

constexpr StepRow BattleStepTable[BattleStepRows] = {
    {0x00000000, 1},  // set-up: province, sides, view mode, invasion message
    {0x02000000, 0},  // province map, armies
    {0x04000000, 0},  // the defender's sortie decision
    {0x05000000, 0},  // withdrawal of an attacker without troops
    {0x06000000, 0},  // field battle set-up
    {0x06010000, 0},  // field rounds begin
    {0x06011000, 0},  // round: roll, first half
    {0x06011100, 0},  // check after the first half
    {0x06012000, 0},  // round: second half
    {0x06012100, 0},  // check after the second half
    {0x06013000, 0},  // weather change, next round
    {0x06014000, 0},  // end of the field battle
    {0x06020000, 0},  // field aftermath
    {0x08000000, 0},  // siege set-up
    {0x08010000, 0},  // siege rounds
    {0x08010001, 0},  // siege: method
    {0x08010002, 0},  // siege: run the method, fall tests
    {0x08010003, 0},  // siege: end of the rounds
    {0x08020000, 0},  // siege end
    {0x09000000, 0},  // casualties back to the world tables
    {0x0A000000, 0},  // outcome: withdrawal, retreat, capture
    {0x0F000000, 0},  // end: view restored, history, window closed
    // Reached only by jumps.
    {0x70000000, 0},  // wait for the player's field orders
    {0x71000000, 0},  // after the player's orders
    {0x80000000, 0},  // siege assault order, first corps
    {0x80010000, 0},  // siege assault order, next corps
    {NoStep, 1},
};

// A short initializer list would leave zero rows at the end.
static_assert(BattleStepTable[BattleStepRows - 1].code == NoStep);
