#pragma once
// Reading the two sides of the battle by corps group: group g of a side is its units 4g to 4g + 3,
// and unit 4g, the leader, carries the group's spirit during a siege. Shared by the siege and the
// battle results.

#include <algorithm>
#include <cstdint>

#include "model/battle_work.h"
#include "model/world_tables.h"

constexpr uint8_t GeneralKilled = 2;
constexpr uint8_t GeneralWounded = 1;

inline uint8_t AttackerSide() { return BattleWork.attackerSide; }
inline uint8_t DefenderSide() { return BattleWork.defenderSide; }
inline uint8_t SideHouse(uint8_t side) { return BattleWork.sides[side].house; }
inline bool IsHouse(uint8_t house) { return house < HouseCount; }
inline CastleRecord& BattleCastle() { return Castles[BattleWork.castle]; }
inline uint8_t BattleTroopQuality() { return Provinces[BattleWork.province].troopQuality; }

inline BattleUnit& Unit(uint8_t side, int unit) { return BattleWork.units[side][unit]; }
inline BattleUnit& GroupLeader(uint8_t side, int group) { return Unit(side, group * BattleGroupMembers); }
inline bool HasGeneral(const BattleUnit& u) { return u.general >= 0; }
inline bool IsLiving(const BattleUnit& u) { return HasGeneral(u) && u.generalState != GeneralKilled; }
inline bool HasLeader(uint8_t side, int group) { return HasGeneral(GroupLeader(side, group)); }
inline GeneralRecord& GeneralOf(const BattleUnit& u) { return Generals[u.general]; }

// The corps the group's leader serves in; NoCorps for a group without a leader.
inline uint16_t GroupCorps(uint8_t side, int group) {
  return HasLeader(side, group) ? GeneralOf(GroupLeader(side, group)).corps : NoCorps;
}

// Soldiers (resp. guns) of the group's units, in tens.
inline int64_t GroupSoldiers(uint8_t side, int group) {
  int64_t sum = 0;
  for (int m = 0; m < BattleGroupMembers; ++m) {
    const BattleUnit& u = Unit(side, group * BattleGroupMembers + m);
    if (HasGeneral(u)) sum += u.soldiers;
  }
  return sum;
}
inline int64_t GroupGuns(uint8_t side, int group) {
  int64_t sum = 0;
  for (int m = 0; m < BattleGroupMembers; ++m) {
    const BattleUnit& u = Unit(side, group * BattleGroupMembers + m);
    if (HasGeneral(u)) sum += u.guns;
  }
  return sum;
}
inline int64_t SideSoldiers(uint8_t side) {
  int64_t sum = 0;
  for (int g = 0; g < BattleGroupCount; ++g) sum += GroupSoldiers(side, g);
  return sum;
}
// Used unit entries of the side.
inline int CountSideUnits(uint8_t side) {
  int n = 0;
  for (const BattleUnit& u : BattleWork.units[side])
    if (HasGeneral(u)) ++n;
  return n;
}
inline int CountGroups(uint8_t side) {
  int n = 0;
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasLeader(side, g)) ++n;
  return n;
}

// A value brought into a byte or 16-bit field: clamped in wide arithmetic, then stored.
template <typename Field>
Field ClampTo(int64_t value, int64_t low, int64_t high) {
  return static_cast<Field>(std::clamp(value, low, high));
}

// Takes the general out of his corps' member entry for the rest of the siege; he stays in his unit.
inline void LeaveMemberSlot(const BattleUnit& u) {
  const uint16_t corps = GeneralOf(u).corps;
  if (corps >= CorpsCount) return;
  for (uint16_t& member : Corps[corps].members)
    if (member == static_cast<uint16_t>(u.general)) member = NoGeneral;
}

// The unit's general falls: he is killed and leaves his member entry.
inline void KillUnitGeneral(BattleUnit& u) {
  u.generalState = GeneralKilled;
  LeaveMemberSlot(u);
}

// The unit's soldiers and guns go back to its general, less a soldier the battle lent it; his guns
// then stay within his soldiers.
inline void ReturnTroops(const BattleUnit& u) {
  GeneralRecord& g = GeneralOf(u);
  g.soldiers = ClampTo<uint16_t>(int64_t{g.soldiers} + u.soldiers - u.borrowedSoldier, 0, UINT16_MAX);
  g.guns = ClampTo<uint16_t>(int64_t{g.guns} + u.guns, 0, g.soldiers);
}

inline void ClearUnit(BattleUnit& u) {
  u = BattleUnit{};
  u.general = -1;
  u.column = UnitColumnNone;
}
