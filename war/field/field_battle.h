#pragma once
// The field battle: the sides' set-up (wear, weather, lone units split, formations and placement),
// up to 20 rounds of half-rounds, the end check, and the aftermath (pursuit, experience, the
// fallen). Everything works on BattleWork and the world tables; nothing here draws. Who commands a
// side is IsHumanSide's to say; until the battle window gives the player his palette and orders,
// those seams fall back on the computer's rules.

#include <cstdint>

#include "war/field/field_trace.h"
#include "war/field/unit_actions.h"

class GxCommand;

constexpr int FormationColumns = 5;
constexpr int FormationCount = 5;

// Row 0x06 of the battle: in view mode 0, with result 0, the whole field battle in one call; in
// view modes 1 and 2 one row of it per tick. It goes on to the siege row.
void FieldBattleStep(GxCommand& battle);

// ---- Set-up
// The houses' relations worn, the weather rolled, lone units split and both sides deployed.
void FieldSetUp();
// The weather kind and its effect: snow in the snow provinces in winter and spring, else a roll.
void RollWeather();
// Between rounds: cloud may turn to rain and back, rain may clear and return, morning fog may lift.
void ChangeWeather();
// A side that brings one unit fights as two: unit 1 takes half the soldiers and guns.
void SplitLoneUnit();
// Clears the grid and lets the defender, then the attacker, take a formation and place its units.
void DeployArmies();
// The computer's formation and placement for the side.
void ChooseFormation(uint8_t side);
// Takes the formation and places the side's units, strongest first: the defender by the
// formation's placement order, the attacker facing the defender's columns.
void DeployFormation(uint8_t side, uint8_t formation);
// Fills BattleWork.formationMap for the formation and the number of units.
void BuildFormationPattern(uint8_t formation, int units);

// ---- Strength
// Military / 10 x (soldiers + guns) x spirit; 0 for an empty unit.
int64_t UnitStrength(uint8_t side, int unit);
int64_t SideStrength(uint8_t side);
// 0 when 2A >= 3B, else 1 when 2B < 3A, else 2 (B is at least 1.5 times A).
int CompareSides(uint8_t a, uint8_t b);
// 0 when A > B, 2 when A < B, 1 when equal.
int CompareSidesPlain(uint8_t a, uint8_t b);

// ---- Rounds
// One side's half-round: the player's orders, or the computer's.
void SideActs(uint8_t side);
// Sets the result when the battle is decided: a line routed, or a breakthrough.
void CheckFieldEnd();
// All rounds without a window (view mode 0); result 2 when 20 pass undecided.
void RunFieldRoundsUnseen();

// ---- Aftermath
void RejoinSplitUnit();
void Pursuit();
void GainFieldExperience();
void RemoveFallen();

// ---- The grid, shared by the set-up, the actions and the orders
inline uint8_t EnemyOf(uint8_t side) { return static_cast<uint8_t>(side ^ 1); }
// The row step toward the enemy: -1 for side 0, +1 for side 1.
inline int AheadStep(uint8_t side) { return side == 0 ? -1 : 1; }
// A side's back row: 7 for side 0, 0 for side 1.
inline uint8_t BackRow(uint8_t side) { return side == 0 ? 7 : 0; }
// The lane of a formation column k is k + 1; the detached unit's is 0 (side 0) or 6 (side 1).
inline uint8_t DetachedLane(uint8_t side) { return side == 0 ? 0 : 6; }
// A grid cell's byte for the side's column entry.
inline uint8_t CellCode(uint8_t side, uint8_t column) {
  return static_cast<uint8_t>(side == 0 ? column : column | 0x80);
}
// The unit in the side's column entry, 255 when the entry is empty.
uint8_t ColumnUnit(uint8_t side, uint8_t column);
// Whether the side's column entry holds a unit.
bool ColumnHeld(uint8_t side, uint8_t column);
// Puts the unit into the side's column entry at (lane, row) and into that grid cell.
void PlaceInColumn(uint8_t side, uint8_t column, uint8_t unit, uint8_t lane, uint8_t row);
// Moves the column entry's unit to another row of its lane.
void MoveColumnTo(uint8_t side, uint8_t column, uint8_t row);
// Takes the column entry's unit off the field into the reserve: entry and grid cell cleared.
void SendToReserve(uint8_t side, uint8_t column);
// spirit + (R(100) + 50) x recovery / divisor + 1, capped at maxSpirit.
void RecoverSpirit(uint8_t side, int unit, int divisor);
// After an order: forward gives military / 20, back recovers by 200, rest by 300; others nothing.
void SpiritAfterOrder(uint8_t side, int unit, uint8_t order);
