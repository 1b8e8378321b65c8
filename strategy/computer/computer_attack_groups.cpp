// Which of the computer house's corps are ready to march, the groups it sends against target
// castles, and the corps it keeps back from its envoys.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/castle_paths.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/world_tables.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/computer/computer_turn.h"
#include "strategy/computer/small_stable_sort.h"

namespace {

constexpr int GroupLimit = 3;

bool Has(uint16_t corps, uint8_t flag) { return (Corps[corps].flags & flag) != 0; }

// The corps with the most soldiers (`soldiers` at the same index) that is neither ready nor acted
// yet; NoCorps when none.
uint16_t StrongestUnreadyCorps(const uint16_t* corps, const int* soldiers, int n) {
  uint16_t best = NoCorps;
  int most = -1;
  for (int i = 0; i < n; ++i) {
    const uint16_t c = corps[i];
    if (Has(c, CorpsFlag::ReadyToMarch) || Has(c, CorpsFlag::Acted)) continue;
    if (soldiers[i] > most) best = c, most = soldiers[i];
  }
  return best;
}

// A corps' members (CountCorpsMembers), their soldiers (CountCorpsSoldiers) and the fewest soldiers
// of one member (0 without members), in one pass over them.
struct MemberTally {
  int members = 0, soldiers = 0, fewest = 0;
};
MemberTally TallyMembers(uint16_t corps) {
  int members = 0, fewest = -1;
  uint16_t soldiers = 0;
#pragma GCC unroll 4
  for (uint16_t g : Corps[corps].members) {
    members += g != NoGeneral;
    if (g >= GeneralCount) continue;
    const int own = Generals[g].soldiers;
    soldiers = static_cast<uint16_t>(soldiers + own);
    if (fewest < 0 || own < fewest) fewest = own;
  }
  return {members, soldiers, std::max(fewest, 0)};
}

// CorpsCombatValue of a corps whose members bring the given parts.
uint32_t CombatValue(uint16_t corps, int extraFatigue, const CorpsFightParts& parts) {
  const CorpsRecord& c = Corps[corps];
  const int fatigue = std::clamp(c.fatigue + extraFatigue, 0, 100);
  const uint32_t force = uint32_t{parts.soldiers} + parts.guns;
  const uint32_t quality = 2u * parts.militaryAndIntellect + c.morale;
  return static_cast<uint32_t>(uint64_t{100u - static_cast<uint32_t>(fatigue)} * force * quality / 10000);
}

// A side of a fight: what its corps are worth and the guns they carry.
struct Side {
  int64_t value = 0;
  int64_t guns = 0;
  void Add(uint16_t corps, int extraFatigue) {
    const CorpsFightParts parts = CorpsFightPartsOf(corps);
    value += CombatValue(corps, extraFatigue, parts);
    guns += parts.guns;
  }
};

void WeighGuns(Side& attack, Side& defence) { ::WeighGuns(attack.value, attack.guns, defence.value, defence.guns); }

bool GroupMarches(const Side& attack, const Side& defence, int mode, int caution) {
  if (mode == 2) return true;
  if (mode == 1) return 5 * attack.value > 3 * defence.value;
  return 5 * attack.value > defence.value * (5 + std::min(caution, 2));
}

// The house's corps that may join a group: ready, not acted, not sent against a castle yet, and
// standing in one. None of that changes while a group gathers; only which are assembling does.
// What each is worth at the staging castle searched last is weighed once, as a pick first needs it.
class GroupCandidates {
 public:
  explicit GroupCandidates(const HouseCorpsList& corps) {
    for (uint16_t c : corps)
      if (Corps[c].targetCastle == NoCastle && !Has(c, CorpsFlag::Acted) && Has(c, CorpsFlag::ReadyToMarch) &&
          Corps[c].castle < CastleCount)
        corps_[size_++] = c;
  }
  // A new FindCastlePath: every worth is weighed again.
  void NewStagingCastle() { std::fill(weighed_, weighed_ + size_, false); }
  int size() const { return size_; }
  uint16_t operator[](int i) const { return corps_[i]; }
  // CorpsCombatValue of candidate i with its route cost e from the staging castle.
  int64_t Worth(int i, int e) {
    if (!weighed_[i]) {
      const CorpsFightParts parts = CorpsFightPartsOf(corps_[i]);
      worth_[i] = CombatValue(corps_[i], e, parts);
      guns_[i] = parts.guns;
      weighed_[i] = true;
    }
    return worth_[i];
  }
  // The guns of a candidate whose worth is weighed.
  uint16_t Guns(int i) const { return guns_[i]; }

