#pragma once
// The siege of the battle castle: each defending corps holds out or falls back, then the attacker
// has a number of rounds of assault, encirclement, betrayal or giving up. The castle falls when its
// level or its provisions reach 0, and a starved castle may still talk or sally. Everything works on
// BattleWork and the world tables.

#include <cstdint>

class GxCommand;

// Row 0x08 of the battle. In view mode 0 the whole siege runs in this one call and the walk jumps
// to the write-back; in view modes 1 and 2 each siege row runs on its own tick, jumping over the
// rows as the siege goes.
void SiegeStep(GxCommand& battle);

// The siege's parts, in the order they run.
// Each group's leader unit carries the group's spirit for the siege.
void SetSiegeSpirit();
// Marks each defending group hold or retreat, and moves the retreating corps out.
void ChooseHoldOrRetreat();
// Rounds the attacker has, into BattleWork.round; the houses' attitudes wear as the siege starts.
void BeginSiegeRounds();
// Both sides' houses: attitude of side 0's house toward side 1's drops by the units present (1 at
// least), and side 1's toward side 0's becomes the same. Nothing when either side is the
// independents.
void WearRelations();
// The attacker's method for this round, into BattleWork.siegeMethod.
void ChooseSiegeMethod();
// Whether the castle's provisions outlast the rounds left under encirclement.
bool CanHoldOut();
void RunSiegeMethod();
void Assault();
void Encircle();
void Betrayal();
// Result 5 when the level or the provisions are gone.
void CheckCastleFall();
// Runs every round in one call (view mode 0); the castle holds (result 2) when they run out.
void RunSiegeUnseen();

// After the rounds.
void GainSiegeExperience();
// A starved castle may open by agreement (result 3) or sally; otherwise it falls.
void SurrenderTalks();
// The computer attacker's answer to the talks: 0 accepts, 1 refuses.
uint8_t ThinkOpenCastle();
// Generals killed in the siege go back into their corps' member slots for the write-back.
void RelinkFallenGenerals();

// What a round of encirclement or betrayal costs the attacker; 0 for the independents.
int32_t EncirclementCost(uint8_t side);
int32_t BetrayalCost();
