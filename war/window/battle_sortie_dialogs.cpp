// The player's answers at the opening of his battle: whether his defenders come out (dialog 9),
// and the notice that his attack without troops falls back (dialog 10). The battle's steps hold
// while either is open.

#include "core/sequencer_pause.h"
#include "model/battle_work.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "war/window/battle_step_dialogs.h"
#include "war/window/battle_window.h"

namespace {

// "武将 n人、兵士 n人、鉄炮 n丁" for the side, soldiers and guns counted in ones.
void ForceLine(const BattleSide& side, char* text) {
  FormatSjis(text, "武将%2u人、兵士%5u人、鉄炮%5u丁", unsigned{side.unitCount}, side.soldiers * 10u, side.guns * 10u);
}

}  // namespace

int16_t BattleClient::AskPlayerSortie() {
  const BattleSide& attackers = BattleWork.sides[BattleWork.attackerSide];
  const BattleSide& defenders = BattleWork.sides[BattleWork.defenderSide];
  const bool troops = defenders.soldiers > 1;
  Phase840Window dialog(this);
  char text[FormatSjisCap];
  FormatSjis(text, "%6s城が%8sに攻め込まれました", NameText(Castles[BattleWork.castle].name).text, attackers.name);
  dialog.SetLine(0, text);
  FormatSjis(text, "%8sの戦力", attackers.name);
  dialog.SetLine(1, text);
  ForceLine(attackers, text);
  dialog.SetLine(2, text);
  ForceLine(defenders, text);
  dialog.SetLine(3, text);
  dialog.SetAskMode(troops ? 1 : 0);
  SequencerPause pause(Command());
  const bool sortie = dialog.Execute() == IDOK;
  return sortie && troops ? ResultFieldBattle : ResultSiege;
}

void BattleClient::TellPlayerWithdraw() {
  Phase850Window dialog(this);
  SequencerPause pause(Command());
  dialog.Execute();
}
