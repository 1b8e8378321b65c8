#pragma once
// Why a command cannot be given: the reason codes the availability checks write into
// GameState.reasonCodes (0 = available) and the texts the commands show when they refuse.

#include <cstdint>

namespace Refusal {
enum Code : uint8_t {
  Available = 0,
  NoCp = 1,
  NoMoney = 2,
  NoGeneralToSupply = 3,
  AlreadyDone = 4,
  NoCorpsToAct = 5,
  RankTooLow = 6,
  AlreadyActed = 7,
  NotReady = 9,
  NoRecruits = 10,
  NoGunMaking = 11,
  NoGunsForSale = 12,
  NoCastleToOrganize = 13,
  NoGeneralToRaise = 14,
  NoGeneralToExile = 15,
  NoGeneralToRetire = 16,
  NotAutumn = 17,
  MobilisationFull = 18,
  MobilisationNone = 19,
  NoCastleToBuild = 20,
  NoMoneyToBuild = 21,
  NoCastleToProvision = 22,
  NoMoneyToProvision = 23,
  KokuAtMost = 24,
  NoMoneyForMarket = 25,
  NoMine = 26,
  MineAtMost = 27,
  NoCorpsToMove = 28,
  NoVassalToAsk = 29,
  NoGeneralToPoach = 30,
  CorpsAtMost = 31,
  NotControlled = 32,
  KokuTooLow = 33,
  NotSpringOrSummer = 34,
  NoCastleToSabotage = 35,
  NoCorpsToSabotage = 36,
  NoCorpsForOperation = 37,
  NoCastleForMarket = 38,
  SoldierLimit = 39,
  NoSeparation = 40,
  HeadInCorps = 41,
  AlreadySabotaged = 42,
  NoEnemyAdjacent = 43,
  VassalCannot = 44,
  HeadCastleFull = 45,
  NoHouseToNegotiate = 46,
  NotOurVassal = 47,
  CastleNotAdjacent = 48,
  AlreadyNegotiated = 49,
  IsVassal = 50,
  TooManyCorps = 51,
  NotAllied = 52,
  PrestigeAtMost = 53,
  RelationsFull = 54,
  NeedYamashiro = 55,
  NoGeneralInProvince = 56,
};
}  // namespace Refusal

constexpr int RefusalCount = 58;
// The text of each reason code; codes 0, 8 and 57 are empty.
extern const char* const RefusalTexts[RefusalCount];
