#include "war/siege_player.h"

#include "core/gx_command.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "war/battle_step_dialogs.h"
#include "war/battle_window.h"

namespace {

constexpr uint32_t NotPaused = 2;  // GxCommand::IsState: the walk is not paused

// Runs the dialog with the battle's steps held, resuming only what it held: a dialog opened while
// the player's orders keep the steps paused leaves them paused.
int RunHeld(TDialog& dialog) {
  BattleClient* battle = BattleClient::Active();
  const bool held = battle && battle->Command().IsState(NotPaused);
  if (held) battle->Command().Pause();
  const int answer = dialog.Execute();
  if (held) battle->Command().Resume();
  return answer;
}

}  // namespace

void PlayerHoldOrRetreat(int room) {
  RetreatWin dialog(BattleClient::Active());
  dialog.SetMaxRetreat(static_cast<int16_t>(room));
  RunHeld(dialog);
}

uint8_t PlayerSiegeMethod() {
  KojoComWin dialog(BattleClient::Active());
  RunHeld(dialog);
  return UiChoice >= SiegeAssault && UiChoice <= SiegeGiveUp ? static_cast<uint8_t>(UiChoice) : SiegeNoMethod;
}
