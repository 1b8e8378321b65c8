// One unit's action on the field and what it costs both sides.
#include "war/field/unit_actions.h"

#include <algorithm>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "war/field/field_battle.h"
#include "war/field/field_notices.h"
#include "war/field/field_order_predicates.h"
#include "war/siege/siege_groups.h"

namespace {

constexpr uint8_t StatusFamily = 1;  // the head or an heir
// A charging unit at or below this spirit takes no spirit from the enemy.
constexpr uint16_t ChargeSpiritFloor = 30;
// A rout shakes only the units above this spirit.
constexpr int RoutShakenAbove = 19;

BattleColumn& Entry(uint8_t side, uint8_t column) { return BattleWork.columns[side][column]; }

uint32_t RollFactor() { return uint32_t{Random(100)} + 50; }

// The attack and charge base: ((military / 10) x 3 + 6) x spirit / 2.
uint32_t StrikeBase(const BattleUnit& u) { return (uint32_t{GeneralOf(u).military} / 10 * 3 + 6) * u.spirit / 2; }

// Enemy soldier and spirit loss of an attack (divisor 3,000,000 and 9,000) or a charge (2,000,000
// and 7,000). The products keep their low 32 bits, as the losses always have.
void StrikeEnemyLosses(StrikeLosses& out, const BattleUnit& u, const BattleUnit& v, uint32_t soldierDiv,
                       uint32_t spiritDiv) {
  // The guns are taken out of the soldiers that fight. Base 1080 with 5000 soldiers and 1000 guns
  // gives a force of 4,320,000.
  const uint32_t force = StrikeBase(u) * uint32_t(u.soldiers - std::min(u.guns, u.soldiers));
  // An attack with a factor of 100 takes 4,320,000 x 100 / 3,000,000 + 1 = 145 soldiers, never
  // more than the target has.
  out.enemySoldiers = std::min<uint32_t>(force * RollFactor() / soldierDiv + 1, v.soldiers);
  if (out.enemySoldiers < v.soldiers) {
    const uint64_t left = uint64_t{v.soldiers} - out.enemySoldiers;
    // The spirit loss shrinks as more soldiers are left. With 1855 left, a factor of 100 and
    // divisor 9000, 432,000,000 / 16,695,000 + 1 gives 26. A target that is wiped out loses all
    // its spirit.
    out.enemySpirit =
        static_cast<uint32_t>(std::min<uint64_t>(force * RollFactor() / (left * spiritDiv) + 1, v.spirit));
  } else {
    out.enemySpirit = v.spirit;
  }
}

StrikeLosses ChargeLosses(const BattleUnit& u, const BattleUnit& v, bool meets) {
  StrikeLosses out{};
  StrikeEnemyLosses(out, u, v, 2000000, 7000);
  // The charger's own losses grow with the enemy soldiers still standing: with 1855 left and a
  // factor of 100, it loses 10 soldiers and 27 spirit.
  const uint32_t left = v.soldiers - out.enemySoldiers;
  // A unit keeps its last soldier; one that has none takes no loss.
  out.ownSoldiers = std::min<uint32_t>(RollFactor() * left / 20000 + 1, u.soldiers > 0 ? u.soldiers - 1u : 0u);
  out.ownSpirit = std::min<uint32_t>(RollFactor() * left / 7000 + 1, u.spirit);
  // The rolls are drawn before this check, so a charge that does not meet draws as many random
  // numbers as one that does, and it costs neither side anything.
  if (!meets) return StrikeLosses{};
  if (u.spirit <= ChargeSpiritFloor) out.enemySpirit = 0;
  return out;
}

StrikeLosses GunLosses(const BattleUnit& u, const BattleUnit& v, const BattleColumn& own, const BattleColumn& target) {
  StrikeLosses out{};
  const uint32_t g = u.guns;
  // Fire grows with the square of the guns up to 20 and linearly beyond that, and both formulas
  // give 900 at 20 guns; 10 guns give 400.
  uint32_t fire = g > 20 ? 5 * g + 800 : (g + 10) * (g + 10);
  fire = fire * (uint32_t{GeneralOf(u).military} / 10 + 5) * u.spirit;
  const int rowGap = std::abs(int{own.gridRow} - int{target.gridRow});
  // In the same lane the range is 8 minus the row gap, so rows 5 and 2 give 5; another lane counts
  // as 6.
  const uint32_t range = own.gridColumn == target.gridColumn ? static_cast<uint32_t>(8 - rowGap) : 6u;
  const int64_t era = std::max<int64_t>(1746 - int64_t{Game.year}, 30);
  const bool fog = BattleWork.weatherEffect == 2;
  // With 10 guns, military 70, spirit 80, range 5, a factor of 100 and era at 200, the strike
  // comes to 2 soldiers and 11 spirit.
  int64_t soldiers = int64_t{range * fire * RollFactor() / 70000000} * era / 200;
  int64_t spirit = (int64_t{range * fire * RollFactor() / 175000000} + 2 * range) * era / 200;
  if (fog) {
    soldiers /= 2;
    spirit /= 2;
  }
  // Under weather effect 1, or for a unit without guns, no loss is taken, though both rolls have
  // already been drawn.
  if (BattleWork.weatherEffect == 1 || u.guns == 0) return out;
  // A hit takes at least one soldier from a target that has any, while the spirit loss may stay 0.
  out.enemySoldiers = static_cast<uint32_t>(std::min<int64_t>(std::max<int64_t>(soldiers, 1), v.soldiers));
  out.enemySpirit = static_cast<uint32_t>(std::min<int64_t>(spirit, v.spirit));
  return out;
}

void CapGuns(BattleUnit& u) { u.guns = std::min(u.guns, u.soldiers); }

void Subtract(uint16_t& value, uint32_t loss) {
  value = static_cast<uint16_t>(value - std::min<uint32_t>(loss, value));
}

// enemyShareDiv divides only the target's losses; the striker's own losses are taken in full on
// each call. Guns are then capped by the soldiers left on both units.
void TakeLosses(BattleUnit& own, BattleUnit& target, const StrikeLosses& l, uint32_t enemyShareDiv) {
  Subtract(target.soldiers, l.enemySoldiers / enemyShareDiv);
  Subtract(target.spirit, l.enemySpirit / enemyShareDiv);
  Subtract(own.soldiers, l.ownSoldiers);
  Subtract(own.spirit, l.ownSpirit);
  CapGuns(own);
  CapGuns(target);
}

// A routed unit leaves the field, and its side loses heart.
void Rout(uint8_t side, uint8_t column) {
  const BattleUnit& routed = Unit(side, ColumnUnit(side, column));
  // A family general's unit shakes its side by 6 and any other by 1, plus 5 if its general was
  // killed or 3 if wounded. A killed head gives 11 plus Random(9) to each unit.
  int shake = GeneralOf(routed).status == StatusFamily ? 6 : 1;
  if (routed.generalState == GeneralKilled)
    shake += 5;
  else if (routed.generalState == GeneralWounded)
    shake += 3;
  SendToReserve(side, column);
  for (BattleUnit& u : BattleWork.units[side]) {
    if (!HasGeneral(u) || u.spirit <= RoutShakenAbove) continue;
    Subtract(u.spirit, static_cast<uint32_t>(shake + Random(9)));
  }
  if (FieldTrace) ++FieldTrace->routs;
}

void Strike(uint8_t side, uint8_t column, uint8_t enemySide, uint8_t enemyColumn, uint8_t type) {
  const uint8_t own = ColumnUnit(side, column);
  const uint8_t target = ColumnUnit(enemySide, enemyColumn);
  // Nothing happens when either column holds no unit.
  if (own >= BattleUnitsPerSide || target >= BattleUnitsPerSide) return;
  BattleUnit& u = Unit(side, own);
  BattleUnit& v = Unit(enemySide, target);
  const uint16_t before = v.soldiers;
  TakeLosses(u, v, ComputeLosses(type, side, column, own, enemySide, enemyColumn, target), 1);
  // Great confusion: gun fire at a unit left without guns strikes it again, at half weight.
  if (type == ActionGuns && v.guns == 0) {
    TellConfusion(enemySide, target);
    // The second strike draws its own rolls and charges the striker's own losses again in full.
    TakeLosses(u, v, ComputeLosses(type, side, column, own, enemySide, enemyColumn, target), 2);
  }
  // The wound roll weighs the soldiers the strike took, the last one included.
  const uint32_t lost = uint32_t{before} - v.soldiers;
  // A unit emptied of soldiers keeps one soldier with no spirit, so it routs below instead of
  // staying on the field with none.
  if (v.soldiers == 0) {
    v.soldiers = 1;
    v.spirit = 0;
  }
  const uint8_t stateBefore = v.generalState;
  // The roll finds the unit through its column, so it must come before Rout moves the unit to the
  // reserve. A wound sets spirit to 0, which also routs the unit.
  RollGeneralCasualty(enemySide, enemyColumn, lost);
  if (v.generalState != stateBefore) TellStrikeCasualty(enemySide, target);
  if (v.spirit == 0) {
    TellUnitRouted(enemySide, target);
    Rout(enemySide, enemyColumn);
  }
  if (type == ActionCharge && column == BattleDetachedColumn && FieldTrace) ++FieldTrace->detachedCharges;
}

bool IsFreeCell(int lane, int row) {
  return lane >= 0 && lane < BattleGridLanes && row >= 0 && row < BattleGridRows &&
         BattleWork.grid[lane][row] == BattleEmptyCell;
}

// A move to a row of the unit's lane; a cell off the field or taken keeps it where it is.
void StepTo(uint8_t side, uint8_t column, int row) {
  if (IsFreeCell(Entry(side, column).gridColumn, row)) MoveColumnTo(side, column, static_cast<uint8_t>(row));
}

}  // namespace

