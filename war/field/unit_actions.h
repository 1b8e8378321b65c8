#pragma once
// What one unit's action on the field does: the six actions, the losses they cost both units, the
// wound or death of a general hit, and the rout of a unit whose spirit reaches 0. Everything works
// on BattleWork and the world tables; nothing here draws.

#include <cstdint>

// The actions (and the computer's orders): the type of ResolveAttack, in the unit window's button
// order. Rest, or any other value, does nothing.
constexpr uint8_t ActionAttack = 0;
constexpr uint8_t ActionCharge = 1;
constexpr uint8_t ActionGuns = 2;
constexpr uint8_t ActionForward = 3;
constexpr uint8_t ActionBack = 4;
constexpr uint8_t ActionSwap = 5;
constexpr uint8_t ActionRest = 6;
constexpr int ActionKinds = 7;

constexpr uint8_t NoTarget = 255;

// Soldiers (in tens) and spirit an action would cost the acting unit and its target.
struct StrikeLosses {
  uint32_t ownSoldiers;
  uint32_t ownSpirit;
  uint32_t enemySoldiers;
  uint32_t enemySpirit;
};

// The losses of an attack, charge or gun fire (0 for the other types) of the unit in the side's
// column entry (0-5) against the enemy unit in the enemy's column entry. It changes nothing but
// the random generator: each call draws as a real strike would.
StrikeLosses ComputeLosses(uint8_t type, uint8_t side, uint8_t column, uint8_t unit, uint8_t enemySide,
                           uint8_t enemyColumn, uint8_t enemyUnit);

// Carries out one action of the unit in the side's column entry. For attack, charge and gun fire the
// target is the enemy's column entry; the moves ignore it. Every order of a side, rest included,
// goes through here (the field trace counts them). A swap takes the computer's reserve pick (BestReserveUnit); the
// player's pick comes with the battle window.
void ResolveAttack(uint8_t side, uint8_t column, uint8_t enemySide, uint8_t enemyColumn, uint8_t type);

// The wound and death roll of the general in the side's column entry after his unit lost `loss`
// soldiers.
void RollGeneralCasualty(uint8_t side, uint8_t column, uint32_t loss);

// The reserve unit takes the column entry's place and the unit there goes to the reserve, both
// acted; the column then steps one row back when that cell is free. The player's pick and the
// computer's both end here.
void SwapInReserve(uint8_t side, uint8_t column, uint8_t unit);
