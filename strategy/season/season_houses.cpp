// The houses' standing and purse each season: ranks by land, income from towns, mines and the
// harvest, the autumn upkeep, command points, the drift of attitudes and the new turn order.

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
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
#include "strategy/season/season_update.h"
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

// Calls f(province, house) once for every house with a castle in the province's range: the only
// houses whose control of it is not 0.
template <typename F>
void ForEachProvinceHolder(F f) {
  uint8_t seenIn[HouseCount];
  std::fill(std::begin(seenIn), std::end(seenIn), NoProvince);
  for (uint8_t p = 0; p < ProvinceCount; ++p) {
    const ProvinceRecord& province = Provinces[p];
    for (uint32_t c = province.firstCastle; c <= province.lastCastle && c < CastleCount; ++c) {
      const uint8_t h = Castles[c].ownerHouse;
      if (h >= HouseCount || seenIn[h] == p) continue;
      seenIn[h] = p;
      f(p, h);
    }
  }
}

// What a house holds of the land, as its rank asks it: a province at half or more, a whole one,
// and how many provinces it has a share of.
struct LandHeld {
  bool half = false;
  bool whole = false;
  uint8_t shares = 0;
};
using LandHeldByHouse = std::array<LandHeld, HouseCount>;
LandHeldByHouse LandHeldByHouses(const ProvinceControlTable& control) {
  LandHeldByHouse held{};
  ForEachProvinceHolder([&](uint8_t p, uint8_t h) {
    const uint8_t share = control(p, h);
    if (share == 0) return;
    held[h].half |= share >= 50;
    held[h].whole |= share == 100;
    ++held[h].shares;
  });
  return held;
}

// The rank a house earns from its land now; ranks up to 3 are kept for good, 4 and 5 only while
// their conditions last.
uint8_t EarnedRank(uint8_t h, bool largest, const LandHeld& land, const ProvinceControlTable& control) {
  const HouseRecord& house = Houses[h];
  uint8_t rank = house.rank;
  if (rank == 0 && land.half) rank = 1;
  if (rank < 2 && (land.whole || land.shares >= 2)) rank = 2;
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

// What each house draws from its mines and from the harvest.
struct LandIncome {
  uint32_t mines[HouseCount] = {};
  uint32_t harvest[HouseCount] = {};
};
LandIncome LandIncomeOfHouses(const ProvinceControlTable& control) {
  LandIncome income;
  ForEachProvinceHolder([&](uint8_t p, uint8_t h) {
    const ProvinceRecord& province = Provinces[p];
    income.mines[h] += control(p, h) * province.mine / 100u;
    income.harvest[h] += static_cast<uint32_t>(province.koku) * province.harvest * control(p, h) / 10000u;
  });
  return income;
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
// only cools friendship. A value rises by one from upFrom for upSpan values and falls by one above
// downAbove.
struct AttitudeDrift {
  uint8_t upFrom, upSpan, downAbove;
};
AttitudeDrift DriftOfStage(uint8_t stage) {
  switch (stage) {
    case 0: return {21, 20, 60};
    case 1: return {21, 10, 50};
    case 2: return {0, 0, 40};
    default: return {0, 0, 255};
  }
}

}  // namespace

// No castle changes hands here, so one table of control serves every house.
void season::UpdateHouseRanks(TGxMDIClient& game) {
  const ProvinceControlTable control;
  uint8_t largest = NoHouse;
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (Houses[h].headGeneral == NoGeneral) continue;
    HouseKoku(h, control);
    if (largest == NoHouse || Houses[h].totalKoku > Houses[largest].totalKoku) largest = h;
  }
  const LandHeldByHouse land = LandHeldByHouses(control);
  for (uint8_t h = 0; h < HouseCount; ++h) {
    HouseRecord& house = Houses[h];
    if (house.headGeneral == NoGeneral) continue;
    const uint8_t rank = EarnedRank(h, h == largest, land[h], control);
    if (rank == house.rank) continue;
    house.rank = rank;
    char family[7];
    CopyHouseFamilyName(family, h);
    char text[FormatSjisCap];
    FormatSjis(text, "%6s家は、［%8s］レベルになりました", family, RankNames[rank]);
    FormatFamilyName(text);
    game.Events().Post(new KuniColorEvent(h, MapHighlightsHouse));
    game.Events().Post(new MsgEvent(text, NewsSound));
    game.Events().Post(new KuniColorEvent(h, MapEveryProvincePlain));
    RewardRetainers(house);
  }
  game.Events().Post(new DispDaimyouEvent());
}

void season::CollectIncome(TGxMDIClient& game) {
  const bool autumn = Game.season == Autumn;
  const ProvinceControlTable control;
  const OwnerSums towns = SumByOwner(&CastleRecord::town);
  const LandIncome land = LandIncomeOfHouses(control);
  for (uint8_t h = 0; h < HouseCount; ++h) {
    const uint32_t income = towns[h] + 2 * land.mines[h] + (autumn ? 2 * land.harvest[h] : 0);
    HouseRecord& house = Houses[h];
    house.money = std::min(house.money + WithDifficulty(income, h == Game.playerHouse), MoneyCap);
  }
  game.RefreshDaimyoPalette();
}

void season::PayUpkeep(TGxMDIClient& game) {
  if (Game.season != Autumn) return;
  const OwnerSums castleLevels = SumByOwner(&CastleRecord::level);
  for (uint8_t h = 0; h < HouseCount; ++h) {
    const uint32_t cost = Upkeep(h, castleLevels[h]);
    HouseRecord& house = Houses[h];
    house.money = cost >= house.money ? 0 : house.money - cost;
  }
  game.RefreshDaimyoPalette();
}

// The computer's bonus of a quarter is lost once a house holds twice its plain gain.
void season::GrantCommandPoints(TGxMDIClient& game) {
  for (uint8_t h = 0; h < HouseCount; ++h) {
    if (!IsLivingHouse(h)) continue;
    HouseRecord& house = Houses[h];
    const uint32_t d = Generals[house.headGeneral].politics / 10u + RankCpBonus[std::min<uint8_t>(house.rank, 5)];
    const uint32_t gain = h == Game.playerHouse ? d : d * 5 / 4;
    house.cp = static_cast<uint8_t>(std::min(house.cp + gain, 2 * d));
  }
  game.RefreshDaimyoPalette();
}

// Each house's attitudes are drifted as one block of 64 with no test, a few vector steps.
void season::DriftRelations() {
  constexpr std::size_t Block = 64;
  static_assert(HouseCount <= Block);
  const AttitudeDrift drift = DriftOfStage(Game.eraStage);
  for (HouseRecord& house : Houses) {
    uint8_t value[Block] = {};
    std::copy(std::begin(house.attitude), std::end(house.attitude), value);
    for (uint8_t& v : value) {
      const uint8_t up = static_cast<uint8_t>(v - drift.upFrom) < drift.upSpan;
      const uint8_t down = v > drift.downAbove;
      v = static_cast<uint8_t>(v + up - down);
    }
    std::copy(value, value + HouseCount, house.attitude);
  }
}

void season::ShuffleTurnOrder() {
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
