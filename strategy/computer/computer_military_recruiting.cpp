// A computer house raises recruits where its corps stand and buys guns in the best market among
// those provinces, paying what the player pays.

#include <algorithm>

#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/ikko_tables.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "strategy/actions/military_prices.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"

namespace {

constexpr uint16_t MostGuns = 250;
constexpr uint16_t NoGunBonus = 100;  // the score a corps or general without guns gets on top
constexpr uint8_t MostGunCandidates = 30;

bool HoldsAttackTarget(uint8_t province) {
  const ProvinceRecord& q = Provinces[province];
  for (uint32_t c = q.firstCastle; c <= q.lastCastle && c < CastleCount; ++c)
    if (Castles[c].aiMark == 1) return true;
  return false;
}

// The temple followers' unrest in the province this year, 0 outside their lists.
uint8_t ProvinceUnrest(uint8_t province) {
  if (std::find(std::begin(IkkoProvincesA), std::end(IkkoProvincesA), province) != std::end(IkkoProvincesA))
    return IkkoUnrest(0, Game.year);
  if (std::find(std::begin(IkkoProvincesB), std::end(IkkoProvincesB), province) != std::end(IkkoProvincesB))
    return IkkoUnrest(1, Game.year);
  return 0;
}

// True when the house's generals in its castles of the province are nearly full already.
bool GarrisonNearlyFull(uint8_t province, uint8_t house) {
  uint64_t held = 0, generals = 0;
  ForEachProvinceGarrisonCorps(province, house, [&](uint16_t corps) {
    for (uint16_t g : Corps[corps].members) {
      if (g >= GeneralCount) continue;
      ++generals;
      held += std::min<uint32_t>(Generals[g].soldiers + 0u, Game.soldierCap + 0u);
    }
  });
  const uint64_t pct = std::min<uint64_t>(100, 88 + 2 * generals);
  return held * 100 > pct * generals * Game.soldierCap;
}

bool HasMemberBelowCap(uint16_t corps) {
  for (uint16_t g : Corps[corps].members)
    if (g < GeneralCount && Generals[g].soldiers < Game.soldierCap) return true;
  return false;
}

// The provinces a levy may be raised in, in id order: every other province's aiValue is 0.
using RecruitProvinces = FixedList<uint8_t, ProvinceCount>;

// The province to levy next: the highest aiValue above 0, then more recruits, then the lower id.
uint8_t BestRecruitProvince(const RecruitProvinces& candidates) {
  uint8_t best = NoProvince;
  for (uint8_t p : candidates) {
    const ProvinceRecord& q = Provinces[p];
    if (q.aiValue == 0) continue;
    if (best == NoProvince || q.aiValue > Provinces[best].aiValue ||
        (q.aiValue == Provinces[best].aiValue && q.recruits > Provinces[best].recruits))
      best = p;
  }
  return best;
}

// The members of a corps, kept in place.
using CorpsMembers = FixedList<uint16_t, MemberSlots>;

// The members in the order of `before` on their records, slot order among equals.
template <typename Before>
CorpsMembers MembersInOrder(uint16_t corps, Before before) {
  CorpsMembers members;
  for (uint16_t g : Corps[corps].members)
    if (g < GeneralCount) members.push_back(g);
  SmallStableSort(members.begin(), members.end(),
                  [&](uint16_t a, uint16_t b) { return before(Generals[a], Generals[b]); });
  return members;
}

CorpsMembers MembersWeakestFirst(uint16_t corps) {
  return MembersInOrder(corps, [](const GeneralRecord& a, const GeneralRecord& b) { return a.soldiers < b.soldiers; });
}

// Raises the corps' members level by level up to soldierCap, each level weakest first, until the
// units run out; returns the units it took. Found as the level the units lift the weakest members to
// together, then one man more for the first of them with the units left.
uint32_t FillCorps(uint16_t corps, uint32_t units, uint8_t quality) {
  const uint32_t before = CountCorpsSoldiers(corps);
  const CorpsMembers members = MembersWeakestFirst(corps);
  const uint32_t cap = Game.soldierCap;
  const uint16_t* const member = members.begin();
  const std::size_t n = members.size();
  uint32_t added = 0;
  if (n > 0) {
    // The first `lifted` members stand at `level`; each step lifts them to the next one's soldiers.
    uint32_t level = Generals[member[0]].soldiers;
    std::size_t lifted = 1;
    uint32_t left = units;
    while (level < cap) {
      const uint32_t next = lifted < n ? std::min<uint32_t>(Generals[member[lifted]].soldiers, cap) : cap;
      const uint32_t steps = std::min<uint32_t>(next - level, left / lifted);
      level += steps;
      left -= steps * static_cast<uint32_t>(lifted);
      if (level < next) break;
      if (lifted < n) ++lifted;
    }
    const std::size_t oneMore = level < cap ? left : 0;
    for (std::size_t i = 0; i < lifted; ++i) {
      GeneralRecord& g = Generals[member[i]];
      const uint32_t soldiers = std::max<uint32_t>(g.soldiers, level + (i < oneMore ? 1 : 0));
      added += soldiers - g.soldiers;
      g.soldiers = static_cast<uint16_t>(soldiers);
    }
  }
  CorpsRecord& c = Corps[corps];
  if (before + added > 0)
    c.morale = ClampByte((uint64_t{c.morale} * before + uint64_t{quality} * added) / (before + added));
  return added;
}

// The strengths of the corps asked for so far in one levy step, each taken once: a corps' strength
// is its members' ratings, and levying changes only soldiers, morale and the provinces.
class KnownStrengths {
 public:
  uint8_t operator()(uint16_t corps) {
    if (!known_[corps]) known_[corps] = true, strength_[corps] = CorpsStrength(corps);
    return strength_[corps];
  }

