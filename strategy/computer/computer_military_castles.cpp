// A computer house builds works and stocks provisions in its castles from the military envelope:
// the main castle and the castles on its borders first, those fought over this season before all.

#include <algorithm>
#include <vector>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "model/house_castle_list.h"
#include "model/model_rules.h"
#include "strategy/actions/military_prices.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"

namespace {

constexpr uint8_t FullProvisions = 100;
constexpr uint8_t EnoughProvisions = 90;
constexpr uint8_t ProvisionStep = 10;

struct CastleScore {
  uint16_t castle;
  int score;
};

// Whether the castle, the house's, takes the place of its main castle so far: the main castle has
// the highest levelMax, the lower id among equals.
bool OutranksMain(uint16_t castle, uint16_t main) {
  return main == NoCastle || Castles[castle].levelMax > Castles[main].levelMax;
}

// Links of the castle to castles the house does not own.
int ForeignLinks(uint16_t castle, uint8_t house) {
  int n = 0;
  for (uint16_t link : Castles[castle].links) {
    const uint16_t other = LinkWordCastle(link);
    if (other < CastleCount && Castles[other].ownerHouse != house) ++n;
  }
  return n;
}

// The castles worth spending on, scored, in the provinces where the house has a corps in a castle
// of its own (owned: the house's castles); a castle in two provinces' ranges is scored for each.
// The scores replace what the list held.
void ScoreCastles(uint8_t house, const HouseCastleList& owned, std::vector<CastleScore>& scores) {
  scores.clear();
  uint16_t main = NoCastle;
  const auto score = [&](uint16_t c) {
    CastleRecord& k = Castles[c];
    // A full castle other than the main one is passed over before its links are counted.
    if (c != main && k.level >= k.levelMax && k.provisions >= EnoughProvisions) return;
    const int n = ForeignLinks(c, house);
    if (c != main && n == 0) return;
    const int value = (k.routeCost == 1 ? 4000 : 0) + (k.provisions < 20 ? 2000 : 0) +
                      (k.level < k.levelMax / 2 ? 1000 : 0) + n + 1000 - 10 * k.level;
    k.aiValue = static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF));
    scores.push_back({c, value});
  };
  if (CastleProvincesUnique()) {
    // The house's castles give the main castle and the provinces where one of them holds a corps.
    // Each castle is scored once at most.
    scores.reserve(owned.size());
    bool garrisoned[ProvinceCount] = {};
    uint8_t provinceOf[CastleCount];  // of the i-th castle owned
    for (std::size_t i = 0; i < owned.size(); ++i) {
      const uint16_t c = owned.begin()[i];
      if (OutranksMain(c, main)) main = c;
      const uint8_t p = provinceOf[i] = FindCastleProvince(c);
      if (p < ProvinceCount && Castles[c].garrison[0] != NoCorps) garrisoned[p] = true;
    }
    for (std::size_t i = 0; i < owned.size(); ++i)
      if (provinceOf[i] < ProvinceCount && garrisoned[provinceOf[i]]) score(owned.begin()[i]);
  } else {
    for (uint16_t c : owned)
      if (OutranksMain(c, main)) main = c;
    for (uint8_t p = 0; p < ProvinceCount; ++p) {
      if (TGxMDIClient::LacksGarrison(p, house)) continue;
      for (uint32_t c = Provinces[p].firstCastle; c <= Provinces[p].lastCastle && c < CastleCount; ++c)
        if (Castles[c].ownerHouse == house) score(static_cast<uint16_t>(c));
    }
  }
  // Highest score first, the lower id among equals.
  std::sort(scores.begin(), scores.end(), [](const CastleScore& a, const CastleScore& b) {
    return a.score != b.score ? a.score > b.score : a.castle < b.castle;
  });
}

}  // namespace

void computer::ImproveCastles() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  HouseRecord& h = ActingHouse();
  const auto affordable = [&h](uint64_t price) { return price <= uint64_t{h.money} * (h.aiCaution + 4u) / 10u; };
  // Kept from house to house and turn to turn: a turn's scoring then allocates nothing.
  static std::vector<CastleScore> scores;
  ScoreCastles(id, HouseCastleList(id), scores);
  for (const CastleScore& entry : scores) {
    if (h.aiMilitaryCp == 0) return;
    CastleRecord& k = Castles[entry.castle];
    k.aiValue = 0;
    const uint16_t provisionsPrice = ProvisionsPrice(k, h.rank);
    if (k.provisions < EnoughProvisions && affordable(provisionsPrice)) {
      --h.aiMilitaryCp;
      h.money = MoneyAfter(h.money, provisionsPrice);
      k.provisions = static_cast<uint8_t>(std::min<int>(FullProvisions, k.provisions + ProvisionStep));
      if (h.aiMilitaryCp == 0) return;
    }
    int v = (Game.eraStage == 0 ? 1 : 2) + (k.level < k.levelMax / 2 ? 1 : 0);
    v = std::min(v, k.levelMax - k.level);
    if (k.level > 6 * h.rank + 6) v = 0;
    for (int n = v; n >= 1; --n) {
      const uint32_t price = WorksPriceOfLevels(k, static_cast<uint8_t>(n));
      if (!affordable(price)) continue;
      --h.aiMilitaryCp;
      h.money = MoneyAfter(h.money, price);
      k.level = static_cast<uint8_t>(k.level + n);
      ForgetHouseControlAt(entry.castle);
      break;
    }
  }
}
