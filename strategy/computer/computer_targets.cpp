// The computer house's attack marks and goal provinces for its politics turn, and the measures of a
// province they weigh.

#include <algorithm>
#include <vector>

#include "model/castle_relations.h"
#include "model/game_state.h"
#include "model/house_castle_list.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/computer/computer_turn.h"

namespace {

constexpr int GoalSlots = 5;

int CastleWeight(const CastleRecord& castle) { return castle.level + castle.terrain + 2; }

// Whether the house's home province is settled enough to look beyond it (c = its caution).
bool ProvinceSettled(uint8_t j, uint8_t h, const HouseControlRow& control) {
  const ProvinceRecord& p = Provinces[j];
  const int c = Houses[h].aiCaution;
  const int residentsNeed = (computer::IsOrdinaryProvince(j) ? 40 : 60) + 5 * c;
  const int kokuPct = p.kokuMax > 0 ? p.koku * 100 / p.kokuMax : 0;
  const int buildNeed = control(j) == 100 ? 20 + 5 * c : 40 + 10 * c;
  return computer::ProvinceFriendlyShare(j) > 70 + 10 * c && p.residents > residentsNeed && kokuPct > 40 + 5 * c &&
         computer::CastleBuildPercent(j, h) > buildNeed;
}

// A list of provinces, in id order.
using ProvinceList = FixedList<uint8_t, ProvinceCount>;

// The provinces marked: every one marked 1 or 2, and those marked 2. Every other province's mark
// is 0, so the goals are picked from these alone.
struct CandidateProvinces {
  ProvinceList marked;
  ProvinceList reachable;
};

// Marks the provinces of the targets beside the house's castles: 2 where it may reach now, 1 where
// its own province is not settled yet.
CandidateProvinces MarkCandidateProvinces(uint8_t h) {
  const HouseControlRow control = KeptHouseControl(h);
  // Whether each province is settled, asked once: the marks set here are all that changes meanwhile.
  enum Settled : uint8_t { Unasked, No, Yes };
  Settled settled[ProvinceCount] = {};
  const auto isSettled = [&](uint8_t j) {
    if (settled[j] == Unasked) settled[j] = ProvinceSettled(j, h, control) ? Yes : No;
    return settled[j] == Yes;
  };
  CandidateProvinces candidates;
  for (uint16_t k : HouseCastleList(h)) {
    const uint8_t j = FindCastleProvince(k);
    for (uint16_t link : Castles[k].links) {
      const uint16_t t = LinkWordCastle(link);
      if (t >= CastleCount || Castles[t].aiMark == 0) continue;
      const uint8_t u = FindCastleProvince(t);
      if (u >= ProvinceCount || Provinces[u].mark == 2) continue;
      const bool near = u == j || Houses[h].rank < 2 || (j < ProvinceCount && isSettled(j));
      if (Provinces[u].mark == 0) candidates.marked.push_back(u);
      Provinces[u].mark = near ? 2 : 1;
      if (near) candidates.reachable.push_back(u);
    }
  }
  const auto byId = [](uint8_t a, uint8_t b) { return a < b; };
  SmallStableSort(candidates.marked.begin(), candidates.marked.end(), byId);
  SmallStableSort(candidates.reachable.begin(), candidates.reachable.end(), byId);
  return candidates;
}

// ProvinceRecord.aiValue of every province marked 2, lowered so that the least is 1; every other
// province's is 0 already.
void ValueCandidateProvinces(uint8_t h, const ProvinceList& valued) {
  int least = -1;
  for (uint8_t u : valued) {
    ProvinceRecord& p = Provinces[u];
    int targets = 0, soldiers = 0, others = 0, own = 0, towns = 0;
    for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
      const CastleRecord& castle = Castles[k];
      towns += castle.townMax;
      const int weight = castle.level + castle.terrain;
      if (castle.aiMark != 0) {
        targets += weight;
        soldiers += CountCastleSoldiers(k);
      } else {
        others += weight;
        if (castle.ownerHouse == h) own += weight;
      }
    }
    const int value = 10000 + Random(99) + (p.koku + p.mine + towns) * (targets + own) / std::max(1, targets + others) -
                      (targets + soldiers / 40) * p.troopQuality / 50;
    p.aiValue = static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF));
    if (least < 0 || p.aiValue < least) least = p.aiValue;
  }
  if (least < 0) return;
  const int lower = least > 10000 ? 10000 : least - 1;
  for (uint8_t u : valued) Provinces[u].aiValue = static_cast<uint16_t>(std::max(0, Provinces[u].aiValue - lower));
}

// The next goal province among the marked ones, NoProvince when none is left.
uint8_t PickGoalProvince(uint8_t h, const HouseControlRow& control, const ProvinceList& marked) {
  const HouseRecord& house = Houses[h];
  if (Game.eraStage == 0)
    for (uint8_t u : house.aiProvinces)
      if (u < ProvinceCount && Provinces[u].mark == 2) return u;
  uint8_t best = NoProvince;
  int bestWeight = -1;
  for (uint8_t u : house.aiProvinces) {
    if (u >= ProvinceCount || Provinces[u].mark != 2) continue;
    const int weight = control(u) * Provinces[u].koku;
    if (weight > bestWeight) best = u, bestWeight = weight;
  }
  if (best != NoProvince) return best;
  for (int floor : {79, 19, 0, -1}) {
    int bestValue = -1;
    for (uint8_t u : marked) {
      if (Provinces[u].mark == 0 || control(u) <= floor) continue;
      if (Provinces[u].aiValue > bestValue) best = u, bestValue = Provinces[u].aiValue;
    }
    if (best != NoProvince) return best;
  }
  return NoProvince;
}

