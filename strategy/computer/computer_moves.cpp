// The computer house's corps moves in its politics turn: toward a gun market, to the front, the
// strong corps kept from the envoys, toward a rich province and into the main goal province.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "model/castle_paths.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/house_castle_list.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"
#include "strategy/computer/computer_turn.h"
#include "strategy/computer/province_ranking.h"
#include "strategy/computer/small_stable_sort.h"

namespace {

bool Has(uint16_t corps, uint8_t flag) { return (Corps[corps].flags & flag) != 0; }

// Whether the corps may end its move in the castle: its own, or one with room for it.
bool HasRoomFor(uint16_t corps, uint16_t castle) { return castle == Corps[corps].castle || HasFreeThirdSlot(castle); }

// Of the province's castles where the corps may end its move, reached below 100 by the last
// FindCastlePath (from the corps' castle), the one `better` prefers (ties: the lower id); NoCastle
// when none.
template <typename Better>
uint16_t PickDestination(uint8_t province, uint16_t corps, Better better) {
  const ProvinceRecord& p = Provinces[province];
  uint16_t best = NoCastle;
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
    if (Castles[k].routeCost >= RouteCost::Unreachable || !HasRoomFor(corps, k)) continue;
    if (best == NoCastle || better(k, best)) best = k;
  }
  return best;
}

// Marches the corps and pays for the move. A corps whose best castle is its own stays where it
// stands, its move spent for the turn, and pays nothing.
void MoveAndPay(uint16_t corps, uint16_t to, HouseRecord& house, uint8_t HouseRecord::*cp, uint16_t fee) {
  if (to == Corps[corps].castle) {
    Corps[corps].flags |= CorpsFlag::Acted;
    return;
  }
  MarchCorps(corps, to);
  PayMove(house, cp, fee);
}

// A goal province's castles as front castles: kind 1 an empty target castle next to the house, 2 a
// held one, with its garrison's worth; 0 neither. Nothing of it changes while no group marches, so
// the rounds against one goal weigh it once.
struct FrontCastles {
  struct Entry {
    uint16_t castle;
    uint8_t kind;
    uint16_t worth;
  };
  Entry entries[CastleCount];
  std::size_t size = 0;
};

FrontCastles WeighFrontCastles(uint8_t province, uint8_t h) {
  const ProvinceRecord& p = Provinces[province];
  FrontCastles front;
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
    FrontCastles::Entry& entry = front.entries[front.size++];
    entry = {k, 0, 0};
    if (Castles[k].aiMark == 0 || !LinksToHouseCastle(k, h)) continue;
    if (CountCastleCorps(k) == 0) {
      entry.kind = 1;
      continue;
    }
    uint32_t worth = 0;
    for (uint16_t g : Castles[k].garrison)
      if (g < CorpsCount) worth += computer::CorpsCombatValue(g);
    entry.kind = 2;
    entry.worth = static_cast<uint16_t>(std::min<uint32_t>(worth, 65535));
  }
  return front;
}

// listMark and aiValue of a goal province's castles: their kind as front castles, and for an empty
// one its works' worth (drawn anew each time) counted down from 65535, for a held one its
// garrison's worth.
void RateFrontCastles(const FrontCastles& front) {
  for (std::size_t i = 0; i < front.size; ++i) {
    const FrontCastles::Entry& entry = front.entries[i];
    CastleRecord& castle = Castles[entry.castle];
    castle.listMark = entry.kind;
    castle.aiValue = entry.worth;
    if (entry.kind == 1)
      castle.aiValue =
          static_cast<uint16_t>(65535 - std::min<uint32_t>(65535, computer::CastleWorksValue(entry.castle)));
  }
}

// The province's castle with the highest listMark (at least `least`), then aiValue; NoCastle if none.
uint16_t NextFrontCastle(uint8_t province, int least) {
  const ProvinceRecord& p = Provinces[province];
  uint16_t best = NoCastle;
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
    const CastleRecord& c = Castles[k];
    if (c.listMark < least) continue;
    if (best == NoCastle || c.listMark > Castles[best].listMark ||
        (c.listMark == Castles[best].listMark && c.aiValue > Castles[best].aiValue))
      best = k;
  }
  return best;
}

bool CanSendGroup(const HouseRecord& house, uint16_t fee) { return house.cp > 1 && house.money > fee; }

