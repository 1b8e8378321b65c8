// The history record of a notable battle, and the wear a battle brings to the houses' standing
// with each other.
#include <algorithm>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "war/battle/battle_results.h"
#include "war/siege/siege_groups.h"

namespace {

// A general's status value that alone makes a battle notable when any unit on either side is led
// by such a general.
constexpr uint8_t StatusFamily = 1;
constexpr uint8_t FriendlyAbove = 60;  // the attitudes 親密 and 盟友
// Each side's list holds at most 12 names; generals killed after it is full are not recorded.
constexpr std::size_t FallenListSize = 12;

// A battle is notable when both sides bring at least six times Game.soldierCap soldiers (cap 1000
// needs 6000 each), when side 0 brings at least 80% of its house's soldiers, or when any general
// of status 1 fights.
bool IsNotable() {
  const BattleSide* sides = BattleWork.sides;
  const int64_t big = 6 * int64_t{Game.soldierCap};
  if (sides[0].soldiers >= big && sides[1].soldiers >= big) return true;
  const uint8_t house = sides[0].house;
  // Cross-multiplied to avoid a division: 800 of 1000 gives 80000 >= 80000, notable; a house with
  // no soldiers is skipped.
  if (IsHouse(house) && Houses[house].totalSoldiers != 0 &&
      int64_t{sides[0].soldiers} * 100 >= int64_t{Houses[house].totalSoldiers} * 80)
    return true;
  for (const auto& side : BattleWork.units)
    for (const BattleUnit& u : side)
      if (HasGeneral(u) && GeneralOf(u).status == StatusFamily) return true;
  return false;
}

// Appends after the names already counted, so the count carries over between calls; each slot is
// zeroed first so a name cut to its 19 copied bytes stays terminated.
void AppendFallen(uint8_t side, uint8_t& count, char (&names)[FallenListSize][20]) {
  for (const BattleUnit& u : BattleWork.units[side]) {
    if (!HasGeneral(u) || u.generalState != GeneralKilled || count >= FallenListSize) continue;
    std::memset(names[count], 0, sizeof names[count]);
    std::memcpy(names[count], GeneralOf(u).name, sizeof GeneralOf(u).name - 1);
    ++count;
  }
}

}  // namespace

// The record is zeroed, tagged blank and sized even with no human side; only a watched battle gets
// its date, sides and castle, read from the side totals that BuildArmies has just summed.
void BeginHistoryRecord() {
  HistoryRecord& record = BattleWork.history;
  std::memset(&record, 0, sizeof record);
  std::memcpy(record.tag, "       ", 8);
  record.size = sizeof(HistoryRecord);
  if (BattleWork.viewMode == ViewNoHumanSide) return;

  const BattleSide& attacker = BattleWork.sides[AttackerSide()];
  const BattleSide& defender = BattleWork.sides[DefenderSide()];
  const CastleRecord& castle = BattleCastle();
  record.year = Game.year;
  record.era = Game.era;
  record.eraYear = Game.eraYear;
  record.season = Game.season;
  std::memcpy(record.attackerName, attacker.name, sizeof record.attackerName);
  record.attackerSoldiers = attacker.soldiers;
  std::memcpy(record.defenderName, defender.name, sizeof record.defenderName);
  record.defenderSoldiers = defender.soldiers;
  record.castle = static_cast<uint16_t>(BattleWork.castle);
  std::memcpy(record.castleName, castle.name, sizeof castle.name - 1);
  record.castleLevel = castle.level;
  // The blank tag is replaced only for a notable battle.
  if (IsNotable()) std::memcpy(record.tag, HistoryTag, sizeof HistoryTag);
}

void RecordFallenGenerals() {
  HistoryRecord& record = BattleWork.history;
  AppendFallen(AttackerSide(), record.attackerFallenCount, record.attackerFallen);
  AppendFallen(DefenderSide(), record.defenderFallenCount, record.defenderFallen);
}

void AppendHistory(TGxMDIClient& game) {
  if (BattleWork.viewMode == ViewNoHumanSide) return;
  Game.uiMode = 0;
  game.AppendBattleRecord(BattleWork.history);
}

// Only an attack on a house the attacker holds above 60 costs anything: the attacker's attitude
// toward every other house with a head, the defender included, loses a third rounded down, never
// below 1 (90 becomes 60, 2 stays 2, 0 becomes 1). Each such house's attitude toward the attacker
// is overwritten with the same value.
void PenaliseAttackOnFriend(uint8_t attacker, uint8_t defender) {
  if (!IsHouse(attacker) || !IsHouse(defender) || Houses[attacker].attitude[defender] <= FriendlyAbove) return;
  for (uint8_t i = 0; i < HouseCount; ++i) {
    if (i == attacker || Houses[i].headGeneral == NoGeneral) continue;
    uint8_t& toward = Houses[attacker].attitude[i];
    const int worn = toward - toward / 3;
    toward = static_cast<uint8_t>(worn > 0 ? worn : 1);
    Houses[i].attitude[attacker] = toward;
  }
}