void LowerAttitude(uint8_t a, uint8_t b, int by) {
  for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}})
    Houses[from].attitude[to] = static_cast<uint8_t>(std::clamp(Houses[from].attitude[to] - by, 1, 100));
}

void RemoveFromPeaceList(HouseRecord& house, uint8_t other) {
  uint8_t* list = house.aiHouses;
  uint8_t* end = std::remove(list, list + 10, other);
  std::fill(end, list + 10, NoHouse);
}

// With nothing at all to aim at, the house picks a quarrel with its smallest neighbour.
void SourTowardSmallestNeighbour(uint8_t h) {
  uint8_t smallest = NoHouse;
  for (uint16_t k : HouseCastleList(h)) {
    for (uint16_t link : Castles[k].links) {
      const uint16_t t = LinkWordCastle(link);
      if (t >= CastleCount) continue;
      const uint8_t v = Castles[t].ownerHouse;
      if (v >= HouseCount || v == h) continue;
      if (smallest == NoHouse || Houses[v].totalKoku < Houses[smallest].totalKoku ||
          (Houses[v].totalKoku == Houses[smallest].totalKoku && v < smallest))
        smallest = v;
    }
  }
  if (smallest == NoHouse) return;
  const int c = Houses[h].aiCaution;
  const int stages = Houses[smallest].totalKoku < Houses[h].totalKoku ? Game.eraStage + 1 : Game.eraStage;
  LowerAttitude(h, smallest, (5 - c) * stages);
  RemoveFromPeaceList(Houses[h], smallest);
}

}  // namespace

void computer::MarkPoliticsTargets() {
  // The military turn's marks without their last-stage rule (every house not at peace a target):
  // that rule is all they read the stage for.
  const uint8_t stage = Game.eraStage;
  Game.eraStage = std::min<uint8_t>(stage, 1);
  MarkAttackTargets();
  Game.eraStage = stage;
}

void computer::KeepVassalCorpsFlags() {
  const HouseCorpsList corps(ActingHouseId());
  const int n = static_cast<int>(corps.size());
  for (int i = 0; i < n; ++i) Corps[corps[i]].flags &= CorpsFlag::NewVassal;
}

void computer::ChooseGoalProvinces() {
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  std::fill(std::begin(house.aiTargets), std::end(house.aiTargets), NoProvince);
  if (house.aiStance == 2) return;
  ForEveryProvince([](ProvinceRecord& p) { p.mark = 0, p.aiValue = 0; });
  const CandidateProvinces candidates = MarkCandidateProvinces(h);
  ValueCandidateProvinces(h, candidates.reachable);

  const int goals = std::min(house.totalKoku / (house.aiCaution * 200 + 800) + 1, GoalSlots);
  const HouseControlRow control = KeptHouseControl(h);
  int chosen = 0;
  while (chosen < goals) {
    const uint8_t u = PickGoalProvince(h, control, candidates.marked);
    if (u == NoProvince) break;
    house.aiTargets[chosen++] = u;
    Provinces[u].mark = 0;
    Provinces[u].aiValue = 0;
  }
  if (chosen > 0) return;
  for (uint8_t u : candidates.marked)
    if (Provinces[u].mark != 0) return;
  SourTowardSmallestNeighbour(h);
}

uint8_t computer::ProvinceFriendlyShare(uint8_t province) {
  const ProvinceRecord& p = Provinces[province];
  int own = 0, bound = 0, total = 0;
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
    const int weight = CastleWeight(Castles[k]);
    total += weight;
    if (Castles[k].relation == CastleRelation::Own) own += weight;
    if (Castles[k].relation == CastleRelation::Bound) bound += weight;
  }
  if (total == 0) return 0;
  if (2 * bound < total) own += bound;
  return static_cast<uint8_t>(own * 100 / total);
}

bool computer::IsOrdinaryProvince(uint8_t province) {
  return !(Game.year >= 1550 && Game.year <= 1585 && IsIkkoProvince(province));
}

uint8_t computer::CastleBuildPercent(uint8_t province, uint8_t house) {
  const ProvinceRecord& p = Provinces[province];
  int levels = 0, highest = 0;
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
    if (Castles[k].ownerHouse != house) continue;
    levels += Castles[k].level;
    highest += Castles[k].levelMax;
  }
  return static_cast<uint8_t>(highest > 0 ? std::min(255, levels * 100 / highest) : 0);
}

uint8_t computer::OwnCastleBuildPercent(uint8_t province) { return CastleBuildPercent(province, ActingHouseId()); }

uint16_t computer::MinOwnProvisionsInProvince(uint8_t province) {
  const ProvinceRecord& p = Provinces[province];
  uint16_t least = 0xFFFF;
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k)
    if (Castles[k].ownerHouse == ActingHouseId()) least = std::min<uint16_t>(least, Castles[k].provisions);
  return least;
}