// Sends groups of the house's corps against the province's rated castles in order until one finds
// none; the groups sent.
int SendGroupsInOrder(uint8_t province, int mode, const HouseRecord& house, uint16_t fee, const HouseCorpsList& corps) {
  int sent = 0;
  while (CanSendGroup(house, fee)) {
    const uint16_t castle = NextFrontCastle(province, 1);
    if (castle == NoCastle) break;
    sent += computer::SendAttackGroup(castle, mode, corps);
  }
  return sent;
}

}  // namespace

void computer::MoveCorpsToGunProvince() {
  if (!HouseActs()) return;
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  const uint16_t fee = HouseMoveFee(h);
  if (house.cp == 0 || house.money < fee) return;

  uint8_t market = NoProvince;
  KeptHouseControl(h).ForEachShare([&market, h](uint8_t u, uint8_t) {
    if (IsGoalProvince(h, u) || Provinces[u].gunLevel < 2) return;
    if (market == NoProvince || Provinces[u].gunLevel > Provinces[market].gunLevel) market = u;
  });
  if (market == NoProvince) return;
  const int headPolitics = Generals[house.headGeneral].politics;
  if (headPolitics / 10 + RankCpBonus[std::min<int>(house.rank, RankCount - 1)] <=
      GunRowOf(Provinces[market].gunLevel).cp + 5)
    return;

  const HouseCorpsList corps(h);
  const int n = static_cast<int>(corps.size());
  uint16_t mover = NoCorps;
  int most = -1;
  for (int i = 0; i < n; ++i) {
    if (!Has(corps[i], CorpsFlag::ReadyToMarch)) continue;
    bool lacksGuns = false;
    for (uint16_t g : Corps[corps[i]].members)
      if (g < GeneralCount && Generals[g].guns == 0) lacksGuns = true;
    if (lacksGuns && CountCorpsSoldiers(corps[i]) > most) mover = corps[i], most = CountCorpsSoldiers(corps[i]);
  }
  if (mover == NoCorps || CorpsProvince(mover) == market) return;

  FindCastlePath(Corps[mover].castle, h);
  const uint16_t to = PickDestination(
      market, mover, [](uint16_t a, uint16_t b) { return Castles[a].routeCost < Castles[b].routeCost; });
  if (to == NoCastle) return;
  MarchCorps(mover, to);
  --house.cp;
  house.money -= fee;
}

void computer::MoveCorpsToFront() {
  if (!HouseActs()) return;
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  const uint16_t fee = HouseMoveFee(h);
  if (house.aiStance == 2 || house.cp == 0 || house.money < fee) return;
#pragma GCC unroll 32
  for (CastleRecord& castle : Castles) castle.actionFlag = 0;
  for (uint16_t k : HouseCastleList(h)) Castles[k].actionFlag = LinksToTargetCastle(k) ? 1 : 0;

  const HouseCorpsList corps(h);
  for (uint8_t goal : house.aiTargets) {
    if (goal >= ProvinceCount) continue;
    const FrontCastles front = WeighFrontCastles(goal, h);
    RateFrontCastles(front);
    int sent = SendGroupsInOrder(goal, 0, house, fee, corps);
    if (goal != house.aiProvinces[0] || sent > 0) continue;
    // The cautious round leaves no castle rated, so the home goal's bolder rounds rate them anew.
    RateFrontCastles(front);
    sent = SendGroupsInOrder(goal, 1, house, fee, corps);
    if (sent > 0 || !CanSendGroup(house, fee)) continue;
    RateFrontCastles(front);
    const uint16_t held = NextFrontCastle(goal, 2);
    if (held != NoCastle) SendAttackGroup(held, 2, corps);
  }
}

uint8_t computer::BestOtherCorpsInProvince(uint8_t province, uint16_t corps) {
  const uint8_t h = ActingHouseId();
  const ProvinceRecord& p = Provinces[province];
  uint8_t best = 0;
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
    if (Castles[k].ownerHouse != h) continue;
    for (uint16_t g : Castles[k].garrison)
      if (g < CorpsCount && g != corps && FindHouseCorpsSlot(h, g) != NoSlot) best = std::max(best, CorpsStrength(g));
  }
  return best;
}

