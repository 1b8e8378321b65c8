/*
 * Fills the house grid's rows for the current diplomatic command and answers a click on one of
 * them. BuildDaimyoList must run after Game.commandId is set. For the commands that ask whether a
 * house borders the player, it first counts every house's land afresh and marks the bordering
 * houses. Judge then gives each other living house its first failed test as a row state and cell
 * colour. ExplainDaimyoRow later reads that state back: a selectable row is picked, any other
 * shows why it is not.
 */
#include "strategy/commands/house_grid_rows.h"

#include "app/gx_mdi_client.h"
#include "model/castle_relations.h"
#include "model/command_ids.h"
#include "model/game_state.h"
#include "model/house_relations.h"
#include "model/list_table.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "platform/format_sjis.h"
#include "strategy/commands/refusal_texts.h"

namespace {

using HouseRowState::Destroyed;
using HouseRowState::OwnHouse;
using HouseRowState::ServesAnotherHouse;

// The colour types of the grid's cells.
constexpr uint8_t Red = 2, Yellow = 6, White = 7;

// HouseRecord.aiRivalBand := 1 for every house owning a castle linked by road to one of the
// player's castles, 0 for the others.
void MarkBorderingHouses() {
  // Cleared first, so a house marked in an earlier build that no longer borders the player stops
  // counting as bordering.
  for (HouseRecord& house : Houses) house.aiRivalBand = 0;
  for (uint16_t c = 0; c < CastleCount; ++c) {
    if (!PlayerOwnsCastle(c)) continue;
    for (uint16_t link : Castles[c].links) {
      const uint16_t linked = LinkCastle(link);
      // A link to no valid castle yields NoHouse, which the test on the next line skips. The
      // player's own house may be marked too, but Judge never runs for it.
      const uint8_t owner = linked < CastleCount ? Castles[linked].ownerHouse : NoHouse;
      if (owner < HouseCount) Houses[owner].aiRivalBand = 1;
    }
  }
}

// state is a refusal code or a HouseRowState code, 0 meaning selectable; colour is the cell's
// colour type.
struct Verdict {
  uint8_t state, colour;
};
constexpr Verdict Selectable{0, White};

// The fee of a rank table for the player and the house together.
uint32_t PairFee(const RankFees& fees, const HouseRecord& player, const HouseRecord& house) {
  return uint32_t{RankFee(fees, player.rank)} + RankFee(fees, house.rank);
}

// Whether the player has the house among his relations or a free slot for it.
bool RoomForRelation(uint8_t player, uint8_t house) {
  return FindRelatedHouse(player, house) != NoSlot || FindRelatedHouse(player, NoHouse) != NoSlot;
}

// The first test of the current command that the house fails, in the command's order.
Verdict Judge(uint8_t id) {
  const uint8_t playerId = Game.playerHouse;
  const HouseRecord& player = Houses[playerId];
  const HouseRecord& house = Houses[id];
  const bool borders = house.aiRivalBand != 0;
  const bool negotiated = house.negotiated != 0;
  // The order of the tests decides the reason shown. A non-bordering house already negotiated with
  // reads CastleNotAdjacent in red, not AlreadyNegotiated in yellow. Yellow marks only the
  // already-negotiated case.
  switch (Game.commandId) {
    case Id(CommandId::RequestReinforcement):  // 援軍要請
      if (!borders) return {Refusal::CastleNotAdjacent, Red};
      if (house.overlord != playerId) return {Refusal::NotOurVassal, Red};
      if (negotiated) return {Refusal::AlreadyNegotiated, Yellow};
      return Selectable;
    case Id(CommandId::SendEnvoy):  // 使者派遣
      if (PairFee(EnvoyFee, player, house) > player.money) return {Refusal::NoMoney, Red};
      if (negotiated) return {Refusal::AlreadyNegotiated, Yellow};
      return Selectable;
    case Id(CommandId::SubordinateHouse):  // 大名従属
      if (!borders) return {Refusal::CastleNotAdjacent, Red};
      if (house.overlord == playerId) return {Refusal::IsVassal, Red};
      if (house.overlord != id) return {ServesAnotherHouse, Red};
      // The player's half is rounded down: with 101 koku, a house of 51 is refused and one of 50
      // passes.
      if (house.totalKoku > player.totalKoku / 2) return {Refusal::KokuTooLow, Red};
      if (PairFee(SubordinationFee, player, house) > player.money) return {Refusal::NoMoney, Red};
      if (negotiated) return {Refusal::AlreadyNegotiated, Yellow};
      if (!RoomForRelation(playerId, id)) return {Refusal::RelationsFull, Red};
      return Selectable;
    case Id(CommandId::VassalizeHouse):  // 大名臣従
      if (!borders) return {Refusal::CastleNotAdjacent, Red};
      if (house.overlord != playerId) return {Refusal::NotOurVassal, Red};
      // A third, rounded down: a player of 90 takes a house of at most 30.
      if (house.totalKoku > player.totalKoku / 3) return {Refusal::KokuTooLow, Red};
      // Together the two houses may hold at most 64 corps.
      if (CountHouseCorps(playerId) + CountHouseCorps(id) > 64) return {Refusal::TooManyCorps, Red};
      // Every corps of the house must find a free record in the player's band.
      if (!CanAbsorbVassalHouse(playerId, id)) return {Refusal::TooManyCorps, Red};
      if (PairFee(VassalageFee, player, house) > player.money) return {Refusal::NoMoney, Red};
      if (negotiated) return {Refusal::AlreadyNegotiated, Yellow};
      return Selectable;
    case Id(CommandId::BreakAlliance):  // 同盟破棄
      if (PlayerRelationCode(id) == 0) return {Refusal::NotAllied, Red};
      if (player.money < RankFee(BreakFee, player.rank)) return {Refusal::NoMoney, Red};
      if (negotiated) return {Refusal::AlreadyNegotiated, Yellow};
      return Selectable;
    default: return Selectable;
  }
}

}  // namespace

