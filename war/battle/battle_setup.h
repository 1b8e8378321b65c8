#pragma once
// The opening of a battle over BattleWork and the world tables: the two sides and their armies, the
// defender's choice to come out, and the withdrawal of an attacker without troops.

#include <cstdint>

// The name a side goes by: "<family>軍" with the head's family name, or "独立勢力". out holds 12 bytes.
void SideName(uint8_t house, char* out);
// Which side attacks and defends, the sides' houses and names, and the view mode.
void SetUpSides();
// The units of both sides from the castle's garrison and attacker corps, the sides' totals, the
// defenders' own orders dropped, and the history record begun.
void BuildArmies();

// The share 0-100 of each general's soldiers and guns the attacking house brings.
int AttackShare(uint8_t house);
// A side's strength for the sortie: 1 + its six best units + two thirds of each of the others.
int64_t SortieStrength(uint8_t side);
// The computer defender's choice: result 0 (come out) or 1 (stay in the castle).
int16_t ThinkSortie();
// Row 0x04: the defender's choice into BattleWork.result.
void SortieStep();
// Row 0x05: with a field battle ahead, an attacker bringing at most 1 soldier withdraws (result 2).
void WithdrawStep();
