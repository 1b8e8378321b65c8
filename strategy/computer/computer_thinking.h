#pragma once
// The computer houses' thinking, one turn of GameState.actingHouse in each phase. The steps read and
// write the world tables only; those that ask the player or give him news take the game object for
// its question boxes and news queue.

#include <cstdint>

class HouseCorpsList;
class TGxMDIClient;

namespace computer {

// ---- computer_military*.cpp: the military turn
// Plans the season, recruits, buys guns, regroups, builds and provisions, raises mobilisation and
// stipends and retires old generals for the acting house, in that order.
void ThinkMilitary();
// The season's plans: every planning field cleared and cp x 5 / 4, aggressiveness 61-80, the
// stance (0 grow by force, 1 hold, 2 much room), a planned 総動員, the stage budget for the
// politics turn, the rivals' bands and the peace list, the castles to attack, the move budget.
void ResetMilitaryPlans();
void RollAggressiveness();
void ChooseMilitaryStance();
void PlanTotalMobilisation();
void ReserveStageBudget();
void RateRivalHouses();
void MarkAttackTargets();
void ReserveMoveBudget();
// Raises recruits in the provinces where the house's corps stand and hands them to those corps.
void RecruitForComputer();
// Sets money aside for the operations of the house's fullest corps.
void ReserveCorpsMoney();
// Gun purchases in the best market where the house's corps stand: two rounds from cp, then half
// of the CP left goes to the military envelope and the rest to the politics one, and a third
// round is paid from the military envelope.
void BuyGunsFirstRound();
void BuyGunsSecondRound();
void SplitCommandPoints();
void BuyGunsFromEnvelope();
// One purchase of the province's guns, handed to the house's corps there; paid in full.
void BuyGunsInProvince(uint8_t province);
// Rebuilds the house's corps castle by castle around the best leaders.
void RegroupCastleCorps();
void RegroupOneCastle(uint16_t castle);
// Works and provisions on the castles that need them most, from the military envelope.
void ImproveCastles();
void RaiseMobilisation();
void RaiseStipendsForComputer();
void RetireOldGenerals();
void ClearCorpsActedMilitary();
// Soldiers over every corps of the house's corps list, each corps counted as CountCorpsSoldiers.
uint32_t SumHouseCorpsSoldiers(uint8_t house);
// His corps' soldiers when he leads it, else his own; 0 for NoGeneral.
uint32_t LedSoldiers(uint16_t general);
// military + intellect + politics; 0 for NoGeneral.
uint16_t GeneralAbilitySum(uint16_t general);

// ---- computer_politics*.cpp: the politics turn
void ThinkPolitics(TGxMDIClient& game);
// computer_targets.cpp: the castles to attack, the goal provinces and the measures they use.
// CastleRecord.aiMark := 1 on the castles the house may attack this season.
void MarkPoliticsTargets();
// Every corps of the house keeps only its newly-submitted-vassal flag.
void KeepVassalCorpsFlags();
// HouseRecord.aiTargets from the provinces next to the house's castles that hold a target; with
// nothing to aim at, the house sours toward its smallest neighbour.
void ChooseGoalProvinces();
// The share 0-100 of a province's castle weight held by the house or, while under half, bound to it.
uint8_t ProvinceFriendlyShare(uint8_t province);
// False for the temple followers' provinces in the years 1550 to 1585.
bool IsOrdinaryProvince(uint8_t province);
// The house's castle levels in the province as a share of their highest levels; 0 with none.
uint8_t CastleBuildPercent(uint8_t province, uint8_t house);
uint8_t OwnCastleBuildPercent(uint8_t province);
// The lowest provisions among the house's castles in the province, 0xFFFF with none.
uint16_t MinOwnProvisionsInProvince(uint8_t province);
// computer_attack_groups.cpp: which corps are ready, and the groups sent against target castles.
// CorpsFlag::ReadyToMarch on the corps strong enough to march.
void MarkReadyCorps();
// What a corps is worth in a fight, its fatigue raised by extraFatigue (at most 100 in all).
uint32_t CorpsCombatValue(uint16_t corps, int extraFatigue = 0);
// What an empty castle's works are worth to a besieger.
uint32_t CastleWorksValue(uint16_t castle);
// Gathers up to three corps in a castle of the house next to the target and marches them when
// the mode's odds hold (0 cautious, 1 bold, 2 always); 1 when a group marched.
int SendAttackGroup(uint16_t target, int mode);
// The same from the acting house's corps list as the caller took it: marching groups leave it as
// it is, so the rounds of a turn take it once.
int SendAttackGroup(uint16_t target, int mode, const HouseCorpsList& corps);
// Clears then sets CorpsFlag::Assembling on the corps kept back from the envoys.
void SendComputerEnvoys();
// computer_moves.cpp: the corps moves of the turn, each 1 CP and the move fee.
void MoveCorpsToGunProvince();
void MoveCorpsToFront();
void MoveStrongCorps();
void MoveCorpsToRichProvinces();
void MoveCorpsIntoTarget();
// The highest CorpsStrength among the house's corps in its castles of the province other than the
// given one; 0 when none.
uint8_t BestOtherCorpsInProvince(uint8_t province, uint16_t corps);

// ---- computer_operations*.cpp: the operations turn
// For the acting house: its koku, the castles it may attack, a general mobilisation, the money of
// its operations envelope back, its attack orders, its sabotage, and its acted bits cleared.
void ThinkOperations(TGxMDIClient& game);
// CastleRecord.aiMark := 1 on the castles the house may attack, as in its politics turn.
void MarkOperationTargets();
// Gives the operations envelope's CP back and, in stance 0 with a planned mobilisation and some
// corps with a target, mobilises when the CP suffice.
void ThinkGeneralMobilisation();
// Each castle holding a corps with a target sends its garrison against the strongest castle next
// door in a goal province when it outweighs it by the house's caution and can pay; then each
// target keeps the house's three best corps, the others' share of the cost paid back.
void ThinkAttackPlan();
// At 上級: the target castles are sabotaged, the most wanted first, while CP and money last.
void ThinkSabotage(TGxMDIClient& game);
void ClearCorpsActedBits();

// ---- computer_diplomacy*.cpp: the envoys, works and intrigue of the politics turn
// The steps of the politics turn that deal with other houses and with the house's own lands, for
// GameState.actingHouse. A question for the player goes through ConfirmOnClient; news for him is
// posted as display events that play after the turn.
// computer_diplomacy.cpp: a corps from a vassal, the envoys SendComputerEnvoys left free, sent
// best first down the peace list, and the alliances and vassals made, taken and broken.
void AskVassalForReinforcement(TGxMDIClient& game);
void SendEnvoysToPeaceList(TGxMDIClient& game);
void OfferAlliance(TGxMDIClient& game);
void DemandSubordination(TGxMDIClient& game);
void TakeVassal(TGxMDIClient& game);
void BreakAlliances(TGxMDIClient& game);
// computer_diplomacy_works.cpp: 治水開墾 and 楽市楽座 from the politics envelope.
void IrrigateForComputer();
void BuildMarketsForComputer();
// computer_diplomacy_intrigue.cpp: generals lured from the castles around, provinces stirred up.
void PoachGeneralsForComputer(TGxMDIClient& game);
// military + intellect + politics / 2; 0 for NoGeneral.
uint16_t PoachScore(uint16_t general);
// The general the corps would lure, NoGeneral when none.
uint16_t PickPoachTarget(uint16_t corps);
void TryPoachGeneral(TGxMDIClient& game, uint16_t corps, uint16_t general);
void SubvertNeighbourProvince(TGxMDIClient& game);
// computer_diplomacy_news.cpp: what the player is shown of these steps.
// Every province where the house has control drawn marked.
void PostHouseProvinces(TGxMDIClient& game, uint8_t house);
// The relation news: the other house's provinces marked, the message with the acting house's
// name (GameState.nameBuf) and the other's (nameBuf2), the map back to the acting house.
void PostRelationNews(TGxMDIClient& game, uint8_t other, const char* format);
// News of an attempt on the player: the province shown, the message and a wait, then the turn's
// own line again.
void PostNewsForPlayer(TGxMDIClient& game, uint8_t province, const char* text);

}  // namespace computer
