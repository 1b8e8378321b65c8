#pragma once
// The computer's orders on the field: how a side the player does not command spends its
// half-round. Everything works on BattleWork and the world tables; nothing here draws.
//
// An order is one of the unit actions of unit_actions.h (ActionAttack to ActionSwap) or ActionRest.
// Column k is the side's formation column entry k; the enemy's column k faces it.

#include <array>
#include <cstdint>

#include "war/field/unit_actions.h"

// A formation column's order, and the enemy column it strikes (NoTarget for the others).
struct ColumnOrder {
  uint8_t order = ActionRest;
  uint8_t target = NoTarget;
  bool operator==(const ColumnOrder& o) const { return order == o.order && target == o.target; }
};

// A computer side's half-round: it refills empty formation columns from the reserve, gives each
// formation unit an order in the order of urgency, moves or strikes with its detached unit, lets
// the units that did nothing rest, and ends with the field's end check.
void ComputerSideActs(uint8_t side);

// ---- The passes, in the order they run
// Every empty formation column, in the fill order, takes the best reserve unit onto the side's back
// row, unless an enemy in its lane or a lane next to it stands on the side's two back rows.
void RefillColumns(uint8_t side);
// The side's formation columns in the order they act: those with a unit first, by the spirit of the
// facing enemy when it stands within one row (255 otherwise, so those come last); NoTarget marks the
// empty places after them.
std::array<uint8_t, 5> ColumnsByUrgency(uint8_t side);
// Each formation unit that has not acted takes its order, corrected, and carries it out.
void OrderColumns(uint8_t side);
// Sends a detached unit when the side has none, else moves it toward, or charges, the weakest enemy.
void CommandDetachedUnit(uint8_t side);
// Every unit of the side that did nothing regains spirit.
void RestIdleUnits(uint8_t side);

// ---- The decision for one formation column (each answers rest for a column with no unit)
// The order the column's unit chooses, before the corrections. A strike draws the random numbers of
// its three estimates.
ColumnOrder DecideColumnOrder(uint8_t side, uint8_t column);
// Where an enemy gun unit faces it: gun fire at it, unless a weak unit the enemy outguns and
// outspirits swaps or backs away.
ColumnOrder ThinkFacingEnemy(uint8_t side, uint8_t column);
// A strike at the weakest enemy one row ahead (the facing enemy instead when that one is above 40
// spirit and the facing enemy stands just ahead): the attack, charge or gun fire whose estimate kills
// the most, ties to gun fire and then the charge. Rest when no enemy is around.
ColumnOrder ChooseStrike(uint8_t side, uint8_t column);
// The corrections: with no enemy in its lane or the two next to it a unit advances rather than
// rests, backs or swaps; a strike without a standing target becomes rest.
ColumnOrder CorrectColumnOrder(uint8_t side, uint8_t column, ColumnOrder decided);
