#include "war/field/field_orders.h"

#include <algorithm>
#include <utility>

#include "model/battle_work.h"
#include "war/field/field_battle.h"
#include "war/field/field_notices.h"
#include "war/field/field_order_predicates.h"
#include "war/siege/siege_groups.h"

namespace {

constexpr uint8_t FillOrder[] = {1, 3, 2, 0, 4};
constexpr uint8_t HeadOrHeir = 1;
constexpr int FarKey = 255;          // the urgency of a column whose facing enemy is not within one row
constexpr int EstimatedStrikes = 3;  // attack, charge and gun fire
constexpr int LateRound = 5;
constexpr int DetachedCandidateSpirit = 40;
constexpr int StrikeOverrideSpirit = 40;

bool Raining() { return BattleWork.weatherEffect == 1; }
bool Foggy() { return BattleWork.weatherEffect == 2; }
bool SecondHalfRound() { return BattleWork.halfRound == 1; }
bool BeforeLateRounds() { return BattleWork.round < LateRound; }

const BattleColumn& Column(uint8_t side, uint8_t column) { return BattleWork.columns[side][column]; }
BattleUnit& ColumnUnitRecord(uint8_t side, uint8_t column) { return Unit(side, ColumnUnit(side, column)); }

// Whether any enemy formation column from column - 1 to column + 1 holds a unit that passes.
template <typename Test>
bool AnyEnemyColumnNear(uint8_t side, uint8_t column, Test test) {
  const uint8_t enemy = EnemyOf(side);
  for (int k = std::max(0, column - 1); k <= std::min(FormationColumns - 1, column + 1); ++k)
    if (ColumnHeld(enemy, static_cast<uint8_t>(k)) && test(Column(enemy, static_cast<uint8_t>(k)))) return true;
  return false;
}

// Whether a row lies on the side's own two back rows, deep in its half.
bool DeepInHalf(uint8_t side, uint8_t row) { return side == 0 ? row >= BattleGridRows - 2 : row <= 1; }

ColumnOrder Order(uint8_t order, uint8_t target = NoTarget) { return ColumnOrder{order, target}; }

// The unit can fire at the facing enemy column: it has guns, the enemy is there, and it is dry.
bool CanFireAhead(uint8_t side, uint8_t column) {
  return ColumnHeld(EnemyOf(side), column) && ColumnUnitRecord(side, column).guns > 0 && !Raining();
}

// A swap when the reserve holds a better unit, else back unless on an edge row, else rest.
ColumnOrder SwapOrBackAway(uint8_t side, uint8_t column) {
  if (!NoBetterReserve(side, column)) return Order(ActionSwap);
  if (!AtEdgeRow(side, column)) return Order(ActionBack);
  return Order(ActionRest);
}

// Case 1: an enemy stands next to the unit; F is the highest spirit among them.
ColumnOrder EnemyAdjacent(uint8_t side, uint8_t column, int spirit, int strongestNeighbour) {
  const bool headOrHeir = GeneralOf(ColumnUnitRecord(side, column)).status == HeadOrHeir;
  if (spirit >= 50 || (!headOrHeir && spirit >= 40)) return ChooseStrike(side, column);
  if (spirit + 5 >= strongestNeighbour) return ChooseStrike(side, column);
  if (!NoBetterReserve(side, column)) return Order(ActionSwap);
  if (!AtEdgeRow(side, column)) return Order(ActionBack);
  return ChooseStrike(side, column);
}

// Case 2: the defender with no enemy next to the unit.
ColumnOrder DefenderInTheClear(uint8_t side, uint8_t column, int spirit) {
  if (AtEdgeRow(side, column)) {
    if (ThreatAhead(side, column) == 0) return Order(ActionForward);
    if (spirit >= 50 && SecondHalfRound()) return Order(ActionForward);
    if (CanFireAhead(side, column)) return ThinkFacingEnemy(side, column);
    return Order(ActionRest);
  }
  if (CanFireAhead(side, column)) return ThinkFacingEnemy(side, column);
  if (spirit < 50) return Order(NoBetterReserve(side, column) ? ActionBack : ActionSwap);
  if (ThreatAhead(side, column) == 0 && CompareSidesPlain(side, EnemyOf(side)) == 0) return Order(ActionForward);
  return Order(ActionRest);
}

// Case 3: the attacker with no enemy next to the unit.
ColumnOrder AttackerInTheClear(uint8_t side, uint8_t column, int spirit) {
  if (spirit < 40) return SwapOrBackAway(side, column);
  const int64_t threat = ThreatAhead(side, column);
  if (CanFireAhead(side, column)) {
    if (BeforeLateRounds()) return OutOfGunRange(side, column) ? Order(ActionForward) : Order(ActionGuns, column);
    return threat == 0 || SecondHalfRound() ? Order(ActionForward) : Order(ActionGuns, column);
  }
  const uint8_t enemy = EnemyOf(side);
  const bool facingGuns = !Raining() && ColumnHeld(enemy, column) && ColumnUnitRecord(enemy, column).guns > 0;
  if (threat == 0 || SecondHalfRound() || facingGuns) return Order(ActionForward);
  if (BeforeLateRounds() && threat >= UnitStrength(side, ColumnUnit(side, column)) / 2) return Order(ActionRest);
  return Order(ActionForward);
}

// The order in which pass 2 visits the columns: entries (column, key) in column order, then the
// exchanges of every later used entry that comes before an empty one or has a lower key.
struct UrgencyEntry {
  uint8_t column;
  int key;
  bool used;
};

int UrgencyKey(uint8_t side, uint8_t column) {
  const uint8_t enemy = EnemyOf(side);
  if (!ColumnHeld(enemy, column)) return FarKey;
  const int distance = std::abs(int{Column(enemy, column).gridRow} - int{Column(side, column).gridRow});
  if (distance > 1) return FarKey;
  return std::min<int>(ColumnUnitRecord(enemy, column).spirit, FarKey);
}

void RunColumnOrder(uint8_t side, uint8_t column) {
  const uint8_t unit = ColumnUnit(side, column);
  const ColumnOrder order = CorrectColumnOrder(side, column, DecideColumnOrder(side, column));
  TellComputerOrder(side, column, order.order, order.target);
  ResolveAttack(side, column, EnemyOf(side), order.target, order.order);
  Unit(side, unit).acted = 1;
  SpiritAfterOrder(side, unit, order.order);
  ShowFieldAsItStands();
}

void SendDetachedUnit(uint8_t side) {
  uint16_t pick = BestReserveUnit(side);
  if (pick != NoReserveUnit && CompareSides(side, EnemyOf(side)) != 2) {
    Unit(side, pick).acted = 1;  // the best stays back to refill the line
    pick = BestReserveUnit(side);
  }
  if (pick == NoReserveUnit || Foggy()) return;
  PlaceInColumn(side, BattleDetachedColumn, static_cast<uint8_t>(pick), DetachedLane(side), BackRow(side));
}

// The enemy formation column the detached unit goes for: the lowest spirit on its own row, unless
// there is none there or that one is above 40, then the lowest spirit anywhere; NoTarget with no
// enemy line at all.
uint8_t DetachedCandidate(uint8_t side) {
  const uint8_t enemy = EnemyOf(side);
  const uint8_t row = Column(side, BattleDetachedColumn).gridRow;
  auto weakest = [&](bool onRowOnly) {
    uint8_t found = NoTarget;
    for (uint8_t k = 0; k < FormationColumns; ++k) {
      if (!ColumnHeld(enemy, k) || (onRowOnly && Column(enemy, k).gridRow != row)) continue;
      if (found == NoTarget || ColumnUnitRecord(enemy, k).spirit < ColumnUnitRecord(enemy, found).spirit) found = k;
    }
    return found;
  };
  const uint8_t onRow = weakest(true);
  if (onRow != NoTarget && ColumnUnitRecord(enemy, onRow).spirit <= DetachedCandidateSpirit) return onRow;
  return weakest(false);
}

void MoveDetachedUnit(uint8_t side) {
  const uint8_t candidate = DetachedCandidate(side);
  if (candidate == NoTarget) return;  // no enemy line left: it stays where it is
  const uint8_t enemy = EnemyOf(side);
  const uint8_t row = Column(side, BattleDetachedColumn).gridRow;
  const uint8_t targetRow = Column(enemy, candidate).gridRow;
  if (targetRow == row) {
    const uint8_t unit = ColumnUnit(side, BattleDetachedColumn);
    const uint8_t lane = Column(side, BattleDetachedColumn).gridColumn;
    TellComputerOrder(side, BattleDetachedColumn, ActionCharge, candidate);
    ResolveAttack(side, BattleDetachedColumn, enemy, candidate, ActionCharge);
    Unit(side, unit).acted = 1;
    const bool stillOnField = ColumnUnit(side, BattleDetachedColumn) == unit;
    SendToReserve(side, BattleDetachedColumn);
    if (stillOnField) ShowRideOff(side, lane, row);
    ShowFieldAsItStands();
    return;
  }
  MoveColumnTo(side, BattleDetachedColumn, static_cast<uint8_t>(targetRow > row ? row + 1 : row - 1));
}

}  // namespace

