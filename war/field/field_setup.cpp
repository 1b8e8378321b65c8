// The field battle's set-up: the weather, lone units split, and each side's formation and placement.
#include <algorithm>
#include <iterator>
#include <vector>

#include "model/game_state.h"
#include "model/model_rules.h"
#include "war/battle/human_side.h"
#include "war/field/field_battle.h"
#include "war/field/field_notices.h"
#include "war/field/field_player.h"
#include "war/siege/siege.h"
#include "war/siege/siege_groups.h"

namespace {

constexpr uint8_t Winter = 3;
constexpr uint8_t Spring = 0;
// Provinces that have snow in winter; a battle in a listed province gets the snow kind without a
// roll, and the spring list below is checked the same way.
constexpr uint8_t WinterSnow[] = {0,  1,  2,  3,  4,  8,  9,  20, 21, 22, 23, 24, 25, 26, 27, 28,
                                  29, 30, 32, 33, 34, 40, 41, 42, 43, 44, 45, 47, 53, 59, 61};
constexpr uint8_t SpringSnow[] = {0, 1, 2, 3, 21, 23, 24, 25, 26, 27, 28};

// The roll in RollWeather yields kinds 0 to 5, so only the snow lists give this kind.
constexpr uint8_t KindSnow = 6;
// Effect by kind: two kinds share each effect, and snow alone has effect 3. ChangeWeather may
// later move the effect while the kind stays.
constexpr uint8_t EffectOfKind[] = {0, 0, 1, 1, 2, 2, 3};

// Depth of formation columns 0-4, 0 the side's front row.
constexpr uint8_t FormationDepth[FormationCount][FormationColumns] = {
    {1, 1, 1, 1, 1}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}};
// Columns in the order they receive units: with three units, columns 1, 3 and 2 are used and 0 and
// 4 are left short.
constexpr uint8_t FillOrder[FormationColumns] = {1, 3, 2, 0, 4};
// An outnumbered attacker's answer to each defender formation: 1 and 2 answer each other, as do 3
// and 4, and 0 answers 0.
constexpr uint8_t CounterFormation[FormationCount] = {0, 2, 1, 4, 3};
// The defender's columns in placement order, strongest unit first, for side 0.
constexpr uint8_t PlacementOrder[FormationCount][FormationColumns] = {
    {1, 3, 2, 0, 4}, {1, 3, 0, 4, 2}, {1, 3, 2, 0, 4}, {3, 1, 4, 2, 0}, {1, 3, 0, 2, 4}};

// Marks in formationMap: a column's slot at its depth holds 1 when the column gets a unit and 3
// when it does not. Only 1 gets a grid cell.
constexpr uint8_t PatternUsed = 1;
constexpr uint8_t PatternShort = 3;

template <std::size_t N>
bool Lists(const uint8_t (&provinces)[N], int province) {
  return std::find(std::begin(provinces), std::end(provinces), province) != std::end(provinces);
}

// The side's used units, strongest first; ties keep the lower index.
std::vector<uint8_t> ByStrength(uint8_t side) {
  std::vector<uint8_t> units;
  for (int i = 0; i < BattleUnitsPerSide; ++i)
    if (HasGeneral(Unit(side, i))) units.push_back(static_cast<uint8_t>(i));
  std::stable_sort(units.begin(), units.end(),
                   [side](uint8_t a, uint8_t b) { return UnitStrength(side, a) > UnitStrength(side, b); });
  return units;
}

// best is the strongest unit, and it is compared with the last of the at most five strongest. With
// 900, 500 and 480, 900 is below 2 x 480, so the even case takes Random(2). A lone unit is
// compared with 0 and never counts as even.
uint8_t PickFormation(uint8_t side, const std::vector<uint8_t>& units) {
  const int64_t best = units.empty() ? 0 : UnitStrength(side, units[0]);
  const std::size_t last = std::min<std::size_t>(units.size(), FormationColumns);
  const int64_t fifth = last >= 2 ? UnitStrength(side, units[last - 1]) : 0;
  if (best < 2 * fifth) return static_cast<uint8_t>(Random(2));
  // The defender's formation is already set here, since DeployArmies deploys the defender first.
  if (side == AttackerSide() && CompareSides(AttackerSide(), DefenderSide()) == 2)
    return CounterFormation[BattleWork.sides[DefenderSide()].formation];
  return static_cast<uint8_t>(3 + Random(1));
}

