#include "strategy/commands/command_availability.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/command_facts.h"
#include "model/corps_rules.h"
#include "model/court_titles.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "model/season_tables.h"
#include "model/world_tables.h"
#include "strategy/actions/operations_mobilisation.h"
#include "strategy/commands/refusal_texts.h"

using namespace Refusal;

namespace {

constexpr uint8_t Yamashiro = 33;      // the province of the capital
constexpr uint8_t RightMinister = 36;  // 右大臣, the first title that needs the capital
constexpr uint8_t HighestTier = 38;    // 太政大臣, the top of the titles the court grants
constexpr uint8_t MaxPrestige = 25;

// The castles of the focused province that the player's house owns.
std::vector<uint16_t> OwnCastles() {
  std::vector<uint16_t> castles;
  const ProvinceRecord* q = FocusedProvince();
  if (!q) return castles;
  for (uint16_t c = q->firstCastle; c <= q->lastCastle && c < CastleCount; ++c)
    if (Castles[c].ownerHouse == Game.playerHouse) castles.push_back(c);
  return castles;
}

std::vector<uint16_t> GarrisonOf(uint16_t castle) {
  std::vector<uint16_t> corps;
  for (uint16_t c : Castles[castle].garrison)
    if (c < CorpsCount) corps.push_back(c);
  return corps;
}

bool HasGarrison(uint16_t castle) { return !GarrisonOf(castle).empty(); }

// A corps standing in the garrison of one of the player's castles in the focused province.
struct Stationed {
  uint16_t corps;
  uint16_t castle;
};

std::vector<Stationed> GarrisonCorps() {
  std::vector<Stationed> stationed;
  for (uint16_t castle : OwnCastles())
    for (uint16_t c : GarrisonOf(castle)) stationed.push_back({c, castle});
  return stationed;
}

bool IsIdle(const Stationed& s) { return (Corps[s.corps].flags & CorpsFlag::Acted) == 0; }
bool IsNonHead(const Stationed& s) { return Corps[s.corps].members[0] != Player().headGeneral; }
bool IsIdleNonHead(const Stationed& s) { return IsIdle(s) && IsNonHead(s); }

template <class Test>
bool AnyGarrisonCorps(Test test) {
  const std::vector<Stationed> stationed = GarrisonCorps();
  return std::any_of(stationed.begin(), stationed.end(), test);
}

// Whether some member of a garrison corps of the player's castles passes the test (general, corps).
template <class Test>
bool AnyMember(Test test) {
  return AnyGarrisonCorps([&](const Stationed& s) {
    for (uint16_t g : Corps[s.corps].members)
      if (g < GeneralCount && test(Generals[g], s.corps)) return true;
    return false;
  });
}

// The castles the castle's roads and sea lanes lead to.
std::vector<uint16_t> LinkedCastles(uint16_t castle) {
  std::vector<uint16_t> linked;
  for (uint16_t link : Castles[castle].links)
    if (LinkWordCastle(link) < CastleCount) linked.push_back(LinkWordCastle(link));
  return linked;
}

bool IsOpen(uint8_t house) { return house < HouseCount && Houses[house].negotiated == 0; }

// ---- military

uint8_t CheckRecruit() {
  HouseKoku(Game.playerHouse);
  const HouseRecord& h = Player();
  if (h.cp < 1) return NoCp;
  if (h.money < 1) return NoMoney;
  const ProvinceRecord* q = FocusedProvince();
  if (!q || q->recruits == 0) return NoRecruits;
  if (CountHouseSoldiers(Game.playerHouse) >= HouseSoldierLimit(Game.playerHouse)) return SoldierLimit;
  if (!AnyMember([](const GeneralRecord& g, uint16_t) { return g.soldiers < Game.soldierCap; }))
    return NoGeneralToSupply;
  return Available;
}

uint8_t CheckBuyGuns() {
  const ProvinceRecord* q = FocusedProvince();
  const GunRow& price = GunRowOf(q ? q->gunLevel : 0);
  CommandLabels[Id(CommandId::BuyGuns)][LabelCpDigit] =
      price.cp == GunsNotForSale ? '-' : static_cast<char>('0' + price.cp);
  const HouseRecord& h = Player();
  if (!q || q->gunLevel <= 1) return NoGunMaking;
  // Once bought this turn, the province's stock is the player's to hand out.
  if (q->gunsBought == 0) {
    if (h.cp < price.cp) return NoCp;
    if (h.money < price.money) return NoMoney;
  }
  if (q->gunStock == 0) return NoGunsForSale;
  if (!AnyMember([](const GeneralRecord& g, uint16_t) { return g.guns < g.soldiers; })) return NoGeneralToSupply;
  return Available;
}

uint8_t CheckOrganizeCorps() {
  if (Player().cp == 0) return NoCp;
  const std::vector<uint16_t> castles = OwnCastles();
  const bool twoGenerals = std::any_of(castles.begin(), castles.end(), [](uint16_t castle) {
    int generals = 0;
    for (uint16_t corps : GarrisonOf(castle)) generals += CountCorpsMembers(corps);
    return generals >= 2;
  });
  return twoGenerals ? Available : NoCastleToOrganize;
}

uint8_t CheckRaiseStipend() {
  if (Player().cp == 0) return NoCp;
  const bool any = AnyMember([](const GeneralRecord& g, uint16_t) { return g.status == 0 && g.stipend < 250; });
  return any ? Available : NoGeneralToRaise;
}

uint8_t CheckExile() {
  if (Player().cp == 0) return NoCp;
  return AnyMember([](const GeneralRecord& g, uint16_t) { return g.status == 0; }) ? Available : NoGeneralToExile;
}

uint8_t CheckRetire() {
  if (Player().cp == 0) return NoCp;
  const bool any = AnyMember([](const GeneralRecord& g, uint16_t corps) {
    return g.status == 0 && g.age > 44 && (Corps[corps].flags & CorpsFlag::NewVassal) == 0;
  });
  return any ? Available : NoGeneralToRetire;
}

uint8_t CheckSeparateFarmers() {
  const HouseRecord& h = Player();
  if (h.cp <= 4) return NoCp;
  if (h.mobilisation == 100) return MobilisationFull;
  if (h.mobilisationStep == 0) return NoSeparation;
  if (h.reformDone) return AlreadyDone;
  return Available;
}

uint8_t CheckGoshiSystem() {
  const HouseRecord& h = Player();
  if (h.cp <= 1) return NoCp;
  if (h.mobilisation == 0) return MobilisationNone;
  if (h.reformDone) return AlreadyDone;
  return Available;
}

// The works of 城の普請 and 兵糧増加: a castle of the province that qualifies, and the price of the
// cheapest one, which is what the player must be able to pay.
template <class Qualifies, class Price>
uint8_t CheckCastleSpending(Qualifies qualifies, Price price, uint8_t noCastle, uint8_t noMoney) {
  if (Player().cp == 0) return NoCp;
  const std::vector<uint16_t> castles = OwnCastles();
  if (std::none_of(castles.begin(), castles.end(), HasGarrison)) return NoGeneralInProvince;
  uint32_t cheapest = UINT32_MAX;
  for (uint16_t castle : castles)
    if (qualifies(Castles[castle])) cheapest = std::min(cheapest, price(Castles[castle]));
  if (cheapest == UINT32_MAX) return noCastle;
  if (Player().money < cheapest) return noMoney;
  return Available;
}

uint8_t CheckCastleWorks() {
  return CheckCastleSpending([](const CastleRecord& c) { return c.level < c.levelMax && c.actionCount == 0; },
                             [](const CastleRecord& c) { return uint32_t{c.level} + c.terrain + 10; }, NoCastleToBuild,
                             NoMoneyToBuild);
}

uint8_t CheckAddProvisions() {
  return CheckCastleSpending(
      [](const CastleRecord& c) { return c.provisions < 100 && c.actionFlag == 0; },
      [](const CastleRecord& c) { return (uint32_t{c.level} + c.terrain) * (Player().rank + 1u); }, NoCastleToProvision,
      NoMoneyToProvision);
}

// ---- politics

uint8_t CheckIrrigation() {
  const HouseRecord& h = Player();
  const ProvinceRecord* q = FocusedProvince();
  if (h.cp <= 1) return NoCp;
  if (h.money < 50) return NoMoney;
  if (!q) return NotControlled;
  if (q->floodWorkDone) return AlreadyDone;
  if (q->koku >= q->kokuMax) return KokuAtMost;
  if (ProvinceControl(Game.curProvince, Game.playerHouse) < 80) return NotControlled;
  return AnyGarrisonCorps(IsIdle) ? Available : NoCorpsToAct;
}

// 楽市楽座: the fee of a corps falls with its politics, so one able corps in a castle whose town can
// still grow is enough.
uint8_t CheckFreeMarket() {
  const HouseRecord& h = Player();
  if (h.cp == 0) return NoCp;
  bool idleCorps = false;
  for (uint16_t castle : OwnCastles()) {
    const CastleRecord& c = Castles[castle];
    if (c.actionCount != 0 || c.town >= c.townMax) continue;
    for (uint16_t corps : GarrisonOf(castle)) {
      if (!IsIdle({corps, castle})) continue;
      idleCorps = true;
      const uint32_t rebate = 5u * CorpsPoliticsRating(corps);
      const uint32_t fee = std::max<uint32_t>(c.town < rebate ? 0 : (c.town - rebate) / 3, 1);
      if (h.money >= fee) return Available;
    }
  }
  return idleCorps ? NoMoneyForMarket : NoCastleForMarket;
}

uint8_t CheckMineDevelopment() {
  const HouseRecord& h = Player();
  const ProvinceRecord* q = FocusedProvince();
  if (h.cp == 0) return NoCp;
  if (h.money < 20) return NoMoney;
  if (!q) return NotControlled;
  if (q->mineWorkDone) return AlreadyDone;
  if (q->mineMax == 0) return NoMine;
  if (q->mine >= q->mineMax) return MineAtMost;
  if (ProvinceControl(Game.curProvince, Game.playerHouse) < 80) return NotControlled;
  return AnyGarrisonCorps(IsIdle) ? Available : NoCorpsToAct;
}

uint8_t CheckMoveCorps() {
  const HouseRecord& h = Player();
  if (h.cp == 0) return NoCp;
  if (h.money < RankFee(MoveFee, h.rank)) return NoMoney;
  bool idleCorps = false;
  for (const Stationed& s : GarrisonCorps()) {
    if (!IsIdle(s)) continue;
    idleCorps = true;
    for (uint16_t linked : LinkedCastles(s.castle))
      if (Castles[linked].ownerHouse == Game.playerHouse) return Available;
  }
  return idleCorps ? NoCorpsToMove : NoCorpsToAct;
}

// The houses of the player's relation slots of a kind (0 alliance, 1 subordinate to the player).
constexpr int AnyKind = -1;
std::vector<uint8_t> RelatedHouses(int kind) {
  std::vector<uint8_t> houses;
  const HouseRecord& h = Player();
  for (size_t i = 0; i < RelatedHouseSlots; ++i)
    if (h.relatedHouses[i] < HouseCount && (kind == AnyKind || h.relationKind[i] == kind))
      houses.push_back(h.relatedHouses[i]);
  return houses;
}

// The vassal houses not yet negotiated with this turn.
std::vector<uint8_t> OpenVassals() {
  std::vector<uint8_t> open;
  for (uint8_t house : RelatedHouses(1))
    if (IsOpen(house)) open.push_back(house);
  return open;
}

uint8_t LowestRank(const std::vector<uint8_t>& houses) {
  uint8_t lowest = UINT8_MAX;
  for (uint8_t house : houses) lowest = std::min(lowest, Houses[house].rank);
  return lowest;
}

bool HasOpenLivingRival() {
  for (uint8_t house = 0; house < HouseCount; ++house)
    if (house != Game.playerHouse && IsOpen(house) && Houses[house].headGeneral != NoGeneral) return true;
  return false;
}

// The cheapest partner's rank for the envoy fees: taken over every other house not negotiated with,
// living or not, as the commands' own price lists do.
uint8_t LowestOpenRivalRank() {
  std::vector<uint8_t> open;
  for (uint8_t house = 0; house < HouseCount; ++house)
    if (house != Game.playerHouse && IsOpen(house)) open.push_back(house);
  return LowestRank(open);
}

uint16_t Fees(const RankFees& fees, uint8_t own, uint8_t other) { return RankFee(fees, own) + RankFee(fees, other); }

bool HasMaster() { return Player().overlord != Game.playerHouse; }

uint8_t CheckRequestReinforcement() {
  const HouseRecord& h = Player();
  if (OpenVassals().empty()) return NoVassalToAsk;
  if (h.rank <= 1) return RankTooLow;
  if (h.cp == 0) return NoCp;
  // The lent corps takes a corps-list entry and a free record of the player's band.
  if (CountHouseCorps(Game.playerHouse) >= CorpsListSlots || FindFreeCorpsSlot(Game.playerHouse) == NoSlot)
    return CorpsAtMost;
  // The reinforcements join the head's castle, so it needs a free garrison entry.
  const uint16_t headCorps = h.headGeneral < GeneralCount ? Generals[h.headGeneral].corps : NoCorps;
  const uint16_t headCastle = headCorps < CorpsCount ? Corps[headCorps].castle : NoCastle;
  if (headCastle >= CastleCount || Castles[headCastle].garrison[2] != NoCorps) return HeadCastleFull;
  return AnyGarrisonCorps(IsIdleNonHead) ? Available : NoCorpsToAct;
}

uint8_t CheckSendEnvoy() {
  const HouseRecord& h = Player();
  if (!HasOpenLivingRival()) return NoHouseToNegotiate;
  if (h.cp == 0) return NoCp;
  if (h.money < Fees(EnvoyFee, h.rank, LowestOpenRivalRank())) return NoMoney;
  return AnyGarrisonCorps(IsIdleNonHead) ? Available : NoCorpsToAct;
}

uint8_t CheckSubordinateHouse() {
  const HouseRecord& h = Player();
  if (HasMaster()) return VassalCannot;
  if (!HasOpenLivingRival()) return NoHouseToNegotiate;
  if (h.rank <= 1) return RankTooLow;
  if (h.cp == 0) return NoCp;
  if (h.money < Fees(SubordinationFee, h.rank, LowestOpenRivalRank())) return NoMoney;
  return AnyGarrisonCorps(IsIdleNonHead) ? Available : NoCorpsToAct;
}

uint8_t CheckVassalizeHouse() {
  const HouseRecord& h = Player();
  if (HasMaster()) return VassalCannot;
  if (h.cp == 0) return NoCp;
  if (h.rank <= 2) return RankTooLow;
  if (h.totalKoku <= 999) return KokuTooLow;
  const std::vector<uint8_t> vassals = OpenVassals();
  if (vassals.empty()) return NoVassalToAsk;
  if (h.money < Fees(VassalageFee, h.rank, LowestRank(vassals))) return NoMoney;
  return AnyGarrisonCorps(IsIdleNonHead) ? Available : NoCorpsToAct;
}

uint8_t CheckBreakAlliance() {
  const HouseRecord& h = Player();
  const std::vector<uint8_t> related = RelatedHouses(AnyKind);
  const bool partner = std::any_of(related.begin(), related.end(), IsOpen) || (HasMaster() && IsOpen(h.overlord));
  if (!partner) return NoHouseToNegotiate;
  if (h.cp <= 1) return NoCp;
  if (h.money < RankFee(BreakFee, h.rank)) return NoMoney;
  return AnyGarrisonCorps(IsIdleNonHead) ? Available : NoCorpsToAct;
}

uint8_t CheckPoachGeneral() {
  const HouseRecord& h = Player();
  if (h.cp <= 2) return NoCp;
  if (h.rank <= 1) return RankTooLow;
  // A garrisoned castle of another house (or of the independents) in the province or next to it.
  const ProvinceRecord* q = FocusedProvince();
  if (!q) return NoGeneralToPoach;
  bool target = false;
  for (uint16_t c = q->firstCastle; c <= q->lastCastle && c < CastleCount && !target; ++c) {
    std::vector<uint16_t> near = LinkedCastles(c);
    near.push_back(c);
    target = std::any_of(near.begin(), near.end(), [](uint16_t castle) {
      return Castles[castle].ownerHouse != Game.playerHouse && HasGarrison(castle);
    });
  }
  if (!target) return NoGeneralToPoach;
  // The player's band of corps records can be full before his corps list is.
  if (CountHouseCorps(Game.playerHouse) == CorpsListSlots || FindFreeCorpsSlot(Game.playerHouse) == NoSlot)
    return CorpsAtMost;
  // The lured general forms a corps of his own beside the one that lured him.
  const bool able =
      AnyGarrisonCorps([](const Stationed& s) { return IsIdleNonHead(s) && Castles[s.castle].garrison[2] == NoCorps; });
  return able ? Available : NoCorpsToAct;
}

uint8_t CheckSubvertProvince() {
  const HouseRecord& h = Player();
  if (h.cp <= 1) return NoCp;
  if (h.money < (h.rank + 1u) * (h.rank + 1u) * 10) return NoMoney;
  if (h.rank <= 1) return RankTooLow;
  if (!FocusedProvince() || ProvinceControl(Game.curProvince, Game.playerHouse) < 80) return NotControlled;
  return AnyGarrisonCorps(IsIdleNonHead) ? Available : NoCorpsToAct;
}

// A house without a title ranks below every title here, so the court can still give it one.
uint8_t CheckCourtEnvoy() {
  const HouseRecord& h = Player();
  const bool titled = h.courtTitle != NoCourtTitle;
  if (h.cp == 0) return NoCp;
  if (h.rank <= 1) return RankTooLow;
  if (h.prestige == MaxPrestige && titled && h.courtTitle >= HighestTier) return PrestigeAtMost;
  if (h.money < uint32_t{h.prestige} * h.prestige * 10) return NoMoney;
  if (h.totalKoku < (h.prestige + 1u) * (h.prestige + 1u) * 10) return KokuTooLow;
  if (h.prestige == MaxPrestige && (!titled || h.courtTitle < RightMinister) &&
      Provinces[Yamashiro].ownerHouse != Game.playerHouse)
    return NeedYamashiro;
  return AnyGarrisonCorps(IsIdleNonHead) ? Available : NoCorpsToAct;
}

// ---- operations

uint8_t CheckAttackOrder() { return AnyGarrisonCorps(IsIdle) ? Available : NoCorpsForOperation; }

uint8_t CheckTotalMobilisation() {
  const HouseRecord& h = Player();
  const int cost = MobilisationCost(h.mobilisation);
  CommandLabels[Id(CommandId::TotalMobilisation)][LabelCpDigit] = cost == 0 ? '-' : static_cast<char>('0' + cost);
  if (Game.season > 1) return NotSpringOrSummer;
  if (h.cp < cost) return NoCp;
  if (h.mobilised) return AlreadyDone;
  if (h.mobilisation == 100) return MobilisationFull;
  return Available;
}

// The intrigues: an idle corps of the province next to a castle of another house not yet struck
// this phase (and, to confuse its army, holding one).
uint8_t CheckIntrigue(bool needsGarrison) {
  const HouseRecord& h = Player();
  if (h.cp <= 2) return NoCp;
  if (h.money < h.rank * 20u + 20) return NoMoney;
  const std::vector<Stationed> stationed = GarrisonCorps();
  if (stationed.empty()) return NoCorpsToSabotage;
  for (const Stationed& s : stationed) {
    if (!IsIdle(s)) continue;
    for (uint16_t linked : LinkedCastles(s.castle)) {
      const CastleRecord& target = Castles[linked];
      if (target.actionFlag == 0 && target.relation == 1 && (!needsGarrison || HasGarrison(linked))) return Available;
    }
  }
  return NoCastleToSabotage;
}

uint8_t CheckDestroyCastle() { return CheckIntrigue(false); }
// Refused for the reason 城の破壊 was, checked just before.
uint8_t CheckReduceProvisions() { return Game.reasonCodes[Id(CommandId::DestroyCastle)]; }
uint8_t CheckConfuseEnemy() { return CheckIntrigue(true); }

struct CommandCheckRow {
  uint8_t id;
  AvailabilityCheck check;
};

constexpr CommandCheckRow CheckRows[] = {
#define COMMAND_CHECK_ROW(name, id, label, starter, check, ...) {id, check},
    COMMAND_CATALOGUE(COMMAND_CHECK_ROW)
#undef COMMAND_CHECK_ROW
};

// The checks of the commands from first to last, in id order.
void RunChecks(CommandId first, CommandId last) {
  if (Game.playerHouse >= HouseCount || Game.curProvince >= ProvinceCount) return;
  for (const CommandCheckRow& row : CheckRows)
    if (row.check && row.id >= Id(first) && row.id <= Id(last)) Game.reasonCodes[row.id] = row.check();
}

}  // namespace

AvailabilityCheck CommandAvailabilityCheck(uint8_t commandId) {
  for (const CommandCheckRow& row : CheckRows)
    if (row.id == commandId) return row.check;
  return nullptr;
}

void CheckMilitaryCommands() { RunChecks(CommandId::Recruit, CommandId::AddProvisions); }
void CheckPoliticsCommands() { RunChecks(CommandId::Irrigation, CommandId::CourtEnvoy); }
void CheckOperationsCommands() { RunChecks(CommandId::AttackOrder, CommandId::ConfuseEnemy); }