StrikeLosses ComputeLosses(uint8_t type, uint8_t side, uint8_t column, uint8_t unit, uint8_t enemySide,
                           uint8_t enemyColumn, uint8_t enemyUnit) {
  const BattleUnit& u = Unit(side, unit);
  const BattleUnit& v = Unit(enemySide, enemyUnit);
  StrikeLosses out{};
  switch (type) {
    case ActionAttack: StrikeEnemyLosses(out, u, v, 3000000, 9000); return out;
    // A charge meets only when it comes from the detached column or straight across at the same
    // column index; otherwise ChargeLosses returns no losses.
    case ActionCharge: return ChargeLosses(u, v, column == BattleDetachedColumn || column == enemyColumn);
    case ActionGuns: return GunLosses(u, v, Entry(side, column), Entry(enemySide, enemyColumn));
    default: return out;
  }
}

void SwapInReserve(uint8_t side, uint8_t column, uint8_t unit) {
  const uint8_t old = ColumnUnit(side, column);
  // A missing reserve unit or column unit leaves everything as it was.
  if (unit >= BattleUnitsPerSide || old >= BattleUnitsPerSide) return;
  const BattleColumn& c = Entry(side, column);
  Unit(side, old).column = UnitColumnReserve;
  // Both units count as acted, so neither acts again this half-round; the newcomer then steps one
  // row back if that cell is free.
  Unit(side, old).acted = 1;
  PlaceInColumn(side, column, unit, c.gridColumn, c.gridRow);
  Unit(side, unit).acted = 1;
  StepTo(side, column, c.gridRow - AheadStep(side));
}

