/*
 * Weighs garrisons and corps for the attack plan. ValueGarrison rates each member general by his
 * corps' fatigue left after the march, the corps' quality and pct % of his soldiers and guns. It
 * sorts these worths so the best count first. Defence values a castle at 100 % with no march;
 * attack uses the owner's FieldPercent and the march cost.
 */
#include "strategy/computer/computer_operations_values.h"

#include <algorithm>
#include <array>
#include <functional>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/computer/computer_turn.h"

namespace {

// Generals ranked past this many by worth count two thirds each.
constexpr int FullValueGenerals = 6;

// 2 x intellect rating + 2 x military rating + morale.
int64_t CorpsQuality(uint16_t corps) {
  return 2 * int64_t{CorpsIntellectRating(corps)} + 2 * int64_t{CorpsMilitaryRating(corps)} + Corps[corps].morale;
}

// Integer division: PercentOf(60, 250) = 150, PercentOf(33, 10) = 3.
int64_t PercentOf(int pct, int64_t amount) { return pct * amount / 100; }

// A member's worth: the rest of his corps' fatigue after the march x its quality x pct % of his
// soldiers and of his guns, / 10000; 0 once the march would use up the rest.
int64_t MemberValue(int rest, int64_t quality, const GeneralRecord& g, int pct) {
  if (rest <= 0) return 0;
  return rest * quality * (PercentOf(pct, g.soldiers) + PercentOf(pct, g.guns)) / 10000;
}

GarrisonStrength ValueGarrison(uint16_t castle, int pct, int marchCost) {
  GarrisonStrength out;
  std::array<int64_t, GarrisonSlots * MemberSlots> values{};
  std::size_t n = 0;
  for (uint16_t c : Castles[castle].garrison) {
    if (c >= CorpsCount) continue;
    out.guns += CountCorpsGuns(c);
    // Fatigue 30 and a march of 20 leave rest 50; a march of 70 or more leaves none, and the
    // member's worth is 0.
    const int rest = 100 - Corps[c].fatigue - marchCost;
    const int64_t quality = CorpsQuality(c);
    for (uint16_t g : Corps[c].members)
      if (g < GeneralCount) values[n++] = MemberValue(rest, quality, Generals[g], pct);
  }
  std::sort(values.begin(), values.begin() + n, std::greater<>());
  // Eight members each worth 10: 6 x 10 + 2 x (10 x 2 / 3 = 6) = 72.
  for (std::size_t i = 0; i < n; ++i) out.value += i < FullValueGenerals ? values[i] : values[i] * 2 / 3;
  return out;
}

}  // namespace

GarrisonStrength CastleDefenceValue(uint16_t castle) { return ValueGarrison(castle, 100, 0); }

GarrisonStrength CastleAttackValue(uint16_t castle, int marchCost) {
  return ValueGarrison(castle, FieldPercent(Castles[castle].ownerHouse), marchCost);
}

int64_t CorpsAttackValue(uint16_t corps, int pct) {
  if (corps >= CorpsCount) return 0;
  return (PercentOf(pct, CountCorpsSoldiers(corps)) + PercentOf(pct, CountCorpsGuns(corps))) * CorpsQuality(corps) /
         1000;
}

int FieldPercent(uint8_t house) {
  // A bad house id also gets 100 %.
  if (house >= HouseCount || Houses[house].mobilised || Game.season >= 2) return 100;
  return std::min<int>(Houses[house].mobilisation, 100);
}

uint8_t ProvinceNotTargeted(uint8_t house, uint8_t province) {
  return house >= HouseCount || !IsGoalProvince(house, province) ? 1 : 0;
}
