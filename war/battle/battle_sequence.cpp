// The battle's steps, one row of the battle table per tick of the battle window; with no human side
// the whole battle runs in the first tick.

#include "app/gx_mdi_client.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/model_rules.h"
#include "war/battle/battle_results.h"
#include "war/battle/battle_setup.h"
#include "war/field/field_battle.h"
#include "war/siege/siege.h"
#include "war/window/battle_window.h"

namespace {

constexpr uint32_t SetUp = 0x00000000;
constexpr uint32_t Armies = 0x02000000;
constexpr uint32_t Sortie = 0x04000000;
constexpr uint32_t Withdrawal = 0x05000000;
constexpr uint32_t FieldBattle = 0x06000000;
constexpr uint32_t Siege = 0x08000000;
constexpr uint32_t WriteBack = 0x09000000;
constexpr uint32_t Outcome = 0x0A000000;
constexpr uint32_t End = 0x0F000000;
constexpr uint32_t PlayerOrders = 0x70000000;
constexpr uint32_t AfterPlayerOrders = 0x71000000;
constexpr uint32_t AssaultOrder = 0x80000000;  // both rows of the player's assault order

// The rows a battle without a human side runs in its first tick, each once.
constexpr uint32_t UnseenRows[] = {Armies, Sortie, Withdrawal, FieldBattle, Siege, WriteBack, Outcome, End};

// How the map shows the battle's province: lit while the battle runs, plain afterwards.
constexpr uint8_t BattleProvinceLit = 2;
constexpr uint8_t BattleProvinceDone = 4;

bool MapIsOpen() { return Ui.openFlags[OpenFlag::MapChild] != 0; }

}  // namespace

void BattleClient::Step() {
  try {
    const uint32_t phase = command.Next();
    RunRow(phase);
    if (phase != SetUp || BattleWork.viewMode != ViewNoHumanSide) return;
    for (uint32_t row : UnseenRows) RunRow(row);
  } catch (...) {
    // The failure goes to the main step's error path once the modal run has returned.
    failure = std::current_exception();
    command.Pause();
    TopWindow()->CloseWindow(IDCANCEL);
  }
}

void BattleClient::RunRow(uint32_t phase) {
  switch (phase) {
    case SetUp: SetUpRow(); break;
    case Armies:
      ShowBattleProvince();
      BuildArmies();
      break;
    case Sortie: SortieStep(); break;
    case Withdrawal: WithdrawStep(); break;
    case FieldBattle:
      FieldBattleStep(command);
      if (BattleWork.viewMode != ViewNoHumanSide && BattleWork.result == ResultFieldBattle) ShowFrame();
      break;
    case Siege:
      SiegeStep(command);
      // The siege's first row has begun it: the player watches it from here on.
      if (BattleWork.viewMode != ViewNoHumanSide && displayMode == 0 && BattleWork.result == ResultSiege)
        ShowSiegeScene();
      break;
    case WriteBack: WriteBackCasualties(); break;
    case Outcome:
      ApplyOutcome();
      if (BattleWork.viewMode != ViewNoHumanSide) ShrinkFrame();
      break;
    case End: EndRow(); break;
    case PlayerOrders: WaitForOrders(); break;
    case AfterPlayerOrders: EndPlayerOrders(); break;
    case AssaultOrder: AskAssaultOrder(); break;
    default: break;  // a paused sequencer, or a row of the player's orders
  }
}

void BattleClient::SetUpRow() {
  BattleWork.province = FindCastleProvince(static_cast<uint16_t>(BattleWork.castle));
  if (MapIsOpen()) Game().DrawProvince(static_cast<uint8_t>(BattleWork.province), BattleProvinceLit);
  SetUpSides();
  AnnounceInvasion();
}

void BattleClient::EndRow() {
  RestoreShownProvince();
  AppendHistory(Game());
  if (MapIsOpen()) Game().DrawProvince(static_cast<uint8_t>(BattleWork.province), BattleProvinceDone);
  TopWindow()->CloseWindow(IDOK);
}
