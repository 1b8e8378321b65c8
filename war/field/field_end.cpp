// The end check of the field battle, run after every action.
#include "war/field/field_battle.h"
#include "war/field/field_notices.h"
#include "war/siege/siege_groups.h"

namespace {

bool LineStands(uint8_t side) {
  for (int k = 0; k < FormationColumns; ++k)
    if (ColumnUnit(side, static_cast<uint8_t>(k)) != BattleEmptyCell) return true;
  return false;
}

// Whether a formation unit of the side stands on the row.
bool StandsOnRow(uint8_t side, uint8_t row) {
  for (int k = 0; k < FormationColumns; ++k) {
    const BattleColumn& c = BattleWork.columns[side][k];
    if (c.unit != BattleEmptyCell && c.gridRow == row) return true;
  }
  return false;
}

void Decide(int16_t result) {
  BattleWork.result = result;
  BattleWork.awaitingOrders = 0;
}

void LineRouted(uint8_t side) {
  Decide(side == DefenderSide() ? ResultDefendersRouted : ResultAttackersRouted);
  TellLineRouted(side);
}

void Breakthrough(uint8_t side, bool undecided) {
  Decide(side == AttackerSide() ? ResultDefendersRouted : ResultAttackersRouted);
  TellBreakthrough(side);
  if (FieldTrace && undecided) ++FieldTrace->breakthroughs;
}

}  // namespace

// Later checks override earlier ones; the detached unit counts for none of them.
void CheckFieldEnd() {
  const bool undecided = BattleWork.result == ResultFieldBattle;
  if (!LineStands(DefenderSide())) LineRouted(DefenderSide());
  if (!LineStands(AttackerSide())) LineRouted(AttackerSide());
  if (StandsOnRow(0, 0)) Breakthrough(0, undecided);
  if (StandsOnRow(1, BattleGridRows - 1)) Breakthrough(1, undecided);
}
