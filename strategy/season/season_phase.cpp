// The season update: the script's phase 0x04 advances the world by one season. The lives of the
// generals (steps 0x0408-0x040A) and the random events (0x040B) are rules of their own; the steps
// here run around them in the script's order.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/gx_mdi_client.h"
#include "core/event_access.h"
#include "core/events.h"
#include "core/main_steps.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/names.h"
#include "model/season_tables.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "strategy/season/season_news.h"
#include "strategy/season/season_update.h"

namespace {

constexpr uint8_t Winter = 3;
constexpr int16_t EveryProvincePlain = 3;
constexpr uint8_t TopGunLevel = 12;

// The regions whose provinces first get guns in spring of a year.
struct GunArrival {
  uint16_t year;
  uint8_t regions[4];
  uint8_t count;
};
constexpr GunArrival GunArrivals[] = {
    {1550, {5}, 1},           // 近畿
    {1555, {6, 7, 8, 2}, 4},  // 山陰, 山陽, 四国, 東海
    {1560, {3, 1, 4}, 3},     // 甲信, 関東, 北陸
    {1565, {0}, 1},           // 東北
};
// Two provinces whose trade brings five gun levels at once in spring of a year.
struct GunBoom {
  uint16_t year;
  uint8_t province;
};
constexpr GunBoom GunBooms[] = {{1568, 37}, {1570, 30}};
constexpr uint8_t GunBoomLevels = 5;

void PostNews(EventAccess& events, const char* text) {
  events.Post(new DispNendoEvent());
  events.Post(new MsgEvent(text, NewsSound));
}

// The season update's steps in the script's order.
const StepHandler SeasonRows[] = {
    {MainStep::Season, [](TGxMDIClient& game) { game.EnterPhase(static_cast<uint8_t>(MainStep::Season >> 24)); }},
    {MainStep::SeasonBegin, [](TGxMDIClient& game) { season::BeginSeasonPhase(game); }},
    {MainStep::SeasonAdvance, [](TGxMDIClient& game) { season::AdvanceSeason(game); }},
    {MainStep::SoldierCapAndGuns, [](TGxMDIClient&) { season::UpdateSoldierCapAndGunLevels(); }},
    {MainStep::HouseSeasonFlags, [](TGxMDIClient&) { season::ClearHouseSeasonFlags(); }},
    {MainStep::CorpsSeasonState, [](TGxMDIClient&) { season::ResetCorpsSeasonState(); }},
    {MainStep::ProvinceGrowth, [](TGxMDIClient& game) { season::GrowProvincesAndTowns(game); }},
    {MainStep::HouseRanks, [](TGxMDIClient& game) { season::UpdateHouseRanks(game); }},
    {MainStep::GeneralLives, [](TGxMDIClient& game) { season::GeneralLifeStep(game); }},
    {MainStep::Successions, [](TGxMDIClient& game) { season::ResolveSuccessions(game); }},
    {MainStep::LoyaltyDrift, [](TGxMDIClient&) { season::DriftGeneralLoyalty(); }},
    {MainStep::RandomEvents, [](TGxMDIClient& game) { game.RandomEvents(); }},
    {MainStep::Income, [](TGxMDIClient& game) { season::CollectIncome(game); }},
    {MainStep::Upkeep, [](TGxMDIClient& game) { season::PayUpkeep(game); }},
    {MainStep::HarvestAndOwners, [](TGxMDIClient&) { season::ResetHarvestAndOwners(); }},
    {MainStep::CommandPoints, [](TGxMDIClient& game) { season::GrantCommandPoints(game); }},
    {MainStep::RelationsDrift, [](TGxMDIClient&) { season::DriftRelations(); }},
    {MainStep::IkkoFollowers, [](TGxMDIClient& game) { season::WakeIkkoFollowers(game); }},
    {MainStep::IndependentGarrisons, [](TGxMDIClient&) { season::TrainIndependentGarrisons(); }},
    {MainStep::Ronin, [](TGxMDIClient&) { season::TrainRonin(); }},
    {MainStep::TurnOrder, [](TGxMDIClient&) { season::ShuffleTurnOrder(); }},
    {MainStep::VassalCorps, [](TGxMDIClient& game) { season::NaturaliseVassalCorps(game); }},
    {MainStep::FirstProvinceKokuCaps, [](TGxMDIClient&) { season::RaiseKokuCapsOfFirstProvinces(); }},
    {MainStep::SeasonSnapshot, [](TGxMDIClient& game) { game.AppendSeasonSnapshot(); }},
};

}  // namespace