void ResolveAttack(uint8_t side, uint8_t column, uint8_t enemySide, uint8_t enemyColumn, uint8_t type) {
  // The count comes before the checks, so rests are counted too.
  if (FieldTrace && type < ActionKinds) ++FieldTrace->orders[type];
  const uint8_t own = ColumnUnit(side, column);
  // Rest returns here without marking the unit as acted.
  if (own >= BattleUnitsPerSide || type >= ActionRest) return;
  const int row = Entry(side, column).gridRow;
  switch (type) {
    case ActionForward: StepTo(side, column, row + AheadStep(side)); break;
    case ActionBack: StepTo(side, column, row - AheadStep(side)); break;
    case ActionSwap:
      SwapInReserve(side, column, static_cast<uint8_t>(BestReserveUnit(side)));
      return;  // acted only when swapped
    default:
      // A strike with no valid enemy column still marks the unit as acted.
      if (enemyColumn < BattleColumnCount) Strike(side, column, enemySide, enemyColumn, type);
      break;
  }
  Unit(side, own).acted = 1;
}

void RollGeneralCasualty(uint8_t side, uint8_t column, uint32_t loss) {
  const uint8_t index = ColumnUnit(side, column);
  if (index >= BattleUnitsPerSide) return;
  BattleUnit& u = Unit(side, index);
  // Split-off units, and units that still hold half of Game.soldierCap or more, never roll.
  if (u.splitOff != 0 || int64_t{u.soldiers} >= Game.soldierCap / 2) return;
  const GeneralRecord& g = GeneralOf(u);
  const int64_t before = std::max<int64_t>(int64_t{u.soldiers} + loss, 1);
  // hit scales the share lost by 400: losing 100 of 500 gives 80.
  const int64_t hit = int64_t{loss} * 400 / before;
  if (hit < g.military / 10 || hit - g.military / 10 < g.intellect / 10) return;
  // With military 60 and intellect 50, 80 - 6 - 5 = 69, so a draw of Random(119) below 69 wounds
  // the general.
  const int64_t wound = hit - g.military / 10 - g.intellect / 10;
  if (Random(119) >= wound) return;
  u.spirit = 0;
  u.generalState = GeneralWounded;
  // A wounded general is then killed when Random(999) falls below the threshold: a non-family
  // general with military 60 and intellect 50 gives 250 - 18 - 5 = 227.
  const int64_t threshold = (g.status == StatusFamily ? 150 : 250) - 3 * (g.military / 10) - g.intellect / 10;
  if (Random(999) < threshold) u.generalState = GeneralKilled;
}