void computer::MoveStrongCorps() {
  if (!HouseActs()) return;
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  const uint16_t fee = HouseMoveFee(h);
  if (house.money < fee || house.aiPoliticsCp == 0) return;
  HouseCorpsList corps(h);
  const int n = static_cast<int>(std::remove_if(corps.begin(), corps.end(),
                                                [](uint16_t c) {
                                                  return !Has(c, CorpsFlag::Assembling) || Has(c, CorpsFlag::Acted) ||
                                                         Corps[c].castle >= CastleCount;
                                                }) -
                                 corps.begin());
  SmallStableSort(corps.begin(), corps.begin() + n,
                  [](uint16_t a, uint16_t b) { return CorpsStrength(a) > CorpsStrength(b); });
  const HouseControlRow control = KeptHouseControl(h);

  for (int i = 0; i < n && house.aiPoliticsCp > 0 && house.money >= fee; ++i) {
    const uint16_t c = corps[i];
    const uint8_t home = CorpsProvince(c);
    if (home >= ProvinceCount) continue;
    // The provinces within two borders of home, each listed once as it is marked: 1 home, 2 its
    // neighbours, 3 theirs.
    uint8_t near[ProvinceCount];
    std::size_t nearCount = 0;
#pragma GCC unroll 17
    for (ProvinceRecord& p : Provinces) p.mark = 0;
    Provinces[home].mark = 1;
    near[nearCount++] = home;
    for (std::size_t ring = 1, ringStart = 0; ring < 3; ++ring) {
      const std::size_t ringEnd = nearCount;
      for (std::size_t j = ringStart; j < ringEnd; ++j)
        for (uint8_t v : Provinces[near[j]].neighbours)
          if (v < ProvinceCount && Provinces[v].mark == 0) {
            Provinces[v].mark = static_cast<uint8_t>(ring + 1);
            near[nearCount++] = v;
          }
      ringStart = ringEnd;
    }
    for (std::size_t j = 0; j < nearCount; ++j) {
      const uint8_t u = near[j];
      const int worth = control(u) * Provinces[u].koku / 100;
      Provinces[u].aiValue = static_cast<uint16_t>(worth != 0 && IsIkkoProvince(u) ? worth / 2 : worth);
    }
    FindCastlePath(Corps[c].castle, h);
    const uint8_t strength = CorpsStrength(c);
    const auto roomier = [](uint16_t a, uint16_t b) {
      return Castles[a].townMax - Castles[a].town > Castles[b].townMax - Castles[b].town;
    };
    uint16_t to = NoCastle;
    int bestWorth = -1;
    for (uint8_t u = 0; u < ProvinceCount; ++u) {
      if (Provinces[u].mark == 0 || Provinces[u].aiValue <= bestWorth) continue;
      // Most provinces offer no castle in reach: they are passed over before their corps are weighed.
      const uint16_t castle = PickDestination(u, c, roomier);
      if (castle == NoCastle || BestOtherCorpsInProvince(u, c) >= strength) continue;
      to = castle;
      bestWorth = Provinces[u].aiValue;
    }
    if (to == NoCastle) continue;
    MoveAndPay(c, to, house, &HouseRecord::aiPoliticsCp, fee);
  }
}

void computer::MoveCorpsToRichProvinces() {
  if (!HouseActs()) return;
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  const uint16_t fee = HouseMoveFee(h);
  if (house.money < fee || house.aiPoliticsCp == 0) return;

  // The house holds nothing in most provinces: there everything is 0, and only its shares are weighed
  // (in province order), and only they can be marked.
  int held[ProvinceCount];
  int cap[ProvinceCount];
  uint8_t shares[ProvinceCount];
  std::size_t shareCount = 0;
#pragma GCC unroll 17
  for (ProvinceRecord& p : Provinces) p.aiValue = p.mark = 0;
  KeptHouseControl(h).ForEachShare([&](uint8_t u, uint8_t control) {
    ProvinceRecord& p = Provinces[u];
    held[u] = control * p.koku / 100;
    p.aiValue = static_cast<uint16_t>(control * p.kokuMax / 100);
    cap[u] = p.aiValue;
    p.mark = held[u] > 300 || p.aiValue > 500 ? 1 : 0;
    shares[shareCount++] = u;
  });
  for (const int* value : {held, cap})
    for (uint8_t u : LargestThree(value, shares, shareCount))
      if (u != NoProvince && value[u] > 0) Provinces[u].mark = 1;
  // Only a marked province can lose its mark.
  for (std::size_t i = 0; i < shareCount; ++i) {
    const uint8_t u = shares[i];
    if (Provinces[u].mark != 0 && OwnCastleBuildPercent(u) >= 90 && MinOwnProvisionsInProvince(u) >= 80)
      Provinces[u].mark = 0;
  }

  // The corps free to move, each with the province it stands in.
  uint16_t corps[CorpsListSlots];
  uint8_t at[CorpsListSlots];
  int n = 0;
  for (uint16_t c : HouseCorpsList(h)) {
    if (Corps[c].targetCastle != NoCastle || Has(c, CorpsFlag::Acted)) continue;
    const uint8_t u = CorpsProvince(c);
    if (u >= ProvinceCount) continue;
    corps[n] = c;
    at[n++] = u;
  }
  // A corps already in a rich province stays and keeps it; the best administrator of the others goes.
  bool wasMarked[ProvinceCount] = {};
  for (std::size_t i = 0; i < shareCount; ++i) wasMarked[shares[i]] = Provinces[shares[i]].mark != 0;
  for (int i = 0; i < n; ++i) Provinces[at[i]].mark = 0;
  uint16_t mover = NoCorps;
  for (int i = 0; i < n; ++i) {
    if (wasMarked[at[i]]) continue;
    if (mover == NoCorps || CorpsPoliticsRating(corps[i]) > CorpsPoliticsRating(mover)) mover = corps[i];
  }
  if (mover == NoCorps) return;

  // The marked provinces by aiValue, largest first (the lower id first among equals).
  int value[ProvinceCount] = {};
  bool taken[ProvinceCount];
  std::fill(std::begin(taken), std::end(taken), true);
  int marked = 0;
  for (std::size_t i = 0; i < shareCount; ++i) {
    const uint8_t u = shares[i];
    value[u] = Provinces[u].aiValue;
    taken[u] = Provinces[u].mark == 0;
    marked += !taken[u];
  }
  FindCastlePath(Corps[mover].castle, h);
  for (int i = 0; i < marked; ++i) {
    const uint8_t u = NextLargest(value, taken);
    const uint16_t to = PickDestination(u, mover, [](uint16_t a, uint16_t b) {
      return Castles[a].levelMax + Castles[a].terrain > Castles[b].levelMax + Castles[b].terrain;
    });
    if (to == NoCastle) continue;
    MarchCorps(mover, to);
    PayMove(house, &HouseRecord::aiPoliticsCp, fee);
    return;
  }
}

