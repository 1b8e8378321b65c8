/*
 * Decides, for the command in Game.commandId, which rows its lists hold and which it refuses. The
 * two Mark functions clear every mark before setting the ones their list shows, so they must run
 * before the rows are read; the row tests only read shared game state.
 */
#include "strategy/commands/list_row_rules.h"

#include "model/castle_relations.h"
#include "model/command_ids.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/list_table.h"
#include "model/model_rules.h"

namespace {

bool CommandIs(CommandId command) { return Game.commandId == Id(command); }

bool LedByPlayersHead(const CorpsRecord& corps) {
  // The house index is checked before Houses is read, so a player house out of range matches no
  // corps; only the corps' first member counts as its leader.
  return Game.playerHouse < HouseCount && corps.members[0] == Houses[Game.playerHouse].headGeneral;
}

}  // namespace

void MarkCandidateCastles() {
  for (CastleRecord& castle : Castles) castle.listMark = 0;
  const CastleRange range = FocusedProvinceCastles();
  for (uint16_t c = range.first; c <= range.last; ++c) {
    if (!CommandIs(CommandId::PoachGeneral)) {
      if (PlayerOwnsCastle(c)) Castles[c].listMark = 1;
      continue;
    }
    // Poaching looks outside the player's house: each unowned castle of the province, and through
    // each road link any unowned castle, even one in another province.
    if (!PlayerOwnsCastle(c)) Castles[c].listMark = 1;
    for (uint16_t link : Castles[c].links) {
      const uint16_t linked = LinkCastle(link);
      // A link that names no castle yields an index at or past CastleCount and is skipped.
      if (linked < CastleCount && !PlayerOwnsCastle(linked)) Castles[linked].listMark = 1;
    }
  }
}

bool GeneralRowRefused(const GeneralRecord& general, const CorpsRecord& corps) {
  const bool exileOrRetire = CommandIs(CommandId::Exile) || CommandIs(CommandId::Retire);
  if ((CommandIs(CommandId::RaiseStipend) || exileOrRetire || CommandIs(CommandId::PoachGeneral)) &&
      general.status != 0)
    return true;
  if (CommandIs(CommandId::PoachGeneral) && corps.lenderHouse != NoHouse) return true;  // a lent corps
  // An age of 44 is refused; 45 and older may retire.
  if (CommandIs(CommandId::Retire) && general.age < 45) return true;
  if (CommandIs(CommandId::Recruit) && general.soldiers >= Game.soldierCap) return true;
  // For example, 30 soldiers with 30 guns, or 250 guns with any soldiers, leaves no room for one
  // more gun.
  if (CommandIs(CommandId::BuyGuns) && (general.guns >= general.soldiers || general.guns >= 250)) return true;
  return exileOrRetire && (corps.flags & CorpsFlag::NewVassal);
}

bool OwnCastleRowRefused(const CastleRecord& castle, uint16_t castleId) {
  switch (static_cast<CommandId>(Game.commandId)) {
    // Organizing needs a corps standing in the castle and at least two generals there.
    case CommandId::OrganizeCorps: return castle.garrison[0] == NoCorps || CountCastleGenerals(castleId) <= 1;
    case CommandId::CastleWorks: return castle.actionCount != 0 || castle.level >= castle.levelMax;
    case CommandId::AddProvisions: return castle.actionFlag != 0 || castle.provisions >= 100;
    default: return false;
  }
}

bool NeighbourCastleRowRefused(const CastleRecord& castle) {
  return castle.actionFlag != 0 || castle.relation != CastleRelation::Other ||
         (CommandIs(CommandId::ConfuseEnemy) && castle.garrison[0] == NoCorps);
}

// The tests run in order and a later one that holds wins, so an acted corps is always refused.
uint8_t CorpsRowStateOf(uint16_t id, const CastleRecord& castle) {
  using namespace CorpsRowState;
  const CorpsRecord& corps = Corps[id];
  uint8_t state = Pickable;
  switch (static_cast<CommandId>(Game.commandId)) {
    case CommandId::FreeMarket:
      // With the town full and actionCount nonzero, the second test overwrites NothingToDo with
      // Refused.
      if (castle.town == castle.townMax) state = NothingToDo;
      if (castle.actionCount != 0) state = Refused;
      break;
    case CommandId::PoachGeneral:  // a poached general needs a free garrison entry
      // The fallthrough can only set Refused again, so a Refused set here is never lowered.
      if (castle.garrison[2] != NoCorps) state = Refused;
      [[fallthrough]];
    case CommandId::RequestReinforcement:
    case CommandId::SendEnvoy:
    case CommandId::SubordinateHouse:
    case CommandId::VassalizeHouse:
    case CommandId::BreakAlliance:
    case CommandId::SubvertProvince:
    case CommandId::CourtEnvoy:
      if (LedByPlayersHead(corps)) state = Refused;
      break;
    case CommandId::AttackOrder:
      if (CorpsHasNoEnemyNeighbour(id)) state = Refused;
      break;
    case CommandId::DestroyCastle:
    case CommandId::ReduceProvisions:
    case CommandId::ConfuseEnemy:
      if (CorpsHasNoSabotageTarget(id)) state = NothingToDo;
      break;
    default: break;
  }
  if (corps.flags & CorpsFlag::Acted) state = Refused;
  return state;
}

void MarkCandidateProvinces() {
  for (ProvinceRecord& province : Provinces) province.mark = 0;
  if (!CommandIs(CommandId::SubvertProvince)) return;
  const CastleRange range = FocusedProvinceCastles();
  for (uint16_t c = range.first; c <= range.last; ++c)
    for (uint16_t link : Castles[c].links) {
      const uint16_t linked = LinkCastle(link);
      // A link naming no castle gives NoProvince, which the range check below drops.
      const uint8_t province = linked < CastleCount ? FindCastleProvince(linked) : NoProvince;
      if (province < ProvinceCount) Provinces[province].mark = 1;
    }
}

bool ProvinceRowRefused(uint8_t province) {
  // A province of 30 residents is refused; one of 31 is listed.
  return province == Game.curProvince || Provinces[province].residents <= 30;
}