 private:
  bool known_[CorpsCount] = {};
  uint8_t strength_[CorpsCount];
};

// Hands n units of the province's recruits to the house's unacted corps there, strongest first.
void HandOutRecruits(uint8_t province, uint8_t house, uint32_t units, KnownStrengths& strengthOf) {
  while (units > 0) {
    uint16_t best = NoCorps;
    uint8_t bestStrength = 0;
    ForEachProvinceGarrisonCorps(province, house, [&](uint16_t corps) {
      if (Corps[corps].flags & CorpsFlag::Acted) return;
      const uint8_t strength = strengthOf(corps);
      if (best == NoCorps || strength > bestStrength) best = corps, bestStrength = strength;
    });
    if (best == NoCorps) return;  // what no corps can take is lost
    Corps[best].flags |= CorpsFlag::Acted;
    units -= FillCorps(best, units, Provinces[province].troopQuality);
  }
}

// The province to buy guns in: marked, gun level 2 or more, not bought in this turn; the highest
// level, then the higher mark, then the lower id. Whether p is better than best, the best of the
// provinces before it (NoProvince for none).
inline bool BetterGunProvince(uint8_t p, uint8_t best) {
  const ProvinceRecord& q = Provinces[p];
  if (q.mark == 0 || q.gunLevel < 2 || q.gunsBought != 0 || GunRowOf(q.gunLevel).cp == GunsNotForSale) return false;
  return best == NoProvince || q.gunLevel > Provinces[best].gunLevel ||
         (q.gunLevel == Provinces[best].gunLevel && q.mark > Provinces[best].mark);
}

uint8_t BestGunProvince() {
  uint8_t best = NoProvince;
  // Most provinces are unmarked: four to a step of the loop, each of them costs one test.
  const ProvinceRecord* const first = Provinces;
#pragma GCC unroll 4
  for (const ProvinceRecord* q = first; q != first + ProvinceCount; ++q)
    if (q->mark != 0 && BetterGunProvince(static_cast<uint8_t>(q - first), best))
      best = static_cast<uint8_t>(q - first);
  return best;
}

// The same among the provinces listed in id order, where every other province is unmarked.
uint8_t BestGunProvinceOf(const FixedList<uint8_t, ProvinceCount>& marked) {
  uint8_t best = NoProvince;
  for (uint8_t p : marked)
    if (BetterGunProvince(p, best)) best = p;
  return best;
}

// A general with soldiers but no guns, whom a batch arms first. One without soldiers has no one to
// give a gun to: guns never exceed soldiers.
bool WantsFirstGun(const GeneralRecord& g) { return g.guns == 0 && g.soldiers > 0; }

uint16_t GunMark(const GeneralRecord& g) {
  return static_cast<uint16_t>(g.military / 10 + 2 * (g.intellect / 10) + (WantsFirstGun(g) ? NoGunBonus : 0));
}

struct GunCandidate {
  uint16_t corps;
  int score;
};

// The corps' members by their gun mark, highest first.
CorpsMembers MembersByGunMark(uint16_t corps) {
  return MembersInOrder(corps, [](const GeneralRecord& a, const GeneralRecord& b) { return a.aiMark > b.aiMark; });
}

}  // namespace

