// What the player may do again at the start of each of his turns: recruits and guns on offer, the
// castles' works, the reforms, the talks with other houses, every corps' move, the attack orders,
// the sabotage and the mobilisation.

#include <cstdint>

#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "strategy/turns/turns.h"

namespace {

void ClearPlayerCorpsActed(const HouseRecord& player) {
  for (uint16_t corps : player.corpsList)
    if (corps < CorpsCount) Corps[corps].flags &= static_cast<uint8_t>(~CorpsFlag::Acted);
}

}  // namespace

void turns::ResetPlayerMilitaryTurn() {
  if (Game.playerHouse >= HouseCount) return;
  const uint8_t player = Game.playerHouse;
  // The soldiers a province offers follow how much of it the player holds, its land and its people.
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    ProvinceRecord& province = Provinces[p];
    province.recruitDone = 0;
    const uint32_t offered =
        uint32_t{ProvinceControl(p, player)} * province.koku * (50u + Random(50)) * province.residents / 1000000u;
    province.recruits = static_cast<uint16_t>(offered);
    province.gunsBought = 0;
    province.gunStock = GunRowOf(province.gunLevel).count;
  }
  for (CastleRecord& castle : Castles) {
    if (castle.ownerHouse != player) continue;
    castle.actionCount = 0;
    castle.actionFlag = 0;
  }
  Houses[player].reformDone = 0;
  ClearPlayerCorpsActed(Houses[player]);
  MarkCastleRelations(player);
}

void turns::ResetPlayerPoliticsTurn() {
  if (Game.playerHouse >= HouseCount) return;
  const uint8_t player = Game.playerHouse;
  for (ProvinceRecord& province : Provinces) {
    province.floodWorkDone = 0;
    province.mineWorkDone = 0;
  }
  for (CastleRecord& castle : Castles) castle.actionCount = 0;
  for (HouseRecord& house : Houses) house.negotiated = 0;
  HouseKoku(player);
  ClearPlayerCorpsActed(Houses[player]);
  MarkCastleRelations(player);
}

// Every castle's orders and sabotage marks go, the computer houses' too: they were counted against
// last season's battles.
void turns::ResetPlayerOperationsTurn() {
  if (Game.playerHouse >= HouseCount) return;
  const uint8_t player = Game.playerHouse;
  for (CastleRecord& castle : Castles) {
    castle.actionCount = 0;
    castle.actionFlag = 0;
  }
  Houses[player].mobilised = 0;
  ClearPlayerCorpsActed(Houses[player]);
  MarkCastleRelations(player);
}
