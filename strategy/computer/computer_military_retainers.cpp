// A computer house raises the stipends of the generals it most wants to keep and retires its old,
// ordinary men in favour of successors, from the military envelope.

#include <algorithm>

#include "model/game_state.h"
#include "model/general_rules.h"
#include "model/model_rules.h"
#include "strategy/actions/military_prices.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"

namespace {

constexpr uint8_t OrdinaryStatus = 0;
constexpr uint8_t FullLoyalty = 100;
constexpr uint8_t StipendCap = 250;
constexpr uint8_t RetirementAge = 45;

uint16_t StipendRaiseScore(uint16_t general) {
  if (general >= GeneralCount) return 0;
  const GeneralRecord& g = Generals[general];
  return static_cast<uint16_t>(g.military + g.intellect + g.politics / 2);
}

uint8_t BestAbility(const GeneralRecord& g) { return std::max({g.military, g.intellect, g.politics}); }

using GeneralList = FixedList<uint16_t, CorpsListSlots * MemberSlots>;

// Calls f(general) for the members of every corps of the house, corps by corps, slot by slot.
template <typename F>
void ForEachHouseMember(uint8_t house, bool skipNewVassals, F f) {
  for (uint16_t corps : HouseCorpsIds(house)) {
    if (skipNewVassals && (Corps[corps].flags & CorpsFlag::NewVassal)) continue;
    for (uint16_t g : Corps[corps].members)
      if (g < GeneralCount) f(g);
  }
}

// A general is passed over if he is not ordinary, already at 100 loyalty, or past his lifespan; if
// he is within three years of it, unless his best ability is 90 or more; or if his best ability is
// 50 or less and he leads fewer than a tenth of the soldier cap. Otherwise his stipend must be
// under 250 and at most a twentieth of totalKoku: 2000 koku allows up to 100.
bool WorthARaise(uint16_t general, uint32_t totalKoku) {
  const GeneralRecord& g = Generals[general];
  if (g.status != OrdinaryStatus || g.loyalty >= FullLoyalty || g.age > g.lifespan) return false;
  if (g.lifespan < g.age + 3 && BestAbility(g) <= 89) return false;
  if (BestAbility(g) <= 50 && computer::LedSoldiers(general) < Game.soldierCap / 10u) return false;
  return g.stipend < StipendCap && g.stipend <= totalKoku / 20;
}

// An ordinary general of 45 or more is kept only if his best ability is at least 70 and his
// abilities' tenths sum past 10: 70/30/20 gives 12 and stays, 70/20/10 gives 10 and retires.
bool DueToRetire(uint16_t general) {
  const GeneralRecord& g = Generals[general];
  if (g.status != OrdinaryStatus || g.age < RetirementAge) return false;
  return !(BestAbility(g) >= 70 && g.military / 10 + g.intellect / 10 + g.politics / 10 > 10);
}

}  // namespace

void computer::RaiseStipendsForComputer() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  HouseRecord& h = ActingHouse();
  if (h.aiMilitaryCp == 0) return;
  // This runs before h.totalKoku is read by WorthARaise for each member.
  HouseKoku(id);
  GeneralList candidates;
  ForEachHouseMember(id, false, [&](uint16_t g) {
    if (WorthARaise(g, h.totalKoku)) candidates.push_back(g);
  });
  // Highest score first, then more soldiers led. The sort is stable, so full ties keep house
  // order.
  SmallStableSort(candidates.begin(), candidates.end(), [](uint16_t a, uint16_t b) {
    const uint16_t sa = StipendRaiseScore(a), sb = StipendRaiseScore(b);
    return sa != sb ? sa > sb : LedSoldiers(a) > LedSoldiers(b);
  });
  // Each candidate is raised until his loyalty reaches 100, at one military point per raise. When
  // the points run out, every later candidate gets nothing.
  for (uint16_t g : candidates)
    while (Generals[g].loyalty < FullLoyalty) {
      if (h.aiMilitaryCp == 0) return;
      RaiseStipend(Generals[g], h.rank);
      --h.aiMilitaryCp;
    }
}

void computer::RetireOldGenerals() {
  if (!HouseActs()) return;
  HouseRecord& h = ActingHouse();
  if (h.aiMilitaryCp == 0) return;
  GeneralList candidates;
  ForEachHouseMember(ActingHouseId(), true, [&candidates](uint16_t g) {
    if (DueToRetire(g)) candidates.push_back(g);
  });
  // The ablest old men come first, so they are replaced even when points run short.
  SmallStableSort(candidates.begin(), candidates.end(),
                  [](uint16_t a, uint16_t b) { return GeneralAbilitySum(a) > GeneralAbilitySum(b); });
  for (uint16_t g : candidates) {
    if (h.aiMilitaryCp == 0) return;
    MakeRandomGeneral(g);
    --h.aiMilitaryCp;
  }
}