bool PatternUses(int column) {
  // formationMap holds the pattern of the side being deployed; DeployFormation rebuilds it for
  // each side.
  const uint8_t* depths = BattleWork.formationMap[column];
  return std::find(depths, depths + 3, PatternUsed) != depths + 3;
}

// Where each column of the side's pattern stands.
void PlacePattern(uint8_t side) {
  for (uint8_t k = 0; k < FormationColumns; ++k) {
    BattleColumn& c = BattleWork.columns[side][k];
    c = {BattleEmptyCell, BattleEmptyCell, BattleEmptyCell, 0};
    for (uint8_t d = 0; d < 3; ++d) {
      if (BattleWork.formationMap[k][d] != PatternUsed) continue;
      c.gridColumn = static_cast<uint8_t>(k + 1);
      // The grid column is k + 1, and depth counts back from the front row. Side 0 takes rows 5 to
      // 7 and side 1 rows 2 down to 0, so depth 2 is row 7 for side 0 and row 0 for side 1.
      c.gridRow = static_cast<uint8_t>(side == 0 ? 5 + d : 2 - d);
    }
  }
}

void Place(uint8_t side, uint8_t column, uint8_t unit) {
  const BattleColumn& c = BattleWork.columns[side][column];
  PlaceInColumn(side, column, unit, c.gridColumn, c.gridRow);
  // The flag marks the column as taken for FacingColumn and FirstFreeColumn.
  BattleWork.columns[side][column].flag = 1;
}

void PlaceDefender(uint8_t side, const std::vector<uint8_t>& units) {
  std::size_t next = 0;
  for (uint8_t c : PlacementOrder[BattleWork.sides[side].formation]) {
    // Side 1 mirrors the order, so entry 1 is column 3. A column without a used slot is passed
    // over, and the unit waits for the next column.
    const uint8_t k = side == 0 ? c : static_cast<uint8_t>(FormationColumns - 1 - c);
    if (next == units.size()) break;
    if (PatternUses(k)) Place(side, k, units[next++]);
  }
}

// The defender column the attacker's unit faces: weakest when the defender is much the stronger,
// else strongest, ties to the lower column; 255 when none is left.
uint8_t FacingColumn(uint8_t side, bool outnumbered) {
  const uint8_t enemy = EnemyOf(side);
  uint8_t pick = BattleEmptyCell;
  int64_t pickStrength = 0;
  for (uint8_t k = 0; k < FormationColumns; ++k) {
    const BattleColumn& c = BattleWork.columns[enemy][k];
    // Skips enemy columns that have no unit or are already faced, and columns that this side's
    // pattern lacks or that it has already filled.
    if (c.unit == BattleEmptyCell || c.flag != 0 || !PatternUses(k) || BattleWork.columns[side][k].flag != 0) continue;
    const int64_t s = UnitStrength(enemy, c.unit);
    if (pick == BattleEmptyCell || (outnumbered ? s < pickStrength : s > pickStrength)) {
      pick = k;
      pickStrength = s;
    }
  }
  return pick;
}

uint8_t FirstFreeColumn(uint8_t side) {
  for (uint8_t k = 0; k < FormationColumns; ++k)
    if (PatternUses(k) && BattleWork.columns[side][k].flag == 0) return k;
  return BattleEmptyCell;
}

void PlaceAttacker(uint8_t side, const std::vector<uint8_t>& units) {
  // The defender set these flags as it placed its units; they are cleared here and reused to mark
  // the defender columns already faced.
  for (BattleColumn& c : BattleWork.columns[EnemyOf(side)]) c.flag = 0;
  const bool outnumbered = CompareSides(side, EnemyOf(side)) == 2;
  // The pattern has exactly this many used columns, so each of these units finds one.
  const std::size_t placed = std::min<std::size_t>(units.size(), FormationColumns);
  for (std::size_t i = 0; i < placed; ++i) {
    uint8_t k = FacingColumn(side, outnumbered);
    if (k != BattleEmptyCell)
      BattleWork.columns[EnemyOf(side)][k].flag = 1;
    else
      k = FirstFreeColumn(side);  // flagged as it is taken, so the next unit finds another
    if (k != BattleEmptyCell) Place(side, k, units[i]);
  }
}

}  // namespace

