// The field battle's rows: the set-up, the rounds of half-rounds, the end of the battle and its
// aftermath. In view mode 0 all of it runs in one call.
#include "core/gx_command.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "war/battle/battle_results.h"
#include "war/battle/battle_steps.h"
#include "war/battle/human_side.h"
#include "war/field/field_battle.h"
#include "war/field/field_check.h"
#include "war/field/field_notices.h"
#include "war/field/field_orders.h"
#include "war/field/field_player.h"
#include "war/siege/siege_groups.h"

namespace {

constexpr uint16_t RoundLimit = 20;
constexpr uint16_t FirstRollBelow = 50;

bool Decided() { return BattleWork.result != ResultFieldBattle; }

uint8_t FirstSide() { return BattleWork.firstRoll < FirstRollBelow ? AttackerSide() : DefenderSide(); }

void HalfRound(uint8_t half, uint8_t side) {
  BattleWork.halfRound = half;
  SideActs(side);
  CheckFieldAfterHalfRound();
}

void BeginRound() {
  BattleWork.firstRoll = static_cast<int16_t>(Random(99));
  TellRound();
  HalfRound(0, FirstSide());
}

// After rounds 0 to 18 the weather may change.
void BetweenRounds() {
  if (BattleWork.round + 1 >= RoundLimit) return;
  const uint8_t effect = BattleWork.weatherEffect;
  ChangeWeather();
  if (BattleWork.weatherEffect != effect) TellWeatherChange();
}

// An undecided battle ends in the attackers' withdrawal; the defenders who fell back or were routed
// are marked in the record; the fallen are recorded.
void EndFieldBattle() {
  if (BattleWork.round >= RoundLimit && !Decided()) BattleWork.result = ResultAttackersWithdraw;
  TellFieldEnd();
  const int16_t r = BattleWork.result;
  if (r == ResultDefendersWithdraw || r == ResultDefendersRouted) BattleWork.history.outcome = 1;
  RecordFallenGenerals();
  if (FieldTrace && r >= 0 && r < static_cast<int16_t>(FieldTrace->results.size())) ++FieldTrace->results[r];
}

void Aftermath() {
  RejoinSplitUnit();
  Pursuit();
  GainFieldExperience();
  RemoveFallen();
}

void JumpToEndIfDecided(GxCommand& battle) {
  if (Decided()) battle.JumpTo(BattleStep::FieldEnd);
}

// The rows while the player watches, by the whole code.
const StepHandlerOf<GxCommand> FieldRows[] = {
    {BattleStep::FieldBattle,
     [](GxCommand& battle) {
       if (Decided())
         battle.JumpTo(BattleStep::Siege);
       else
         FieldSetUp();
     }},
    {BattleStep::FieldRounds, [](GxCommand&) { BattleWork.round = 0; }},
    {BattleStep::FieldRound, [](GxCommand&) { BeginRound(); }},
    {BattleStep::FieldFirstCheck, JumpToEndIfDecided},
    {BattleStep::FieldSecondHalf, [](GxCommand&) { HalfRound(1, EnemyOf(FirstSide())); }},
    {BattleStep::FieldSecondCheck, JumpToEndIfDecided},
    {BattleStep::FieldNextRound,
     [](GxCommand& battle) {
       BetweenRounds();
       if (++BattleWork.round < RoundLimit) battle.JumpTo(BattleStep::FieldRound);
     }},
    {BattleStep::FieldEnd, [](GxCommand&) { EndFieldBattle(); }},
    {BattleStep::FieldAftermath,
     [](GxCommand& battle) {
       Aftermath();
       battle.JumpTo(BattleStep::Siege);
     }},
};

}  // namespace

void SideActs(uint8_t side) {
  if (IsHumanSide(side))
    PlayerSideActs(side);
  else
    ComputerSideActs(side);
}

void RunFieldRoundsUnseen() {
  for (BattleWork.round = 0; BattleWork.round < RoundLimit; ++BattleWork.round) {
    BeginRound();
    if (Decided()) return;
    HalfRound(1, EnemyOf(FirstSide()));
    if (Decided()) return;
    BetweenRounds();
  }
  BattleWork.result = ResultAttackersWithdraw;
}

const StepHandlersOf<GxCommand> FieldStepHandlers = HandlersOf(FieldRows);

void FieldBattleStep(GxCommand& battle) {
  if (BattleWork.viewMode != ViewNoHumanSide) return FieldStepHandlers.Run(battle.MaskedCode(WholeCodeMask), battle);
  if (!Decided()) {
    FieldSetUp();
    RunFieldRoundsUnseen();
    EndFieldBattle();
    Aftermath();
  }
  battle.JumpTo(BattleStep::Siege);
}
