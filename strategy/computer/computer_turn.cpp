/*
 * Small free functions shared by the computer's turn steps, all reading and writing the global
 * Houses, Corps and Castles tables directly. They answer questions about goal provinces, where a
 * corps stands, and whether a castle links to a marked or owned castle. They also apply one march
 * or payment, refund CP and money within bounds, and scale battle values by guns. None keeps state
 * of its own, so they can be called in any order.
 */
#include "strategy/computer/computer_turn.h"

#include <algorithm>
#include <iterator>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/ikko_tables.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "strategy/computer/computer_military_house.h"

namespace {
// AddMoney never lets money pass this; the sum is formed in 64 bits first, so a large amount
// cannot wrap before the cap applies.
constexpr uint32_t MoneyCap = 999999;
}  // namespace

bool IsGoalProvince(uint8_t house, uint8_t province) {
  // Out-of-range ids are answered false before searching, so they never match whatever the
  // aiTargets entries hold.
  if (province >= ProvinceCount) return false;
  const uint8_t* goals = Houses[house].aiTargets;
  // Only the first five aiTargets entries are searched.
  return std::find(goals, goals + 5, province) != goals + 5;
}

uint8_t CorpsProvince(uint16_t corps) {
  const uint16_t castle = Corps[corps].castle;
  // A corps with no valid castle gives NoProvince instead of indexing past the castle table.
  return castle < CastleCount ? FindCastleProvince(castle) : NoProvince;
}

uint16_t HouseMoveFee(uint8_t house) { return RankFee(MoveFee, Houses[house].rank); }

bool LinksToTargetCastle(uint16_t castle) {
  for (uint16_t link : Castles[castle].links) {
    const uint16_t other = LinkWordCastle(link);
    // Link words that decode to an id past CastleCount are skipped rather than read.
    if (other < CastleCount && Castles[other].aiMark != 0) return true;
  }
  return false;
}

bool LinksToHouseCastle(uint16_t castle, uint8_t house) {
  for (uint16_t link : Castles[castle].links) {
    const uint16_t other = LinkWordCastle(link);
    if (other < CastleCount && Castles[other].ownerHouse == house) return true;
  }
  return false;
}

void MarchCorps(uint16_t corps, uint16_t to) {
  CorpsRecord& c = Corps[corps];
  // The sum is taken as int and capped before narrowing; for example, fatigue 80 plus a route cost
  // of 35 gives 100.
  c.fatigue = static_cast<uint8_t>(std::min(100, c.fatigue + Castles[to].routeCost));
  c.flags |= CorpsFlag::Acted;
  MoveCorpsBetweenCastles(corps, c.castle, to);
}

void PayMove(HouseRecord& house, uint8_t HouseRecord::*cp, uint16_t fee) {
  // The member pointer picks which CP field pays, and it never goes below zero. Money is charged
  // only when strictly above the fee, so money 100 with fee 100 stays 100.
  if (house.*cp > 0) --(house.*cp);
  if (house.money > fee) house.money -= fee;
}

// A negative amount takes CP away, clamped at 0; a large one stops at 255.
void AddCp(HouseRecord& house, int amount) { house.cp = ClampByte(int64_t{house.cp} + amount); }

void AddMoney(HouseRecord& house, uint32_t amount) {
  house.money = static_cast<uint32_t>(std::min<uint64_t>(MoneyCap, uint64_t{house.money} + amount));
}

void WeighGuns(int64_t& attackValue, int64_t attackGuns, int64_t& defenceValue, int64_t defenceGuns) {
  if (attackGuns == 0 && defenceGuns > 0) defenceValue += defenceValue / 2;
  if (defenceGuns == 0 && attackGuns > 0) attackValue += attackGuns / 2;
  // This early return also keeps `smaller` above zero for the division below.
  if (attackGuns == 0 || defenceGuns == 0 || attackGuns == defenceGuns) return;
  int64_t& more = attackGuns > defenceGuns ? attackValue : defenceValue;
  const int64_t larger = std::max(attackGuns, defenceGuns);
  const int64_t smaller = std::min(attackGuns, defenceGuns);
  // For guns 30 against 10, 300/10 = 30 and the value becomes 120 %. For 40 against 10, 40 is cut
  // to 35, giving 125 %. For 11 against 10, the result is 101 %.
  more = more * (90 + std::min<int64_t>(larger * 10 / smaller, 35)) / 100;
}

bool IsIkkoProvince(uint8_t province) {
  // The two lists are searched in turn, and a province in either one counts.
  return std::find(std::begin(IkkoProvincesA), std::end(IkkoProvincesA), province) != std::end(IkkoProvincesA) ||
         std::find(std::begin(IkkoProvincesB), std::end(IkkoProvincesB), province) != std::end(IkkoProvincesB);
}
