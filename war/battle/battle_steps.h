// The battle's step codes by name, and the rows that give each code its handler. Saves store the
// codes, so a code never changes; the battle's order is war/battle/battle_step_table.cpp.
#pragma once

#include <cstdint>

#include "core/step_handlers.h"

class BattleView;
class GxCommand;

namespace BattleStep {
constexpr uint32_t SetUp = 0x00000000;  // province, sides, view mode, invasion message
constexpr uint32_t Armies = 0x02000000;
constexpr uint32_t Sortie = 0x04000000;
constexpr uint32_t Withdrawal = 0x05000000;  // of an attacker without troops

// The field battle: set-up, rounds of two half-rounds with a check after each, end, aftermath.
constexpr uint32_t FieldBattle = 0x06000000;
constexpr uint32_t FieldRounds = 0x06010000;
constexpr uint32_t FieldRound = 0x06011000;
constexpr uint32_t FieldFirstCheck = 0x06011100;
constexpr uint32_t FieldSecondHalf = 0x06012000;
constexpr uint32_t FieldSecondCheck = 0x06012100;
constexpr uint32_t FieldNextRound = 0x06013000;
constexpr uint32_t FieldEnd = 0x06014000;
constexpr uint32_t FieldAftermath = 0x06020000;

// The siege: set-up, rounds of a method and its run, end.
constexpr uint32_t Siege = 0x08000000;
constexpr uint32_t SiegeRounds = 0x08010000;
constexpr uint32_t SiegeMethod = 0x08010001;
constexpr uint32_t SiegeRun = 0x08010002;  // the method run, the fall test
constexpr uint32_t SiegeRoundsEnd = 0x08010003;
constexpr uint32_t SiegeEnd = 0x08020000;

constexpr uint32_t WriteBack = 0x09000000;  // casualties back to the world tables
constexpr uint32_t Outcome = 0x0A000000;    // withdrawal, retreat, capture
constexpr uint32_t End = 0x0F000000;        // view restored, history, window closed

// Reached only by jumps: the player's field orders and his siege assault order.
constexpr uint32_t PlayerOrders = 0x70000000;
constexpr uint32_t AfterPlayerOrders = 0x71000000;
constexpr uint32_t AssaultOrder = 0x80000000;
constexpr uint32_t AssaultOrderNext = 0x80010000;
}  // namespace BattleStep

// The battle's dispatcher, by phase byte (code & PhaseMask); the field battle's and the siege's,
// by the whole code, while the player watches (without him each runs whole on its phase's first
// row). A test walks the battle table against them.
extern const StepHandlersOf<BattleView> BattleStepHandlers;
extern const StepHandlersOf<GxCommand> FieldStepHandlers;
extern const StepHandlersOf<GxCommand> SiegeStepHandlers;
