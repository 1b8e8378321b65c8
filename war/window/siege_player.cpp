// The player's choices in his siege asked in the battle's dialogs, over the battle window when one
// is open.

#include "core/sequencer_pause.h"
#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "ui/confirm.h"
#include "war/window/battle_step_dialogs.h"
#include "war/siege/siege_player.h"
#include "war/window/battle_window.h"

namespace {

// Runs the dialog with the battle's steps held if they ran.
int RunHeld(TDialog& dialog) {
  // Without an active battle window the dialog just runs. Otherwise the pause object holds the
  // battle's command while Execute runs and is released when the function returns.
  BattleClient* battle = BattleClient::Active();
  if (!battle) return dialog.Execute();
  SequencerPause pause(battle->Command());
  return dialog.Execute();
}

bool Ask(const char* message, const char* yes, const char* no) {
  Confirm confirm(BattleClient::Active());
  confirm.SetTexts("開城交渉", message, yes, no);
  // Only IDOK counts as yes; any other close is a no.
  return RunHeld(confirm) == IDOK;
}

class SiegeDialogs : public SiegePlayer {
 public:
  void AskHoldOrRetreat(int room) override {
    RetreatWin dialog(BattleClient::Active());
    dialog.SetMaxRetreat(static_cast<int16_t>(room));
    RunHeld(dialog);
  }

  uint8_t AskSiegeMethod() override {
    KojoComWin dialog(BattleClient::Active());
    RunHeld(dialog);
    // Any UiChoice outside SiegeAssault to SiegeGiveUp becomes SiegeNoMethod.
    return UiChoice >= SiegeAssault && UiChoice <= SiegeGiveUp ? static_cast<uint8_t>(UiChoice) : SiegeNoMethod;
  }

  bool AcceptsTalks() override { return Ask("敵は開城交渉をしてきました", "応じる", "拒否する"); }

  bool OffersTalks() override { return Ask("開城交渉をしますか", "する", "しない"); }

  bool TakesSurrender(uint16_t leader) override {
    Phase8aWindow dialog(BattleClient::Active());
    char text[FormatSjisCap];
    FormatSjis(text, "%12s軍団は降伏しました", NameText(Generals[leader].name).text);
    dialog.SetMessage(text);
    // The surrender counts as taken only when the dialog closes with IDOK.
    return RunHeld(dialog) == IDOK;
  }
};

}  // namespace

SiegePlayer& SiegeDialogsPlayer() {
  // One instance, built on the first call and shared by every caller.
  static SiegeDialogs dialogs;
  return dialogs;
}
