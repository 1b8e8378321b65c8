// The siege's row drivers and its rounds.
#include "war/siege.h"

#include "core/gx_command.h"

// Each of these entry points leaves the battle state as it is. SiegeStep does not touch its
// command, CanHoldOut answers true, and ThinkOpenCastle and both cost functions answer 0.
void SiegeStep(GxCommand& battle) { (void)battle; }
void SetSiegeSpirit() {}
void ChooseHoldOrRetreat() {}
void BeginSiegeRounds() {}
void WearRelations() {}
void ChooseSiegeMethod() {}
bool CanHoldOut() { return true; }
void RunSiegeMethod() {}
void Assault() {}
void Encircle() {}
void Betrayal() {}
void CheckCastleFall() {}
void RunSiegeUnseen() {}
void GainSiegeExperience() {}
void SurrenderTalks() {}
uint8_t ThinkOpenCastle() { return 0; }
void RelinkFallenGenerals() {}
int32_t EncirclementCost(uint8_t side) {
  (void)side;
  return 0;
}
int32_t BetrayalCost() { return 0; }
