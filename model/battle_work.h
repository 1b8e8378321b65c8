#pragma once
// The battle being fought: one record read and written by every battle step and battle window. Only
// one battle runs at a time and it always ends inside one call, so nothing here is saved. Between
// battles a few commands borrow its first fields as scratch.

#include <cstdint>

#include "model/history_log.h"

constexpr int BattleSideCount = 2;
constexpr int BattleGroupCount = 3;    // corps groups a side brings: its castle's slots 0-2
constexpr int BattleGroupMembers = 4;  // member 0 leads the corps
constexpr int BattleUnitsPerSide = BattleGroupCount * BattleGroupMembers;
constexpr int BattleColumnCount = 6;  // formation columns 0-4 and the detached unit
constexpr int BattleDetachedColumn = 5;
constexpr int BattleGridLanes = 7;
constexpr int BattleGridRows = 8;
constexpr uint8_t BattleEmptyCell = 255;

// Where a battle unit stands.
constexpr uint8_t UnitColumnDetached = 5;
constexpr uint8_t UnitColumnReserve = 6;
constexpr uint8_t UnitColumnNone = 255;

// BattleWork.viewMode.
constexpr int16_t ViewNoHumanSide = 0;
constexpr int16_t ViewPlayerAttacks = 1;
constexpr int16_t ViewPlayerDefends = 2;

// BattleWork.result.
constexpr int16_t ResultFieldBattle = 0;  // the defenders come out
constexpr int16_t ResultSiege = 1;        // the defenders stay in, or a siege is under way
constexpr int16_t ResultAttackersWithdraw = 2;
constexpr int16_t ResultDefendersWithdraw = 3;
constexpr int16_t ResultAttackersRouted = 4;
constexpr int16_t ResultDefendersRouted = 5;  // or the castle has fallen

// BattleWork.siegeMethod.
constexpr uint8_t SiegeAssault = 0;
constexpr uint8_t SiegeEncircle = 1;
constexpr uint8_t SiegeBetrayal = 2;
constexpr uint8_t SiegeGiveUp = 3;
constexpr uint8_t SiegeNoMethod = 255;

// BattleWork.holdOrRetreat.
constexpr int16_t DefenderHolds = 0;
constexpr int16_t DefenderRetreats = 1;
constexpr int16_t DefenderNoChoice = 2;

constexpr uint8_t BattleUnknown = 255;  // weather and its effect before the roll

// One general with his troops. Unit i of a side is member i % 4 of corps group i / 4.
struct BattleUnit {
  int16_t general;     // -1: empty, and nothing else here means anything
  uint16_t soldiers;   // in tens, taken from the general at set-up, given back by the write-back
  uint16_t guns;       // in tens
  uint16_t spirit;     // 0: routed
  uint16_t maxSpirit;  // the starting spirit, the cap of recovery
  uint8_t column;      // 0-4 formation column, 5 detached, 6 reserve, 255 not in the battle
  uint8_t attack;
  uint8_t recovery;      // spirit recovered per round
  uint8_t acted;         // 1 once the unit acted in this half-round
  uint8_t generalState;  // 0 unhurt, 1 wounded, 2 killed
  uint8_t splitOff;      // 1 for the half of a split lone unit
  // 1 when the general had no soldiers and the battle lent the unit its first one: the general
  // stays at 0 meanwhile, and the write-back gives him the unit's soldiers less this one.
  uint8_t borrowedSoldier;
};

struct BattleColumn {
  uint8_t unit;        // unit index 0-11, 255 empty
  uint8_t gridColumn;  // lane, 255 none
  uint8_t gridRow;     // 0-7, 255 none
  uint8_t flag;        // already paired while placing
};

struct BattleSide {
  char name[12];      // "<family>軍", or "独立勢力" for the independents
  uint8_t house;      // 255: the independents
  uint8_t unitCount;  // used unit entries
  uint16_t soldiers;  // brought to the battle, in tens
  uint16_t guns;      // brought to the battle, in tens
  uint8_t formation;  // 0-4
};

struct BattleWorkArea {
  uint8_t savedProvince;  // 国情報: the focused province while others are inspected
  int16_t moveProvince;   // 領内移動: the province the command started in
  int16_t moveCastle;     // 領内移動: the moving corps' castle
  int16_t moveCorps;      // 領内移動: the moving corps
  int16_t orderCastle;    // 作戦行動: the castle of the corps whose order is pending
  int16_t orderCorps;     // 作戦行動: the corps whose order is pending

  int16_t firstRoll;                       // this field round's roll 0-99; below 50 the attacker acts first
  uint8_t orderingSide;                    // the side whose player orders are open
  uint8_t siegeMethod;                     // this siege round's method, SiegeNoMethod before one is chosen
  uint8_t assaultOrder[BattleGroupCount];  // attacking corps groups in the player's assault order
  uint8_t assaultCount;                    // attacking corps with troops when the assault order is asked
  uint8_t assaultIndex;                    // the place in the assault order being asked
  int16_t castle;                          // fought over
  int16_t province;                        // of that castle
  int16_t viewMode;                        // ViewNoHumanSide, ViewPlayerAttacks, ViewPlayerDefends
  int16_t result;                          // Result*
  uint8_t attackerSide;                    // 0 or 1, fixed for the battle
  uint8_t defenderSide;
  uint8_t weather;        // 0-6
  uint8_t weatherEffect;  // 0 clear, 1 rain, 2 fog, 3 snow
  uint8_t halfRound;      // 0 first, 1 second half of the field round
  uint16_t round;         // field round 0-20, or siege rounds left
  BattleUnit units[BattleSideCount][BattleUnitsPerSide];
  BattleColumn columns[BattleSideCount][BattleColumnCount];
  BattleSide sides[BattleSideCount];
  // By lane and row: 255 empty, else the occupant's column entry, bit 7 set for side 1.
  uint8_t grid[BattleGridLanes][BattleGridRows];
  // The grid as last drawn; tile kinds while the target picker is open.
  uint8_t shownGrid[BattleGridLanes][BattleGridRows];
  uint8_t awaitingOrders;                   // 1 while the player's orders are open
  uint8_t commandOff[6];                    // 1 disables attack, charge, guns, forward, back, swap
  uint8_t dialogFlags[4];                   // of the general-orders and siege-command dialogs
  uint8_t neighbourCells[9];                // the 3 x 3 cells around a unit, (dr + 1) + (dl + 1) * 3
  uint8_t formationMap[5][3];               // [column][depth]: 1 used, 3 too few units, 0 not in the pattern
  int16_t holdOrRetreat[BattleGroupCount];  // per defending corps: DefenderHolds, ...
  int32_t pickHover[3];                     // the target picker's last cell: lane, row, lane + 6 * row; never reset
  HistoryRecord history;                    // being built; appended at the end when tagged
};

extern BattleWorkArea BattleWork;