const StepHandlers SeasonStepHandlers = HandlersOf(SeasonRows);

void season::SeasonPhase(TGxMDIClient& game) { SeasonStepHandlers.Run(game.Sequencer().MaskedCode(StepMask), game); }

void season::BeginSeasonPhase(TGxMDIClient& game) {
  Game.phase = 1;
  Game.cmdTitle[0] = '\0';
  Game.uiMode = 0;
  Game.actingHouse = Game.playerHouse;
  game.RefreshDaimyoPalette();
  game.RefreshProvincePalette();
  game.ColourMap(Game.playerHouse, EveryProvincePlain);
}

void season::AdvanceSeason(TGxMDIClient& game) {
  if (Game.season >= Winter) {
    Game.season = 0;
    ++Game.year;
    ++Game.eraYear;
  } else {
    ++Game.season;
  }
  // Every year of play has four digits; a plain %d keeps a damaged year from giving a blank that has
  // no full-width form.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", Game.year);
  char year[32];
  FormatDigits(year, digits);
  char text[FormatSjisCap];
  FormatSjis(text, "%8s年%2sになりました", year, SeasonNames[Game.season]);
  PostNews(game.Events(), text);

  // A date already past a change point keeps its era: only the exact season moves it on.
  if (Game.era + 1 >= EraCount) return;
  const EraEntry& era = EraTable[Game.era];
  if (era.endYear != Game.year || era.endSeason != Game.season) return;
  ++Game.era;
  Game.eraYear = 1;
  char name[sizeof era.name + 1] = {};
  std::memcpy(name, EraTable[Game.era].name, sizeof era.name);
  FormatSjis(text, "年号が変わり、［%4s］になりました", name);
  PostNews(game.Events(), text);
}

void season::UpdateSoldierCapAndGunLevels() {
  Game.soldierCap = Game.year <= 1540 ? 100 : static_cast<uint16_t>(std::min(5 * Game.year - 7600, 500));

  if (Game.season == 0) {
    for (const GunArrival& arrival : GunArrivals) {
      if (arrival.year != Game.year) continue;
      for (ProvinceRecord& province : Provinces)
        if (province.gunLevel == 0 && std::count(arrival.regions, arrival.regions + arrival.count, province.region))
          province.gunLevel = 1;
    }
    for (const GunBoom& boom : GunBooms) {
      if (boom.year != Game.year) continue;
      uint8_t& level = Provinces[boom.province].gunLevel;
      level = static_cast<uint8_t>(std::min(level + GunBoomLevels, +TopGunLevel));
    }
  }

  // The rows of level 0 and of the top level never pass, so only a province with guns improves.
  for (ProvinceRecord& province : Provinces)
    if (Game.year >= GunRowOf(province.gunLevel).year && Random(99) < 2 && province.gunLevel < TopGunLevel)
      ++province.gunLevel;
}

void season::ClearHouseSeasonFlags() {
  for (HouseRecord& house : Houses) house.mobilised = 0;
}

void season::ResetCorpsSeasonState() {
  for (CorpsRecord& corps : Corps) {
    if (corps.members[0] == NoGeneral) continue;
    corps.fatigue = 0;
    corps.targetCastle = NoCastle;
    corps.flags &= static_cast<uint8_t>(~CorpsFlag::Acted);
  }
}