void TGxMDIClient::BuildDaimyoList() {
  for (size_t i = 0; i < HouseCount; ++i) {
    ListRow& row = Game.listRows[i];
    // Every row is reset before the early return below, so without a player house the grid is left
    // blank.
    row.id = NoListEntry, row.state = 0, row.tag = 0, row.amount = 0, row.extraA = White;
  }
  if (Game.playerHouse >= HouseCount) return;
  const uint8_t command = Game.commandId;
  if (command == Id(CommandId::RequestReinforcement) || command == Id(CommandId::SubordinateHouse) ||
      command == Id(CommandId::VassalizeHouse)) {
    // A single control table serves every house's count. Judge reads the resulting totalKoku.
    const ProvinceControlTable control;
    for (uint8_t h = 0; h < HouseCount; ++h) HouseKoku(h, control);
    MarkBorderingHouses();
  }
  const HouseRecord& player = Houses[Game.playerHouse];
  for (uint8_t h = 0; h < HouseCount; ++h) {
    ListRow& row = Game.listRows[h];
    // A house without a head is shown as fallen. Its id stays NoListEntry.
    if (Houses[h].headGeneral == NoGeneral) {
      row.state = Destroyed, row.extraA = Red;
      continue;
    }
    row.id = Houses[h].headGeneral;
    row.tag = AttitudeLevel(player.attitude[h]);
    row.amount = HouseRelationCode(h);
    // The player's own row shows no attitude level.
    if (h == Game.playerHouse) {
      row.state = OwnHouse, row.tag = 0, row.extraA = Yellow;
      continue;
    }
    const Verdict verdict = Judge(h);
    row.state = verdict.state, row.extraA = verdict.colour;
  }
}

uint8_t TGxMDIClient::ExplainDaimyoRow(uint8_t house) {
  if (house >= HouseCount) return 1;
  ListRow& row = Game.listRows[house];
  // The top bit is ignored, so a row's code reads the same whether or not it is picked.
  const uint8_t code = row.state & 0x7F;
  if (code == 0) {
    // Returns 0 so the caller takes the pick; every other path returns 1.
    row.state |= RowPicked;
    return 0;
  }
  char text[FormatSjisCap];
  switch (code) {
    case ServesAnotherHouse: {
      char family[7], overlord[7];
      CopyHouseFamilyName(family, house);
      CopyHouseFamilyName(overlord, Houses[house].overlord);
      FormatSjis(text, "%6s家は、%6s家に従属しています", family, overlord);
      break;
    }
    case Destroyed: FormatSjis(text, "%s", "既に滅亡しています"); break;
    case OwnHouse: FormatSjis(text, "%s", "当家です"); break;
    // A code at or beyond RefusalCount shows an empty message.
    default: FormatSjis(text, "%s", code < RefusalCount ? RefusalTexts[code] : ""); break;
  }
  ShowSystemMessage(text);
  return 1;
}
