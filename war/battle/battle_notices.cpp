/*
 * Forwards notices, pauses and sounds to the active battle window, but only while one is open and
 * BattleWork.viewMode is not ViewNoHumanSide. A notice's tone travels through BattleMessageTone
 * just for the ShowMessage call.
 */
#include "war/battle/battle_notices.h"

#include "model/battle_work.h"
#include "war/battle/battle_view.h"

uint8_t BattleMessageTone = ToneSide0;

namespace {

BattleView* WatchedBattle() {
  BattleView* battle = BattleView::Active();
  return battle && BattleWork.viewMode != ViewNoHumanSide ? battle : nullptr;
}

}  // namespace

void BattleNotice(const char* text, uint8_t tone) {
  BattleView* battle = WatchedBattle();
  if (!battle) return;
  BattleMessageTone = tone;
  battle->ShowMessage(text);
  // Put back so that texts shown without a tone default to side 0.
  BattleMessageTone = ToneSide0;
}

void BattlePause() {
  if (BattleView* battle = WatchedBattle()) battle->ShowWaitWindow();
}

bool BattleWatched() { return WatchedBattle() != nullptr; }

void BattleSound(int32_t effect) {
  if (BattleView* battle = WatchedBattle()) battle->PlaySoundEffect(effect);
}