void ComputerSideActs(uint8_t side) {
  TellOrdersOf(side);
  for (auto& sideUnits : BattleWork.units)
    for (BattleUnit& u : sideUnits) u.acted = 0;
  RefillColumns(side);
  OrderColumns(side);
  CommandDetachedUnit(side);
  RestIdleUnits(side);
  ShowFieldAsItStands();
  CheckFieldEnd();
}

void RefillColumns(uint8_t side) {
  for (uint8_t k : FillOrder) {
    if (ColumnHeld(side, k)) continue;
    if (AnyEnemyColumnNear(side, k, [&](const BattleColumn& c) { return DeepInHalf(side, c.gridRow); })) continue;
    const uint16_t pick = BestReserveUnit(side);
    if (pick == NoReserveUnit) continue;
    PlaceInColumn(side, k, static_cast<uint8_t>(pick), static_cast<uint8_t>(k + 1), BackRow(side));
    Unit(side, pick).acted = 1;
  }
}

std::array<uint8_t, 5> ColumnsByUrgency(uint8_t side) {
  UrgencyEntry entries[FormationColumns];
  for (uint8_t k = 0; k < FormationColumns; ++k) {
    const bool used = ColumnHeld(side, k);
    entries[k] = {k, used ? UrgencyKey(side, k) : FarKey, used};
  }
  for (int i = 0; i < FormationColumns - 1; ++i)
    for (int j = i + 1; j < FormationColumns; ++j)
      if (entries[j].used && (!entries[i].used || entries[j].key < entries[i].key)) std::swap(entries[i], entries[j]);
  std::array<uint8_t, 5> order;
  for (int i = 0; i < FormationColumns; ++i) order[i] = entries[i].used ? entries[i].column : NoTarget;
  return order;
}