 private:
  uint16_t corps_[CorpsListSlots];
  int64_t worth_[CorpsListSlots];
  uint16_t guns_[CorpsListSlots];
  bool weighed_[CorpsListSlots] = {};
  int size_ = 0;
};

// Of the candidates, the best one not assembling yet to join a group at the castle the last
// FindCastlePath started from, its fatigue raised by the route, its worth weighed: its index; -1
// when none (or no CP).
int PickCorpsToSend(GroupCandidates& candidates) {
  if (!HouseActs() || ActingHouse().cp == 0) return -1;
  const int n = candidates.size();
  // Pass 0 keeps to castles away from the front and the nearest corps; the later ones reach further.
  const int limits[3] = {30, 50, 70};
  for (int pass = 0; pass < 3; ++pass) {
    int best = -1;
    int64_t bestValue = -1;
    for (int i = 0; i < n; ++i) {
      const uint16_t c = candidates[i];
      if (Has(c, CorpsFlag::Assembling)) continue;
      const CastleRecord& at = Castles[Corps[c].castle];
      if (pass == 0 && at.actionFlag != 0) continue;
      const int e = at.routeCost;
      if (e > limits[pass]) continue;
      const int64_t value = candidates.Worth(i, e);
      if (value > bestValue) best = i, bestValue = value;
    }
    if (best >= 0) return best;
  }
  return -1;
}

}  // namespace

void computer::MarkReadyCorps() {
  const uint8_t h = ActingHouseId();
#pragma GCC unroll 17
  for (ProvinceRecord& p : Provinces) p.mark = 0;
  for (uint8_t goal : Houses[h].aiTargets)
    if (goal < ProvinceCount) Provinces[goal].mark = 1;

  const HouseCorpsList corps(h);
  const int n = static_cast<int>(corps.size());
  const int cap = Game.soldierCap;
  int ready = 0;
  // The soldiers of every corps in the list, and their sum, the house's: nothing below changes them.
  int soldiers[CorpsListSlots];
  uint32_t houseSoldiers = 0;
  const auto setReady = [&](CorpsRecord& c) {
    c.flags |= CorpsFlag::ReadyToMarch;
    ++ready;
  };
  for (int i = 0; i < n; ++i) {
    CorpsRecord& c = Corps[corps[i]];
    c.flags &= ~CorpsFlag::ReadyToMarch;
    const MemberTally tally = TallyMembers(corps[i]);
    const int d = tally.members;
    const int e = tally.soldiers;
    soldiers[i] = e;
    houseSoldiers += static_cast<uint32_t>(e);
    const int f = tally.fewest;
    if (c.lenderHouse != NoHouse) setReady(c);
    if (f >= 100 && f > cap / 2) setReady(c);
    if (d == 0 || cap == 0) continue;
    const int fill = e * 100 / (d * cap);
    const uint8_t province = CorpsProvince(corps[i]);
    const bool inGoal = province < ProvinceCount && Provinces[province].mark != 0;
    if (inGoal ? fill >= 90 - 5 * d && f >= cap * 5 / 10 : fill >= 100 - 5 * d && f >= cap * 7 / 10) setReady(c);
  }

  const int wanted = 2 * Houses[h].rank + 3;
  if (houseSoldiers <= HouseSoldierLimit(h) * 9 / 10) return;
  while (ready < wanted) {
    const uint16_t next = StrongestUnreadyCorps(corps.data(), soldiers, n);
    if (next == NoCorps) break;
    setReady(Corps[next]);
  }
}

uint32_t computer::CorpsCombatValue(uint16_t corps, int extraFatigue) {
  return CombatValue(corps, extraFatigue, CorpsFightPartsOf(corps));
}

uint32_t computer::CastleWorksValue(uint16_t castle) {
  const CastleRecord& k = Castles[castle];
  const uint8_t province = FindCastleProvince(castle);
  const uint32_t quality = province < ProvinceCount ? Provinces[province].troopQuality : 0;
  const uint64_t works =
      static_cast<uint64_t>(k.level + k.terrain) * k.terrain * std::min<uint32_t>(k.provisions, 50) * quality * 50;
  return static_cast<uint32_t>(works / (40 + Random(20)) / 1000);
}

