/*
 * Grows koku, mine, town and residents from a corps' politics: RoomFactor slows koku and mine
 * growth near their caps, and the optional `between` runs after the main value is stored but
 * before the residents grow.
 */
#include "strategy/actions/domestic_growth.h"

#include <algorithm>

#include "model/model_rules.h"
#include "model/world_tables.h"

namespace {

// The share of the growth still open, in %: all of it (50) up to half the cap, then falling with
// the room left.
int RoomFactor(int value, int cap) {
  if (cap <= 0) return 0;
  if (value <= cap / 2) return 50;
  // Example: cap 200 and value 150 give 50 x 100 / 200 = 25; value 101 gives 49.
  return std::max(0, (cap - value) * 100 / cap);
}

uint8_t Capped(int value, int cap) { return static_cast<uint8_t>(std::clamp(value, 0, cap)); }

void GrowResidents(uint8_t province, int gain) {
  ProvinceRecord& p = Provinces[province];
  p.residents = Capped(p.residents + gain, MostResidents);
}

}  // namespace

int GrowByIrrigation(uint8_t province, uint8_t politics, const std::function<void()>& between) {
  ProvinceRecord& p = Provinces[province];
  const int c = RoomFactor(p.koku, p.kokuMax);
  // With c 50 and politics 80 this is 8 x (10 + Random(20)), so 80 at a draw of 0.
  const int gain = c * politics * 2 * (10 + Random(20)) / 1000;
  p.koku = static_cast<uint16_t>(std::clamp<int>(p.koku + gain, 0, p.kokuMax));
  if (between) between();
  // Residents follow the computed gain, not the koku the clamp let in; the + 1 grows them even at
  // a gain of 0.
  GrowResidents(province, gain * (10 + Random(20)) / 100 + 1);
  return gain;
}

uint16_t FreeMarketPrice(uint8_t town, uint8_t politics) {
  const int excess = town - 5 * politics;
  return static_cast<uint16_t>(excess > 0 ? std::max(1, excess / 3) : 1);
}

void GrowByFreeMarket(uint16_t castle, uint8_t politics, const std::function<void()>& between) {
  CastleRecord& k = Castles[castle];
  // Politics 4 at a draw of 0 gives 40 / 50 = 0, so the floor of 1 applies.
  const int gain = std::max(1, (10 + Random(10)) * politics / 50);
  k.town = Capped(k.town + gain, k.townMax);
  if (between) between();
  const uint8_t province = FindCastleProvince(castle);
  const int residents = 1 + Random(2);
  if (province < ProvinceCount) GrowResidents(province, residents);
}

void GrowByMineDevelopment(uint8_t province, uint8_t politics) {
  ProvinceRecord& p = Provinces[province];
  const int c = RoomFactor(p.mine, p.mineMax);
  const int gain = std::max(1, c * politics * (10 + Random(20)) / 1000);
  p.mine = Capped(p.mine + gain, p.mineMax);
}