void RollWeather() {
  const int province = BattleWork.province;
  const bool snow =
      (Game.season == Winter && Lists(WinterSnow, province)) || (Game.season == Spring && Lists(SpringSnow, province));
  uint8_t kind = KindSnow;
  if (!snow) {
    const uint16_t r = Random(99);
    // Below 50 gives kind 0, 50 to 79 kind 1, then bands of 5 give kinds 2 to 5; r = 82 gives kind
    // 2, with effect 1.
    kind = r < 50 ? 0 : r < 80 ? 1 : r < 85 ? 2 : r < 90 ? 3 : r < 95 ? 4 : 5;
  }
  BattleWork.weather = kind;
  BattleWork.weatherEffect = EffectOfKind[kind];
  TellWeather();
}

void ChangeWeather() {
  struct Change {
    uint8_t kind, effect, chance, next;
  };
  // Only these kind and effect pairs change, and the first match draws once and returns. Kind 1 at
  // effect 0 turns to effect 1 when Random(100) is below 25, and turns back when it is below 50.
  static constexpr Change Changes[] = {{1, 0, 25, 1}, {1, 1, 50, 0}, {2, 1, 25, 0}, {2, 0, 50, 1}, {4, 2, 10, 0}};
  for (const Change& c : Changes) {
    if (c.kind != BattleWork.weather || c.effect != BattleWork.weatherEffect) continue;
    if (Random(100) < c.chance) BattleWork.weatherEffect = c.next;
    return;
  }
}

void SplitLoneUnit() {
  for (uint8_t side : {AttackerSide(), DefenderSide()}) {
    // Only a side whose single unit sits in slot 0, with slot 1 empty, splits.
    if (CountSideUnits(side) != 1 || HasGeneral(Unit(side, 1)) || !HasGeneral(Unit(side, 0))) continue;
    BattleUnit& whole = Unit(side, 0);
    BattleUnit& half = Unit(side, 1);
    half = whole;
    // The copy takes every field of the original, then half its soldiers and guns rounded down. 7
    // soldiers and 3 guns leave 3 and 1 on the copy and 4 and 2 on the original.
    half.soldiers = static_cast<uint16_t>(whole.soldiers / 2);
    half.guns = static_cast<uint16_t>(whole.guns / 2);
    // splitOff keeps the copy out of RollGeneralCasualty.
    half.splitOff = 1;
    half.borrowedSoldier = 0;
    whole.soldiers = static_cast<uint16_t>(whole.soldiers - half.soldiers);
    whole.guns = static_cast<uint16_t>(whole.guns - half.guns);
    BattleWork.sides[side].unitCount = 2;
    if (FieldTrace) ++FieldTrace->splits;
    if (IsHumanSide(side)) TellSplit(side);
  }
}

void BuildFormationPattern(uint8_t formation, int units) {
  for (auto& column : BattleWork.formationMap) std::fill(std::begin(column), std::end(column), uint8_t{0});
  for (int i = 0; i < FormationColumns; ++i) {
    const uint8_t c = FillOrder[i];
    // For formation 1 with 2 units, columns 1 and 3 get 1 at depth 1, column 2 gets 3 at depth 2,
    // and columns 0 and 4 get 3 at depth 0.
    BattleWork.formationMap[c][FormationDepth[formation][c]] = i < units ? PatternUsed : PatternShort;
  }
}

void ChooseFormation(uint8_t side) {
  DeployFormation(side, PickFormation(side, ByStrength(side)));
  TellFormation(side);
}

void DeployFormation(uint8_t side, uint8_t formation) {
  const std::vector<uint8_t> units = ByStrength(side);
  BattleWork.sides[side].formation = formation;
  BuildFormationPattern(formation, static_cast<int>(units.size()));
  PlacePattern(side);
  if (side == DefenderSide())
    PlaceDefender(side, units);
  else
    PlaceAttacker(side, units);
}

void DeployArmies() {
  for (auto* grid : {&BattleWork.grid, &BattleWork.shownGrid})
    for (auto& lane : *grid) std::fill(std::begin(lane), std::end(lane), BattleEmptyCell);
  for (auto& side : BattleWork.columns)
    for (BattleColumn& c : side) c = {BattleEmptyCell, BattleEmptyCell, BattleEmptyCell, 0};
  // The defender goes first because the attacker's formation choice and placement read the
  // defender's formation and columns.
  for (uint8_t side : {DefenderSide(), AttackerSide()}) {
    if (IsHumanSide(side))
      AskPlayerFormation(side);
    else
      ChooseFormation(side);
  }
}

void FieldSetUp() {
  WearRelations();
  RollWeather();
  // The split runs before deployment so both halves are sorted and placed.
  SplitLoneUnit();
  DeployArmies();
}
