// A computer house's turn in the military phase (GameState.actingHouse).

#include "model/house_castle_list.h"
#include "model/model_rules.h"
#include "strategy/computer/computer_military_house.h"
#include "strategy/computer/computer_thinking.h"

uint32_t computer::SumHouseCorpsSoldiers(uint8_t house) { return CountHouseSoldiers(house); }

// A general who heads his corps (members[0]) counts the whole corps' soldiers; any other general
// counts only his own. Out of range gives 0.
uint32_t computer::LedSoldiers(uint16_t general) {
  if (general >= GeneralCount) return 0;
  const GeneralRecord& g = Generals[general];
  if (g.corps < CorpsCount && Corps[g.corps].members[0] == general) return CountCorpsSoldiers(g.corps);
  return g.soldiers;
}

uint16_t computer::GeneralAbilitySum(uint16_t general) {
  if (general >= GeneralCount) return 0;
  const GeneralRecord& g = Generals[general];
  return static_cast<uint16_t>(g.military + g.intellect + g.politics);
}

// Clears Acted on every corps of the acting house, so flags set while planning don't carry into
// the next phase.
void computer::ClearCorpsActedMilitary() {
  for (uint16_t corps : HouseCorpsIds(ActingHouseId())) Corps[corps].flags &= static_cast<uint8_t>(~CorpsFlag::Acted);
}

// Only a house whose head leads a corps takes a turn. The three keepers are built before any step
// and live until the function returns. The steps run in this fixed order, and the CP left in the
// military envelope goes to house.cp, capped by ClampByte, before the envelope is zeroed.
void computer::ThinkMilitary() {
  const uint8_t h = ActingHouseId();
  if (h >= HouseCount) return;
  const uint16_t head = Houses[h].headGeneral;
  if (head >= GeneralCount || Generals[head].corps >= CorpsCount) return;
  const HouseControlKeeper keptControl(h);
  const CastleProvinceKeeper keptProvinces;
  const HouseCastleKeeper keptCastles(h);
  HouseKoku(h);
  ResetMilitaryPlans();
  RollAggressiveness();
  ChooseMilitaryStance();
  PlanTotalMobilisation();
  ReserveStageBudget();
  RateRivalHouses();
  MarkAttackTargets();
  ReserveMoveBudget();
  RecruitForComputer();
  ReserveCorpsMoney();
  BuyGunsFirstRound();
  BuyGunsSecondRound();
  SplitCommandPoints();
  BuyGunsFromEnvelope();
  RegroupCastleCorps();
  ImproveCastles();
  RaiseMobilisation();
  RaiseStipendsForComputer();
  RetireOldGenerals();
  ClearCorpsActedMilitary();
  HouseRecord& house = ActingHouse();
  house.cp = ClampByte(int{house.cp} + house.aiMilitaryCp);
  house.aiMilitaryCp = 0;
}
