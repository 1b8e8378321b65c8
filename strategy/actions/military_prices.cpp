/*
 * Computes military prices from a castle's level and terrain and the house rank, and the effects
 * of a levy and a stipend raise on one record.
 */
#include "strategy/actions/military_prices.h"

#include <algorithm>

#include "model/model_rules.h"
#include "model/season_tables.h"

namespace {
constexpr uint8_t StipendCap = 250;
constexpr uint8_t LoyaltyCap = 200;
}  // namespace

void LevyResidents(ProvinceRecord& province, uint16_t raised) {
  const int levied = (Random(20) + 20) * raised / 10;
  const uint32_t kokuTens = province.koku * 10u;
  // Raising 10 at a draw of 0 levies 20; 50 residents over koku 100 lose 20 x 50 / 1000 = 1. A
  // province with koku 0 loses none.
  const uint32_t f = kokuTens ? static_cast<uint32_t>(levied) * province.residents / kokuTens : 0;
  province.residents = f < province.residents ? static_cast<uint8_t>(province.residents - f) : 1;
}

uint16_t WorksPrice(const CastleRecord& castle, uint8_t k) {
  // Level 2 and terrain 3: levels 0, 1 and 2 cost 15, 22 and 30, so three at once cost 67.
  return static_cast<uint16_t>((castle.level + castle.terrain + 10) * (k + 2) / 2);
}

uint32_t WorksPriceOfLevels(const CastleRecord& castle, uint8_t n) {
  uint32_t price = 0;
  for (uint8_t k = 0; k < n; ++k) price += WorksPrice(castle, k);
  return price;
}

uint16_t ProvisionsPrice(const CastleRecord& castle, uint8_t rank) {
  return static_cast<uint16_t>((castle.level + castle.terrain) * (rank + 1));
}

void RaiseStipend(GeneralRecord& general, uint8_t rank) {
  general.stipend = static_cast<uint8_t>(std::min<int>(StipendCap, general.stipend + RankFee(StipendFee, rank)));
  general.loyalty = static_cast<uint8_t>(std::min<int>(LoyaltyCap, general.loyalty + 10 + Random(20)));
}
