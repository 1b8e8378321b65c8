// The siege's row drivers, its rounds and the fall test.
#include "war/siege/siege.h"

#include <algorithm>

#include "core/gx_command.h"
#include "model/corps_rules.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "war/battle/battle_notices.h"
#include "war/battle/battle_results.h"
#include "war/battle/battle_steps.h"
#include "war/battle/human_side.h"
#include "war/siege/siege_groups.h"
#include "war/siege/siege_texts.h"

namespace {

// Where the verdict of the rounds stands in the caption panel.
constexpr int HeldVerdictLeft = 240, FellVerdictLeft = 272;

// Results 1, 3 and 5 lead to a siege; it starts at result 1.
bool BeginSiege() {
  const int16_t r = BattleWork.result;
  if (r != ResultSiege && r != ResultDefendersWithdraw && r != ResultDefendersRouted) return false;
  // All three accepted results become ResultSiege, so the round loops, which test for ResultSiege,
  // start running.
  BattleWork.result = ResultSiege;
  // Spirit has to be set first: ChooseHoldOrRetreat lets a group hold or retreat only when its
  // leader's spirit is above 0.
  SetSiegeSpirit();
  ShowSiegeView();
  ChooseHoldOrRetreat();
  return true;
}

void ChooseRoundMethod() {
  // The round count drops after each round, so a count of 1 means the round about to run is the
  // last.
  if (BattleWork.round == 1) SiegeNotice(ToneSide0, "最終ラウンドです");
  ChooseSiegeMethod();
}

// One round: the method, then the fall test.
void RunSiegeRound() {
  RunSiegeMethod();
  CheckCastleFall();
  // Decremented only while above 0, so the unsigned count cannot wrap. Both round loops stop when
  // it reaches 0 or when CheckCastleFall moves the result away from ResultSiege.
  if (BattleWork.round > 0) --BattleWork.round;
  RefreshSiegeView();
}

void EndSiege() {
  GainSiegeExperience();
  SurrenderTalks();
  RelinkFallenGenerals();
}

// The rounds ran out with the castle standing: it held.
void CloseRounds() {
  // Any result other than ResultDefendersRouted gets the held verdict, including the withdrawal
  // just set.
  if (BattleWork.result == ResultSiege) BattleWork.result = ResultAttackersWithdraw;
  if (BattleWork.result == ResultDefendersRouted)
    SiegeVerdict(FellVerdictLeft, "落城しました");
  else
    SiegeVerdict(HeldVerdictLeft, "城は落ちませんでした");
}

// The record of a fallen castle, kept in view modes 1 and 2.
void RecordFall() {
  if (BattleWork.result != ResultDefendersRouted) return;
  BattleWork.history.castleFell = 1;
  // The history tag is written only for a castle whose maximum level is above 24.
  if (BattleCastle().levelMax > 24) std::copy(std::begin(HistoryTag), std::end(HistoryTag), BattleWork.history.tag);
  RecordFallenGenerals();
}

// The rows while the player watches, by the whole code.
const StepHandlerOf<GxCommand> SiegeRows[] = {
    {BattleStep::Siege,
     [](GxCommand& battle) {
       // A battle that did not end in one of the siege results skips every siege row.
       if (!BeginSiege()) battle.JumpTo(BattleStep::WriteBack);
     }},
    {BattleStep::SiegeRounds, [](GxCommand&) { BeginSiegeRounds(); }},
    {BattleStep::SiegeMethod,
     [](GxCommand& battle) {
       ChooseRoundMethod();
       // When a human attacker assaults, the walk goes to the assault-order row. Otherwise it
       // moves on to the next row.
       if (BattleWork.siegeMethod == SiegeAssault && IsHumanSide(AttackerSide()))
         battle.JumpTo(BattleStep::AssaultOrder);
     }},
    {BattleStep::SiegeRun,
     [](GxCommand& battle) {
       RunSiegeRound();
       // While the castle stands and rounds remain, the walk loops back to choose the next method.
       // Otherwise it goes on to the closing rows.
       if (BattleWork.result == ResultSiege && BattleWork.round > 0) battle.JumpTo(BattleStep::SiegeMethod);
     }},
    {BattleStep::SiegeRoundsEnd,
     [](GxCommand&) {
       CloseRounds();
       RecordFall();
     }},
    {BattleStep::SiegeEnd, [](GxCommand&) { EndSiege(); }},
};

}  // namespace

