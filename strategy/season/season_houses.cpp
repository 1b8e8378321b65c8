// The houses' standing and purse each season: ranks by land, income from towns, mines and the
// harvest, the autumn upkeep, command points, the drift of attitudes and the new turn order.

#include <algorithm>
#include <array>
#include <utility>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/names.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/season/season_news.h"
#include "strategy/turns/living_houses.h"

namespace {

constexpr uint8_t Autumn = 2;
constexpr uint8_t CapitalProvince = 33;  // 山城: the capital that a ruler of the realm must hold
constexpr uint32_t MoneyCap = 999999;
constexpr int16_t MapHighlightsHouse = 1;
constexpr int16_t MapEveryProvincePlain = 3;

bool IsHouseId(uint8_t house) { return house < HouseCount; }

// Calls f(general) for every member of every corps of the house's corps list.
template <typename F>
void ForEachRetainer(const HouseRecord& house, F f) {
  for (uint16_t corps : house.corpsList) {
    if (corps >= CorpsCount) continue;
    for (uint16_t g : Corps[corps].members)
      if (g < GeneralCount) f(Generals[g]);
  }
}

// The rank a house earns from its land now; ranks up to 3 are kept for good, 4 and 5 only while
// their conditions last.
uint8_t EarnedRank(uint8_t h, bool largest, const ProvinceControlTable& control) {
  const HouseRecord& house = Houses[h];
  uint8_t rank = house.rank;
  if (rank < 2) {
    // Half of one province earns rank 1; a share of two provinces, or the whole of one, rank 2.
    bool half = false, whole = false;
    int shares = 0;
    control.ForEachShare(h, [&](uint8_t, uint8_t share) {
      half |= share >= 50;
      whole |= share == 100;
      ++shares;
    });
    if (rank == 0 && half) rank = 1;
    if (whole || shares >= 2) rank = 2;
  }
  if (house.totalKoku >= 1000 || rank >= 4) rank = 3;
  if (house.totalKoku >= 5000 && largest) rank = 4;
  if (house.totalKoku >= 10000 && largest && control(CapitalProvince, h) >= 80) rank = 5;
  return rank;
}

// Every retainer of ordinary standing is paid and pleased by the house's rise or fall alike.
void RewardRetainers(const HouseRecord& house) {
  ForEachRetainer(house, [&](GeneralRecord& g) {
    if (g.status != 0) return;
    g.stipend = static_cast<uint8_t>(std::min(g.stipend + 5 * house.rank, 250));
    g.loyalty = static_cast<uint8_t>(std::min(g.loyalty + 10, 200));
  });
}

// A field of the castles summed by owner, for every house in one pass.
using OwnerSums = std::array<uint32_t, 256>;
OwnerSums SumByOwner(uint8_t CastleRecord::*field) {
  OwnerSums sums{};
  for (const CastleRecord& c : Castles) sums[c.ownerHouse] += c.*field;
  return sums;
}

// A province where the house holds no share yields it nothing.
uint32_t MineIncome(uint8_t h, const ProvinceControlTable& control) {
  uint32_t sum = 0;
  control.ForEachShare(h, [&sum](uint8_t p, uint32_t share) { sum += share * Provinces[p].mine / 100u; });
  return sum;
}

uint32_t HarvestIncome(uint8_t h, const ProvinceControlTable& control) {
  uint32_t sum = 0;
  control.ForEachShare(h, [&sum](uint8_t p, uint32_t share) {
    sum += static_cast<uint32_t>(Provinces[p].koku) * Provinces[p].harvest * share / 10000u;
  });
  return sum;
}

// 初級 favours the player and holds the computer back; 上級 the other way round.
uint32_t WithDifficulty(uint32_t income, bool player) {
  if (Game.difficulty == 0) return player ? income * 6 / 5 : income * 4 / 5;
  if (Game.difficulty == 2) return player ? income * 4 / 5 : income * 6 / 5;
  return income;
}

uint32_t Upkeep(uint8_t h, uint32_t castleLevels) {
  const HouseRecord& house = Houses[h];
  uint32_t stipends = 0;
  uint32_t soldiers = 0;
  ForEachRetainer(house, [&](const GeneralRecord& g) {
    if (g.status == 0) stipends += g.stipend;
    soldiers += g.soldiers;
  });
  return house.totalKoku * house.prestige / 100u + stipends + soldiers * house.mobilisation * 25u / 10000u +
         castleLevels / 10u;
}

// The attitude moves by the stage of the age: a calm age pulls toward the middle, a warring one
// only cools friendship.
uint8_t DriftedAttitude(uint8_t value) {
  switch (Game.eraStage) {
    case 0:
      if (value >= 21 && value <= 40) return value + 1;
      if (value > 60) return value - 1;
      return value;
    case 1:
      if (value >= 21 && value <= 30) return value + 1;
      if (value > 50) return value - 1;
      return value;
    case 2: return value > 40 ? value - 1 : value;
    default: return value;
  }
}

}  // namespace

