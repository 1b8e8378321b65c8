// A computer house's works in its politics turn, paid from the politics envelope: 治水開墾 in the
// provinces with the most room to grow, then 楽市楽座 in the towns with the most room. Each corps
// works once; the loops end when the envelope, the money or the candidates run out.

#include <algorithm>
#include <iterator>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/actions/corps_experience.h"
#include "strategy/actions/domestic_growth.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/computer/computer_turn.h"

namespace {

constexpr uint8_t SettledControl = 80;
constexpr uint8_t IrrigationCp = 2;
constexpr uint32_t IrrigationFee = 50;
constexpr uint32_t LeastMarketMoney = 2;

struct Site {
  uint16_t id;  // a province or a castle
  int value;
};
// At most a site for each province or for each corps of the house.
using Sites = FixedList<Site, ProvinceCount>;
static_assert(CorpsListSlots <= ProvinceCount);

bool Unacted(uint16_t corps) { return !(Corps[corps].flags & CorpsFlag::Acted); }

struct Worker {
  uint16_t corps = NoCorps;
  uint8_t rating = 0;  // its CorpsPoliticsRating
};

// The house's unacted corps with the best politics of those the test accepts by their index (the
// first on a tie), with its rating; NoCorps when none.
template <class Where>
Worker BestWorker(const HouseCorpsList& corps, Where where) {
  Worker best;
  for (std::size_t i = 0; i < corps.size(); ++i) {
    const uint16_t c = corps[i];
    if (!Unacted(c) || !where(i)) continue;
    const uint8_t rating = CorpsPoliticsRating(c);
    if (best.corps == NoCorps || rating > best.rating) best = {c, rating};
  }
  return best;
}

// Takes the site with the highest value (the lower id on a tie) off the list; false when none is
// left with a value above 0.
bool TakeBest(Sites& sites, Site& taken) {
  std::size_t best = sites.size();
  for (std::size_t i = 0; i < sites.size(); ++i)
    if (sites[i].value > 0 && (best == sites.size() || sites[i].value > sites[best].value ||
                               (sites[i].value == sites[best].value && sites[i].id < sites[best].id)))
      best = i;
  if (best == sites.size()) return false;
  taken = sites[best];
  sites.erase(sites.begin() + best);
  return true;
}

void Work(HouseRecord& house, uint16_t corps, int cp, uint32_t money) {
  GainCorpsExperience(corps, Experience::Politics, 50);
  Corps[corps].flags |= CorpsFlag::Acted;
  house.aiPoliticsCp = static_cast<uint8_t>(house.aiPoliticsCp - cp);
  house.money -= money;
}

}  // namespace

void computer::IrrigateForComputer() {
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  const auto affords = [&] { return house.aiPoliticsCp >= IrrigationCp && house.money >= IrrigationFee; };
  if (house.rank < 2 || !affords()) return;
  const HouseCorpsList corps(h);
  // The provinces where an unacted corps stands, listed as found, then put in id order.
  uint8_t where[CorpsListSlots];
  bool worked[ProvinceCount] = {};
  FixedList<uint8_t, ProvinceCount> workedProvinces;
  for (std::size_t i = 0; i < corps.size(); ++i) {
    where[i] = CorpsProvince(corps[i]);
    if (Unacted(corps[i]) && where[i] < ProvinceCount && !worked[where[i]]) {
      worked[where[i]] = true;
      workedProvinces.push_back(where[i]);
    }
  }
  SmallStableSort(workedProvinces.begin(), workedProvinces.end(), [](uint8_t a, uint8_t b) { return a < b; });
  const HouseControlRow control = KeptHouseControl(h);
  Sites sites;
  for (uint8_t p : workedProvinces) {
    const ProvinceRecord& province = Provinces[p];
    if (control(p) >= SettledControl && province.kokuMax * 9 >= province.koku * 10)
      sites.push_back({p, province.kokuMax - province.koku});
  }
  Site site{};
  while (affords() && TakeBest(sites, site)) {
    const auto p = static_cast<uint8_t>(site.id);
    const Worker worker = BestWorker(corps, [&](std::size_t i) { return where[i] == p; });
    if (worker.corps == NoCorps) continue;
    GrowByIrrigation(p, worker.rating);
    Work(house, worker.corps, IrrigationCp, IrrigationFee);
  }
}

void computer::BuildMarketsForComputer() {
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  const auto affords = [&] { return house.aiPoliticsCp > 1 && house.money >= LeastMarketMoney; };
  if (!affords()) return;
  const HouseCorpsList corps(h);
  Sites sites;
  for (uint16_t c : corps) {
    const uint16_t k = Corps[c].castle;
    if (!Unacted(c) || k >= CastleCount) continue;
    bool listed = false;
    for (const Site& s : sites) listed = listed || s.id == k;
    if (listed) continue;
    int value = 2 * (Castles[k].townMax - Castles[k].town);
    const uint8_t* preferred = std::end(house.aiProvinces);
    const uint8_t* first = std::begin(house.aiProvinces);
    if (value != 0 && std::find(first, preferred, FindCastleProvince(k)) != preferred) ++value;
    sites.push_back({k, value});
  }
  Site site{};
  while (affords() && TakeBest(sites, site)) {
    const uint16_t k = site.id;
    const Worker worker = BestWorker(corps, [&](std::size_t i) { return Corps[corps[i]].castle == k; });
    if (worker.corps == NoCorps) continue;
    const uint16_t price = FreeMarketPrice(Castles[k].town, worker.rating);
    if (house.money < price) continue;
    Work(house, worker.corps, 1, price);
    GrowByFreeMarket(k, worker.rating);
  }
}
