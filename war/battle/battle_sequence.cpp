// The battle's steps, one row of the battle table per tick of the battle's view; with no human side
// the whole battle runs in the first tick.

#include <exception>

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "war/battle/battle_results.h"
#include "war/battle/battle_setup.h"
#include "war/battle/battle_steps.h"
#include "war/battle/battle_view.h"
#include "war/field/field_battle.h"
#include "war/siege/siege.h"

namespace {

// The rows a battle without a human side runs in its first tick, each once.
constexpr uint32_t UnseenRows[] = {BattleStep::Armies,      BattleStep::Sortie, BattleStep::Withdrawal,
                                   BattleStep::FieldBattle, BattleStep::Siege,  BattleStep::WriteBack,
                                   BattleStep::Outcome,     BattleStep::End};

// How the map shows the battle's province: lit while the battle runs, plain afterwards.
constexpr uint8_t BattleProvinceLit = 2;
constexpr uint8_t BattleProvinceDone = 4;

bool MapIsOpen() { return Ui.openFlags[OpenFlag::MapChild] != 0; }

bool PlayerWatches() { return BattleWork.viewMode != ViewNoHumanSide; }

// One row per phase byte; the field battle's and the siege's rows pick their steps.
const StepHandlerOf<BattleView> BattleRows[] = {
    {BattleStep::SetUp, [](BattleView& battle) { battle.SetUpRow(); }},
    {BattleStep::Armies,
     [](BattleView& battle) {
       battle.ShowBattleProvince();
       BuildArmies();
     }},
    {BattleStep::Sortie, [](BattleView&) { SortieStep(); }},
    {BattleStep::Withdrawal, [](BattleView&) { WithdrawStep(); }},
    {BattleStep::FieldBattle,
     [](BattleView& battle) {
       FieldBattleStep(battle.Command());
       if (PlayerWatches() && BattleWork.result == ResultFieldBattle) battle.ShowFrame();
     }},
    {BattleStep::Siege,
     [](BattleView& battle) {
       SiegeStep(battle.Command());
       // The siege's first row has begun it: the player watches it from here on.
       if (PlayerWatches() && battle.DisplayMode() == 0 && BattleWork.result == ResultSiege) battle.ShowSiegeScene();
     }},
    {BattleStep::WriteBack, [](BattleView&) { WriteBackCasualties(); }},
    {BattleStep::Outcome,
     [](BattleView& battle) {
       battle.EndInvasionMessage();
       ApplyOutcome();
       if (PlayerWatches()) battle.ShrinkFrame();
     }},
    {BattleStep::End, [](BattleView& battle) { battle.EndRow(); }},
    {BattleStep::PlayerOrders, [](BattleView& battle) { battle.WaitForOrders(); }},
    {BattleStep::AfterPlayerOrders, [](BattleView& battle) { battle.EndPlayerOrders(); }},
    // Both rows of the player's assault order.
    {BattleStep::AssaultOrder, [](BattleView& battle) { battle.AskAssaultOrder(); }},
};

}  // namespace

const StepHandlersOf<BattleView> BattleStepHandlers = HandlersOf(BattleRows);

BattleView* BattleView::active = nullptr;

void BattleView::Step() {
  try {
    const uint32_t phase = command.Next();
    BattleStepHandlers.Run(phase, *this);
    if (phase != BattleStep::SetUp || PlayerWatches()) return;
    for (uint32_t row : UnseenRows) BattleStepHandlers.Run(row, *this);
  } catch (...) {
    // The failure goes to the main step's error path once the modal run has returned.
    failure = std::current_exception();
    command.Pause();
    CloseView(false);
  }
}

void BattleView::SetUpRow() {
  BattleWork.province = FindCastleProvince(static_cast<uint16_t>(BattleWork.castle));
  if (MapIsOpen()) Game().DrawProvince(static_cast<uint8_t>(BattleWork.province), BattleProvinceLit);
  SetUpSides();
  AnnounceInvasion();
}

void BattleView::EndRow() {
  RestoreShownProvince();
  AppendHistory(Game());
  if (MapIsOpen()) Game().DrawProvince(static_cast<uint8_t>(BattleWork.province), BattleProvinceDone);
  CloseView(true);
}

void BattleView::RethrowFailure() {
  if (failure) std::rethrow_exception(failure);
}