void OrderColumns(uint8_t side) {
  for (uint8_t k : ColumnsByUrgency(side)) {
    if (k == NoTarget || !ColumnHeld(side, k) || ColumnUnitRecord(side, k).acted != 0) continue;
    RunColumnOrder(side, k);
  }
}

void CommandDetachedUnit(uint8_t side) {
  if (ColumnHeld(side, BattleDetachedColumn))
    MoveDetachedUnit(side);
  else
    SendDetachedUnit(side);
}

void RestIdleUnits(uint8_t side) {
  for (int i = 0; i < BattleUnitsPerSide; ++i) {
    const BattleUnit& u = Unit(side, i);
    if (HasGeneral(u) && u.spirit > 0 && u.acted == 0) RecoverSpirit(side, i, 100);
  }
}

ColumnOrder DecideColumnOrder(uint8_t side, uint8_t column) {
  if (!ColumnHeld(side, column)) return Order(ActionRest);
  const int spirit = ColumnUnitRecord(side, column).spirit;
  // Only an enemy with spirit left counts as next to the unit: beside one emptied by its own charge
  // the unit thinks as in the clear (a move into a taken cell keeps it where it is).
  const int strongestNeighbour = StrongestNeighbourSpirit(side, column);
  if (strongestNeighbour > 0) return EnemyAdjacent(side, column, spirit, strongestNeighbour);
  if (side == DefenderSide()) return DefenderInTheClear(side, column, spirit);
  return AttackerInTheClear(side, column, spirit);
}

ColumnOrder ThinkFacingEnemy(uint8_t side, uint8_t column) {
  if (!ColumnHeld(side, column)) return Order(ActionRest);
  const uint8_t enemy = EnemyOf(side);
  const BattleUnit& u = ColumnUnitRecord(side, column);
  if (u.spirit < 40 && ColumnHeld(enemy, column)) {
    const BattleUnit& facing = ColumnUnitRecord(enemy, column);
    if (facing.guns >= u.guns && facing.spirit >= u.spirit) return SwapOrBackAway(side, column);
  }
  return Order(ActionGuns, column);
}

ColumnOrder ChooseStrike(uint8_t side, uint8_t column) {
  if (!ColumnHeld(side, column) || WeakestNeighbourSpirit(side, column) == NoNeighbour) return Order(ActionRest);
  uint8_t target = WeakestTargetColumn(side, column);
  if (target == NoTarget) return Order(ActionRest);  // enemies only beside or behind: nothing to estimate
  const uint8_t enemy = EnemyOf(side);
  const bool facingJustAhead = ColumnHeld(enemy, column) && int{Column(enemy, column).gridRow} ==
                                                                int{Column(side, column).gridRow} + AheadStep(side);
  if (ColumnUnitRecord(enemy, target).spirit > StrikeOverrideSpirit && facingJustAhead) target = column;
  const uint8_t unit = ColumnUnit(side, column);
  const uint8_t enemyUnit = ColumnUnit(enemy, target);
  uint8_t best = ActionAttack;
  uint32_t bestLoss = 0;
  for (uint8_t type = ActionAttack; type < ActionAttack + EstimatedStrikes; ++type) {
    const uint32_t loss = ComputeLosses(type, side, column, unit, enemy, target, enemyUnit).enemySoldiers;
    if (type == ActionAttack || loss >= bestLoss) {  // a later kind wins a tie
      best = type;
      bestLoss = loss;
    }
  }
  return Order(best, target);
}

ColumnOrder CorrectColumnOrder(uint8_t side, uint8_t column, ColumnOrder decided) {
  if (!ColumnHeld(side, column)) return Order(ActionRest);
  const bool holdsBack = decided.order == ActionRest || decided.order == ActionBack || decided.order == ActionSwap;
  if (holdsBack && !AnyEnemyColumnNear(side, column, [](const BattleColumn&) { return true; }))
    decided.order = ActionForward;
  const bool strike = decided.order <= ActionGuns;
  if (strike && (decided.target == NoTarget || !ColumnHeld(EnemyOf(side), decided.target))) decided = Order(ActionRest);
  return decided;
}
