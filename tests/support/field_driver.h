#pragma once
// Plays the player's side of a field battle through the battle window, as a player would: はい
// to the sortie question (確認 when it only tells), 確認 to the withdrawal notice, 横陣, the units
// placed left to right by clicks, and each half-round one 攻撃 with a target click (the whole
// line's 前進 when no enemy is in reach), then 命令終了 by a right click.

#include "platform/event_loop.h"
#include "platform/window.h"

class FieldDriver : public TWindow {
 public:
  FieldDriver();
  // Answers the run when it is one of the field's windows; false leaves it to the caller.
  bool Answer(ModalRun& run);
  void EvTimer(unsigned timerId) override;

  int formations = 0;  // formation palettes answered
  int halfRounds = 0;  // half-rounds of orders given
  int attacks = 0;     // 攻撃 given with a target click
  int forwards = 0;

 private:
  bool busy_ = false;
  int wanted_ = -1;  // the command the next unit window gets
};