void computer::MoveCorpsIntoTarget() {
  if (!HouseActs()) return;
  const uint8_t h = ActingHouseId();
  HouseRecord& house = Houses[h];
  const uint16_t fee = HouseMoveFee(h);
  const uint8_t goal = house.aiTargets[0];
  if (house.cp == 0 || house.money < fee || goal >= ProvinceCount) return;
  const ProvinceRecord& p = Provinces[goal];
  uint16_t rally = NoCastle;
  for (uint16_t k = p.firstCastle; k <= p.lastCastle && k < CastleCount; ++k) {
    if (Castles[k].ownerHouse != h) continue;
    if (rally == NoCastle || Castles[k].level + Castles[k].terrain > Castles[rally].level + Castles[rally].terrain)
      rally = k;
  }
  if (rally == NoCastle) return;

  ReachedCastles fromRally;
  FindCastlePath(rally, h, fromRally);
  // The rally's route costs stay in actionFlag while each corps' own search fills routeCost: those
  // of the castles it does not reach are Unreachable.
#pragma GCC unroll 32
  for (CastleRecord& castle : Castles) {
    castle.actionFlag = RouteCost::Unreachable;
    castle.listMark = 0;
  }
  for (uint16_t k : fromRally) Castles[k].actionFlag = Castles[k].routeCost;
  for (uint16_t k : HouseCastleList(h)) Castles[k].listMark = LinksToTargetCastle(k) ? 1 : 0;

  const HouseCorpsList corps(h);
  const int n = static_cast<int>(corps.size());
  for (int i = 0; i < n && house.cp > 0 && house.money >= fee; ++i) {
    const uint16_t c = corps[i];
    if (!Has(c, CorpsFlag::ReadyToMarch) || Has(c, CorpsFlag::Acted) || Corps[c].targetCastle != NoCastle ||
        Corps[c].castle >= CastleCount || CorpsProvince(c) == goal)
      continue;
    ReachedCastles reached;
    FindCastlePath(Corps[c].castle, h, reached);
    if (Castles[rally].routeCost <= 49) continue;
    // The castle nearest the rally (the lower id among equals) of those the corps reaches in time.
    uint16_t to = NoCastle;
    for (uint16_t k : reached) {
      const CastleRecord& castle = Castles[k];
      const int reach = castle.listMark == 1 ? 50 : 99;
      if (castle.routeCost > reach || !HasRoomFor(c, k)) continue;
      if (to == NoCastle || castle.actionFlag < Castles[to].actionFlag ||
          (castle.actionFlag == Castles[to].actionFlag && k < to))
        to = k;
    }
    if (to == NoCastle) continue;
    MoveAndPay(c, to, house, &HouseRecord::cp, fee);
  }
}