int computer::SendAttackGroup(uint16_t target, int mode) {
  return SendAttackGroup(target, mode, HouseCorpsList(ActingHouseId()));
}

int computer::SendAttackGroup(uint16_t target, int mode, const HouseCorpsList& corps) {
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  Castles[target].listMark = 0;
  const uint16_t fee = HouseMoveFee(h);
  const int n = static_cast<int>(corps.size());
  for (int i = 0; i < n; ++i) Corps[corps[i]].flags &= ~CorpsFlag::Assembling;
  GroupCandidates candidates(corps);

  uint16_t staging[LinkSlots];
  int stagingCount = 0;
  for (uint16_t link : Castles[target].links) {
    const uint16_t s = LinkWordCastle(link);
    if (s >= CastleCount || Castles[s].ownerHouse != h || Castles[s].actionFlag == 0) continue;
    bool anyReady = false;
    for (uint16_t g : Castles[s].garrison)
      if (g < CorpsCount && Has(g, CorpsFlag::ReadyToMarch)) anyReady = true;
    Castles[s].aiValue = static_cast<uint16_t>(2 * LinkDistance(s, target) + (anyReady ? 0 : 5));
    staging[stagingCount++] = s;
  }
  SmallStableSort(staging, staging + stagingCount,
                  [](uint16_t a, uint16_t b) { return Castles[a].aiValue < Castles[b].aiValue; });

  // The target's garrison is weighed once: nothing a group's gathering does changes it.
  Side garrison;
  if (stagingCount > 0)
    for (uint16_t g : Castles[target].garrison)
      if (g < CorpsCount) garrison.Add(g, 0);

  for (int i = 0; i < stagingCount; ++i) {
    const uint16_t s = staging[i];
    FindCastlePath(s, h);
    candidates.NewStagingCastle();
    uint16_t group[GroupLimit];
    int size = 0;
    Side attack;
    Side defence = garrison;
    for (uint16_t g : Castles[s].garrison) {
      if (g >= CorpsCount) continue;
      Corps[g].flags |= CorpsFlag::Assembling;
      attack.Add(g, 0);
      group[size++] = g;
    }
    while (size < GroupLimit) {
      const int picked = PickCorpsToSend(candidates);
      if (picked < 0) break;
      const uint16_t g = candidates[picked];
      Corps[g].flags |= CorpsFlag::Assembling;
      attack.value += candidates.Worth(picked, Castles[Corps[g].castle].routeCost);
      attack.guns += candidates.Guns(picked);
      group[size++] = g;
    }
    WeighGuns(attack, defence);

    if (!GroupMarches(attack, defence, mode, house.aiCaution)) {
      for (int j = 0; j < size; ++j) Corps[group[j]].flags &= ~CorpsFlag::Assembling;
      continue;
    }
    Castles[s].actionFlag = 0;
    for (int j = 0; j < size; ++j) {
      const uint16_t g = group[j];
      Corps[g].targetCastle = target;
      if (Corps[g].castle == s) continue;
      FindCastlePath(Corps[g].castle, h);
      MarchCorps(g, s);
      PayMove(house, &HouseRecord::cp, fee);
    }
    return 1;
  }
  return 0;
}

void computer::SendComputerEnvoys() {
  const uint8_t h = ActingHouseId();
  const HouseRecord& house = Houses[h];
  const HouseCorpsList corps(h);
  const int n = static_cast<int>(corps.size());
  int weakestSent = 65535;
  for (int i = 0; i < n; ++i)
    if (Has(corps[i], CorpsFlag::ReadyToMarch) && Corps[corps[i]].targetCastle != NoCastle)
      weakestSent = std::min<int>(weakestSent, CorpsStrength(corps[i]));
  const uint16_t head = house.headGeneral;
  for (int i = 0; i < n; ++i) {
    CorpsRecord& c = Corps[corps[i]];
    c.flags &= ~CorpsFlag::Assembling;
    const bool headAtWork = c.members[0] == head && head < GeneralCount && Generals[head].status >= 1;
    if (Has(corps[i], CorpsFlag::Acted) || headAtWork) continue;
    // A strength is a byte: with no corps sent, every corps is weaker and none need be weighed.
    const bool envoy = c.targetCastle != NoCastle || weakestSent > UINT8_MAX || CorpsStrength(corps[i]) < weakestSent;
    if (!envoy) c.flags |= CorpsFlag::Assembling;
  }
}