// No castle changes hands here, so one table of control serves every house.
void TGxMDIClient::UpdateHouseRanks() {
  const ProvinceControlTable control;
  uint8_t largest = NoHouse;
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (Houses[h].headGeneral == NoGeneral) continue;
    HouseKoku(h, control);
    if (largest == NoHouse || Houses[h].totalKoku > Houses[largest].totalKoku) largest = h;
  }
  for (uint8_t h = 0; h < HouseCount; ++h) {
    HouseRecord& house = Houses[h];
    if (house.headGeneral == NoGeneral) continue;
    const uint8_t rank = EarnedRank(h, h == largest, control);
    if (rank == house.rank) continue;
    house.rank = rank;
    char family[7];
    CopyHouseFamilyName(family, h);
    char text[FormatSjisCap];
    FormatSjis(text, "%6s家は、［%8s］レベルになりました", family, RankNames[rank]);
    FormatFamilyName(text);
    events->Post(new KuniColorEvent(h, MapHighlightsHouse));
    events->Post(new MsgEvent(text, NewsSound));
    events->Post(new KuniColorEvent(h, MapEveryProvincePlain));
    RewardRetainers(house);
  }
  events->Post(new DispDaimyouEvent());
}

void TGxMDIClient::CollectIncome() {
  const bool autumn = Game.season == Autumn;
  const ProvinceControlTable control;
  const OwnerSums towns = SumByOwner(&CastleRecord::town);
  for (uint8_t h = 0; h < HouseCount; ++h) {
    const uint32_t income = towns[h] + 2 * MineIncome(h, control) + (autumn ? 2 * HarvestIncome(h, control) : 0);
    HouseRecord& house = Houses[h];
    house.money = std::min(house.money + WithDifficulty(income, h == Game.playerHouse), MoneyCap);
  }
  RefreshDaimyoPalette();
}

void TGxMDIClient::PayUpkeep() {
  if (Game.season != Autumn) return;
  const OwnerSums castleLevels = SumByOwner(&CastleRecord::level);
  for (uint8_t h = 0; h < HouseCount; ++h) {
    const uint32_t cost = Upkeep(h, castleLevels[h]);
    HouseRecord& house = Houses[h];
    house.money = cost >= house.money ? 0 : house.money - cost;
  }
  RefreshDaimyoPalette();
}

// The computer's bonus of a quarter is lost once a house holds twice its plain gain.
void TGxMDIClient::GrantCommandPoints() {
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!IsLivingHouse(h)) continue;
    HouseRecord& house = Houses[h];
    const uint32_t d = Generals[house.headGeneral].politics / 10u + RankCpBonus[std::min<uint8_t>(house.rank, 5)];
    const uint32_t gain = h == Game.playerHouse ? d : d * 5 / 4;
    house.cp = static_cast<uint8_t>(std::min(house.cp + gain, 2 * d));
  }
  RefreshDaimyoPalette();
}

void TGxMDIClient::DriftRelations() {
  for (HouseRecord& house : Houses)
    for (uint8_t& attitude : house.attitude) attitude = DriftedAttitude(attitude);
}

void TGxMDIClient::ShuffleTurnOrder() {
  uint8_t* order = Game.houseOrder;
  for (int i = 0; i < 61; ++i) std::swap(order[i], order[Random(60)]);
  for (int j = 0; j < 256; ++j) std::swap(Game.indepCorps[j], Game.indepCorps[Random(255)]);
  for (int k = 0; k < 61; ++k) {
    if (!IsHouseId(order[k])) continue;
    const uint8_t overlord = Houses[order[k]].overlord;
    if (overlord == order[k]) continue;
    uint8_t* later = std::find(order + k + 1, order + 61, overlord);
    if (later != order + 61) std::swap(order[k], *later);
  }
}