void computer::RecruitForComputer() {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  HouseRecord& h = ActingHouse();
  if (h.cp == 0 || h.money == 0 || SumHouseCorpsSoldiers(id) > HouseSoldierLimit(id)) return;

  // Levying and filling corps change no castle: the house's control stands for the whole step.
  // The provinces of its corps are listed as they are marked, then put in id order: only they are
  // looked at.
  const HouseControlRow control = KeptHouseControl(id);
  ForEveryProvince([](ProvinceRecord& q) { q.mark = 0, q.aiValue = 0; });
  const HouseCorpsList houseCorps(id);
  FixedList<uint8_t, ProvinceCount> marked;
  for (uint16_t corps : houseCorps) {
    const uint8_t p = Corps[corps].castle < CastleCount ? FindCastleProvince(Corps[corps].castle) : NoProvince;
    if (p >= ProvinceCount || Provinces[p].mark) continue;
    Provinces[p].mark = 1;
    marked.push_back(p);
  }
  SmallStableSort(marked.begin(), marked.end(), [](uint8_t a, uint8_t b) { return a < b; });
  for (uint8_t p : marked) {
    ProvinceRecord& q = Provinces[p];
    if (HoldsAttackTarget(p)) continue;
    const bool settled = control(p) >= 80 && q.residents < 40 + 10 * ProvinceUnrest(p);
    if (GarrisonNearlyFull(p, id) || settled) q.mark = 0;
  }
  RecruitProvinces candidates;
  KnownStrengths strengthOf;
  for (uint8_t p : marked) {
    ProvinceRecord& q = Provinces[p];
    if (!q.mark) continue;
    candidates.push_back(p);
    uint32_t value = 0;
    ForEachProvinceGarrisonCorps(p, id, [&value, &strengthOf](uint16_t corps) {
      if (HasMemberBelowCap(corps)) value += strengthOf(corps);
    });
    const uint64_t recruits = uint64_t{control(p)} * q.koku * (50u + Random(50)) * q.residents / 1000000u;
    q.recruits = static_cast<uint16_t>(std::min<uint64_t>(recruits, UINT16_MAX));
    q.aiValue = q.recruits == 0 ? 0 : static_cast<uint16_t>(std::min<uint32_t>(value, UINT16_MAX));
  }
  for (uint16_t corps : houseCorps) Corps[corps].flags &= static_cast<uint8_t>(~CorpsFlag::Acted);

  while (h.cp > 0 && h.money > 0) {
    const uint8_t p = BestRecruitProvince(candidates);
    if (p == NoProvince) return;
    ProvinceRecord& q = Provinces[p];
    uint32_t n = q.recruits;
    q.recruits = 0;
    q.aiValue = 0;
    LevyResidents(q, static_cast<uint16_t>(n));
    q.koku = static_cast<uint16_t>(q.koku > n / 10 ? q.koku - n / 10 : 0);
    SpendByte(h.cp, 1);
    if (h.money >= (n + 9) / 10) {
      h.money -= (n + 9) / 10;
    } else {
      n = h.money * 10;
      h.money = 0;
    }
    HandOutRecruits(p, id, n, strengthOf);
  }
}

