/*
 * Decides from BattleWork's side houses and the UI setting whether the player controls a side;
 * BattleViewMode checks the attacker first, so it wins when both qualify.
 */
#include "war/battle/human_side.h"

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/world_tables.h"

bool IsHumanSide(uint8_t side) {
  const uint8_t house = BattleWork.sides[side].house;
  return Ui.computerFightsPlayerBattles == 0 && house != Independents && house == Game.playerHouse;
}

int16_t BattleViewMode() {
  if (IsHumanSide(BattleWork.attackerSide)) return ViewPlayerAttacks;
  if (IsHumanSide(BattleWork.defenderSide)) return ViewPlayerDefends;
  return ViewNoHumanSide;
}