const StepHandlersOf<GxCommand> SiegeStepHandlers = HandlersOf(SiegeRows);

void SiegeStep(GxCommand& battle) {
  // In watched view modes, each tick runs only the row picked by the masked step code.
  if (BattleWork.viewMode != ViewNoHumanSide) return SiegeStepHandlers.Run(battle.MaskedCode(WholeCodeMask), battle);
  if (BeginSiege()) {
    RunSiegeUnseen();
    EndSiege();
  }
  // The unseen path always ends at the write-back, whether or not a siege took place.
  battle.JumpTo(BattleStep::WriteBack);
}

void RunSiegeUnseen() {
  BeginSiegeRounds();
  while (BattleWork.result == ResultSiege && BattleWork.round > 0) {
    ChooseRoundMethod();
    RunSiegeRound();
  }
  CloseRounds();
}

void BeginSiegeRounds() {
  const uint8_t side = AttackerSide();
  const uint8_t house = SideHouse(side);
  int64_t bestIntellect = 0;
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasLeader(side, g)) bestIntellect = std::max<int64_t>(bestIntellect, CorpsIntellectRating(GroupCorps(side, g)));
  const int64_t mobilisation = IsHouse(house) ? Houses[house].mobilisation : 0;
  // Example: mobilisation 60, best intellect 3, and a draw of 50 give 60/25 + 1 + (50+60)/40 = 2 +
  // 1 + 2 = 5 rounds. Independents have no mobilisation, so their rounds come only from the draw
  // and the intellect.
  const int64_t rounds = mobilisation / 25 + 1 + (Random(100) + 20 * bestIntellect) / 40;
  BattleWork.round = ClampTo<uint16_t>(rounds, 1, UINT16_MAX);
  WearRelations();
}

void WearRelations() {
  const uint8_t a = SideHouse(0);
  const uint8_t b = SideHouse(1);
  if (!IsHouse(a) || !IsHouse(b)) return;
  const int n = CountSideUnits(0) + CountSideUnits(1);
  const int attitude = Houses[a].attitude[b];
  // Example: attitude 30 with 12 units present wears to 18. Any attitude at or below the unit
  // count becomes 1, so it never reaches 0. Side 1's attitude is overwritten with side 0's worn
  // value.
  const uint8_t worn = attitude > n ? static_cast<uint8_t>(attitude - n) : 1;
  Houses[a].attitude[b] = worn;
  Houses[b].attitude[a] = worn;
}

void CheckCastleFall() {
  CastleRecord& castle = BattleCastle();
  if (castle.level == 0) {
    BattleWork.result = ResultDefendersRouted;
    SiegeNotice(ToneOf(DefenderSide()), "城レベルが０になりました");
  }
  // The level and provisions checks are independent, so a castle failing both gets both notices.
  if (castle.provisions == 0) {
    BattleWork.result = ResultDefendersRouted;
    SiegeNotice(ToneOf(DefenderSide()), "兵糧が尽きました");
  }

  const uint8_t attackers = AttackerSide();
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasLeader(attackers, g) && GroupSoldiers(attackers, g) == 0) GroupLeader(attackers, g).spirit = 0;

  // Only a castle taken by assault goes on: each defending unit with a general keeps 1 soldier and
  // at most 1 gun, and the castle's maximum level drops, though never below 1.
  if (BattleWork.result != ResultDefendersRouted || BattleWork.siegeMethod != SiegeAssault) return;
  for (BattleUnit& u : BattleWork.units[DefenderSide()]) {
    if (!HasGeneral(u)) continue;
    u.soldiers = 1;
    u.guns = std::min<uint16_t>(u.guns, 1);
  }
  castle.levelMax = ClampTo<uint8_t>(int64_t{castle.levelMax} - (Random(3) + 1), 1, UINT8_MAX);
}
