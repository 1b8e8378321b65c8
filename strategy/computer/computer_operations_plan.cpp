// The computer house's attack orders: each castle where a corps of the house has a target weighs its
// garrison against the strongest castle it may attack next door and, when it is strong enough and
// can pay, sends its whole garrison; then no target keeps more than three of the house's corps.

#include <algorithm>
#include <vector>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_operations_values.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/computer/computer_turn.h"

namespace {

// In this turn bit 1 marks a corps already decided.
constexpr uint8_t Decided = CorpsFlag::Assembling;
constexpr uint8_t TyphoonFlag = 0x02;

bool IsDecided(uint16_t corps) { return (Corps[corps].flags & Decided) != 0; }

// The castle next to s that the house may attack in one of its goal provinces with the strongest
// defence, the first on ties; NoCastle when none. A sea link is closed while a typhoon blows and s
// was struck.
uint16_t ChooseAttackTarget(uint16_t s, uint8_t h) {
  const bool seaClosed = (Game.weatherFlags & TyphoonFlag) != 0 && Castles[s].disasterHit == 1;
  uint16_t best = NoCastle;
  int64_t bestValue = -1;
  for (uint16_t link : Castles[s].links) {
    const uint16_t t = LinkWordCastle(link);
    if (t >= CastleCount || Castles[t].aiMark != 1) continue;
    if (ProvinceNotTargeted(h, FindCastleProvince(t)) || (seaClosed && LinkWordIsSea(link))) continue;
    const int64_t value = CastleDefenceValue(t).value;
    if (value > bestValue) best = t, bestValue = value;
  }
  return best;
}

// Whether the attack outweighs the defence by the house's caution: 0 at all, 1 by a fifth, 2 by 2/5.
bool Outweighs(int64_t attack, int64_t defence, uint8_t caution) {
  if (caution == 0) return defence < attack;
  if (caution == 1) return 6 * defence < 5 * attack;
  return 7 * defence < 5 * attack;
}

// What sending the castle's whole garrison costs: in 32 bits, for 6000 soldiers at 25 % do not fit
// in 16.
uint32_t GarrisonOrderCost(uint16_t castle, uint8_t rank) {
  return uint32_t{RankFee(OpsCostPct, rank)} * CountCastleSoldiers(castle) / 100;
}

// Decides castle s once: every corps of its garrison gets the target t, or none.
void DecideGarrison(uint16_t s, uint16_t target) {
  for (uint16_t c : Castles[s].garrison) {
    if (c >= CorpsCount) continue;
    Corps[c].targetCastle = target;
    Corps[c].flags |= Decided;
  }
}

// Keeps the three best corps by CorpsAttackValue on each target; the others lose their target and
// their acted bit, and the house gets back what each one's share of its order cost.
void LimitCorpsPerTarget(uint8_t h, const std::vector<uint16_t>& corps) {
  HouseRecord& house = Houses[h];
  // Only the corps with a target are still to be decided; the castles' rule above leaves bit 1 on
  // every corps it reached, so it would limit nothing.
  for (uint16_t c : corps) {
    if (Corps[c].targetCastle == NoCastle)
      Corps[c].flags |= Decided;
    else
      Corps[c].flags &= ~Decided;
  }
  const int pct = FieldPercent(h);
  for (uint16_t k : corps) {
    if (IsDecided(k)) continue;
    std::vector<uint16_t> group;
    for (uint16_t c : corps) {
      if (Corps[c].targetCastle != Corps[k].targetCastle) continue;
      Corps[c].flags |= Decided;
      group.push_back(c);
    }
    if (group.size() <= GarrisonSlots) continue;
    std::vector<int64_t> value(CorpsCount, 0);
    for (uint16_t c : group) value[c] = CorpsAttackValue(c, pct);
    std::stable_sort(group.begin(), group.end(), [&](uint16_t a, uint16_t b) { return value[a] > value[b]; });
    for (std::size_t i = GarrisonSlots; i < group.size(); ++i) {
      CorpsRecord& dropped = Corps[group[i]];
      dropped.targetCastle = NoCastle;
      dropped.flags &= ~CorpsFlag::Acted;
      AddMoney(house, uint32_t{RankFee(OpsCostPct, house.rank)} * CountCorpsSoldiers(group[i]) / 100);
    }
  }
}

}  // namespace

void computer::ThinkAttackPlan() {
  if (!HouseActs()) return;
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  const HouseCorpsList corps(h);
  for (uint16_t c : corps) Corps[c].flags &= ~Decided;

  for (uint16_t k : corps) {
    if (Corps[k].targetCastle == NoCastle || IsDecided(k)) continue;
    const uint16_t s = Corps[k].castle;
    if (s >= CastleCount) continue;
    const uint16_t t = ChooseAttackTarget(s, h);
    bool attacks = false;
    if (t != NoCastle) {
      GarrisonStrength defence = CastleDefenceValue(t);
      GarrisonStrength attack = CastleAttackValue(s, TravelCost(s, t, h));
      WeighGuns(attack.value, attack.guns, defence.value, defence.guns);
      const uint32_t cost = GarrisonOrderCost(s, house.rank);
      attacks = Outweighs(attack.value, defence.value, house.aiCaution) && cost < house.money;
      if (attacks) house.money -= cost;
    }
    DecideGarrison(s, attacks ? t : NoCastle);
  }
  LimitCorpsPerTarget(h, corps);
}