void computer::BuyGunsFirstRound() {
  if (!HouseActs()) return;
  ForEveryProvince([](ProvinceRecord& q) { q.gunsBought = q.mark = 0; });
  // Only the provinces of the house's corps are marked: they are listed, then put in id order.
  bool listed[ProvinceCount] = {};
  FixedList<uint8_t, ProvinceCount> marked;
  for (uint16_t corps : HouseCorpsIds(ActingHouseId())) {
    const uint8_t p = Corps[corps].castle < CastleCount ? FindCastleProvince(Corps[corps].castle) : NoProvince;
    if (p >= ProvinceCount) continue;
    Provinces[p].mark = ClampByte(Provinces[p].mark + CountCorpsMembers(corps));
    if (!listed[p]) listed[p] = true, marked.push_back(p);
  }
  SmallStableSort(marked.begin(), marked.end(), [](uint8_t a, uint8_t b) { return a < b; });
  const HouseRecord& h = ActingHouse();
  const uint8_t p = BestGunProvinceOf(marked);
  if (p == NoProvince) return;
  const GunRow& row = GunRowOf(Provinces[p].gunLevel);
  if (h.cp >= row.cp + 2u && row.money < h.money) BuyGunsInProvince(p);
}

void computer::BuyGunsSecondRound() {
  if (!HouseActs()) return;
  const HouseRecord& h = ActingHouse();
  const uint8_t p = BestGunProvince();
  if (p == NoProvince) return;
  const GunRow& row = GunRowOf(Provinces[p].gunLevel);
  if (h.cp >= 2u * row.cp && 2u * row.money < h.money) BuyGunsInProvince(p);
}

void computer::BuyGunsFromEnvelope() {
  if (!HouseActs()) return;
  HouseRecord& h = ActingHouse();
  const uint8_t p = BestGunProvince();
  if (p == NoProvince) return;
  const GunRow& row = GunRowOf(Provinces[p].gunLevel);
  if (h.aiMilitaryCp < 2u * row.cp || 2u * row.money >= h.money) return;
  SpendByte(h.aiMilitaryCp, row.cp);
  h.cp = ClampByte(int{h.cp} + row.cp);
  BuyGunsInProvince(p);
}

void computer::BuyGunsInProvince(uint8_t province) {
  if (!HouseActs()) return;
  const uint8_t id = ActingHouseId();
  HouseRecord& h = ActingHouse();
  ProvinceRecord& q = Provinces[province];
  q.gunsBought = 1;
  const GunRow& row = GunRowOf(q.gunLevel);
  uint32_t batch = row.count;

  FixedList<GunCandidate, MostGunCandidates> candidates;
  ForEachProvinceGarrisonCorps(province, id, [&](uint16_t corps) {
    if (candidates.size() == MostGunCandidates) return;
    bool unarmed = false;
    for (uint16_t g : Corps[corps].members) {
      if (g >= GeneralCount) continue;
      Generals[g].aiMark = ClampByte(GunMark(Generals[g]));
      unarmed |= WantsFirstGun(Generals[g]);
    }
    candidates.push_back(
        {corps, 2 * CorpsMilitaryRating(corps) + CountCorpsMembers(corps) + (unarmed ? NoGunBonus : 0)});
  });
  SmallStableSort(candidates.begin(), candidates.end(),
                  [](const GunCandidate& a, const GunCandidate& b) { return a.score > b.score; });

  // First a gun for every unarmed member with soldiers, best corps first.
  for (GunCandidate& candidate : candidates) {
    if (batch == 0 || candidate.score < NoGunBonus) break;
    candidate.score -= NoGunBonus;
    for (uint16_t g : MembersByGunMark(candidate.corps)) {
      if (batch == 0) break;
      GeneralRecord& general = Generals[g];
      if (!WantsFirstGun(general)) continue;
      general.guns = 1;
      general.aiMark = ClampByte(general.aiMark - NoGunBonus);
      --batch;
    }
  }
  // The rest to the best corps now, five units a member at a time.
  if (batch > 0 && !candidates.empty()) {
    const auto best = std::max_element(candidates.begin(), candidates.end(),
                                       [](const GunCandidate& a, const GunCandidate& b) { return a.score < b.score; });
    const CorpsMembers members = MembersByGunMark(best->corps);
    for (uint32_t k = 1; k <= 50 && batch > 0; ++k)
      for (uint16_t g : members) {
        GeneralRecord& general = Generals[g];
        const uint32_t top = std::min<uint32_t>({5 * k, general.soldiers, MostGuns});
        while (batch > 0 && general.guns < top) {
          ++general.guns;
          --batch;
        }
        if (batch == 0) break;
      }
  }
  SpendByte(h.cp, row.cp);
  h.money = MoneyAfter(h.money, row.money);
}
