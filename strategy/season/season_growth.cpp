// The land grows each season: koku and mines toward their caps (fast while below half, slowly
// after), towns likewise, residents toward a full hundred.

#include <algorithm>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/season/season_update.h"

namespace {

constexpr uint8_t Spring = 0;
constexpr uint8_t Autumn = 2;
constexpr uint8_t NorthRegion = 0;
constexpr uint16_t KokuCapLimit = 999;
constexpr uint8_t NorthernProvinces = 4;

// Growth toward a cap: a fiftieth of the cap while at or below half, a hundredth after.
uint32_t GrowthTowards(uint32_t value, uint32_t cap) { return 2 * value <= cap ? cap / 50 : cap / 100; }

// Small lands would never grow by the rule alone: they gain one in spring, and in autumn once past 50.
uint32_t SmallLandGrowth(uint32_t growth, uint32_t size) {
  if (size > 100 || growth != 0) return growth;
  return Game.season == Spring || (Game.season == Autumn && size > 50) ? 1 : 0;
}

void GrowKoku(ProvinceRecord& p) {
  uint32_t g = GrowthTowards(p.koku, p.kokuMax);
  if (p.region == NorthRegion) g /= 2;
  g = SmallLandGrowth(g, p.kokuMax);
  p.koku = static_cast<uint16_t>(std::min<uint32_t>(p.koku + g, p.kokuMax));
}

// A mine's small-land test looks at its output, not at its cap.
void GrowMine(ProvinceRecord& p) {
  const uint32_t g = SmallLandGrowth(GrowthTowards(p.mine, p.mineMax), p.mine);
  p.mine = static_cast<uint8_t>(std::min<uint32_t>(p.mine + g, p.mineMax));
}

void GrowTown(CastleRecord& c) {
  const uint32_t g = std::max<uint32_t>(1, 2 * c.town <= c.townMax ? c.townMax * 3 / 100 : c.townMax * 2 / 100);
  c.town = static_cast<uint8_t>(std::min<uint32_t>(c.town + g, c.townMax));
}

// Few residents return quickly; a full province only wavers.
void GrowResidents(ProvinceRecord& p) {
  int32_t r = p.residents;
  if (r <= 50)
    r += Random(2) + 1;
  else if (r <= 80)
    r += Random(2);
  else
    r += Random(2) - 1;
  p.residents = static_cast<uint8_t>(std::min(r, 100));
}

}  // namespace

void season::GrowProvincesAndTowns(TGxMDIClient& game) {
  for (ProvinceRecord& p : Provinces) GrowKoku(p);
  for (ProvinceRecord& p : Provinces) GrowMine(p);
  for (CastleRecord& c : Castles) GrowTown(c);
  for (ProvinceRecord& p : Provinces) GrowResidents(p);
  game.RefreshProvincePalette();
}

void season::ResetHarvestAndOwners() {
  if (Game.season == Autumn)
    for (ProvinceRecord& p : Provinces) p.harvest = 100;
  UpdateProvinceOwners();
}

void season::RaiseKokuCapsOfFirstProvinces() {
  for (uint8_t p = 0; p < NorthernProvinces; ++p)
    if (Provinces[p].kokuMax < KokuCapLimit) ++Provinces[p].kokuMax;
}
