#pragma once
// The battle's script and the view it runs on. The script walks the battle's steps one row a tick
// and reaches the screen only through the view's members, which the battle window implements; with
// no side the player's (view mode 0) the whole battle runs in the first tick and each member shows
// nothing.

#include <cstdint>
#include <exception>

#include "war/battle/battle_step_table.h"

class TGxMDIClient;

class BattleView {
 public:
  // The view open now, null when none is: the battle's rules hand the player's choices to it.
  static BattleView* Active() { return active; }

  // One tick of the battle: the next row of the battle's steps, or in view mode 0 the whole battle.
  void Step();
  // The battle's first row (its province, sides and invasion message) and its last (the view
  // restored, the history written, the view closed).
  void SetUpRow();
  void EndRow();
  GxCommand& Command() { return command; }
  // After the modal run: a failure a step met is thrown again to the caller.
  void RethrowFailure();

  // ---- The province and the frame. Each does nothing in view mode 0.
  // The attack on the main message line, then a pause.
  virtual void AnnounceInvasion() = 0;
  // The battle is decided: the attack's line leaves the message line before the outcome is told.
  virtual void EndInvasionMessage() = 0;
  // The battle province's map for a pause, with the attack told; then the map closes and the
  // focused province is the player's again.
  virtual void ShowBattleProvince() = 0;
  // After the battle: the national map afresh, the castles' relations marked for the player, and
  // the battle province's map once more for a pause.
  virtual void RestoreShownProvince() = 0;
  // Shows the frame at its place; after the outcome, shrinks it to nothing without activating it.
  virtual void ShowFrame() = 0;
  virtual void ShrinkFrame() = 0;
  // The siege view: shown once the siege has begun; 0 the field view, 1 the siege view.
  virtual void ShowSiegeScene() = 0;
  virtual int32_t DisplayMode() const = 0;

  // ---- What the player is told (war/battle/battle_notices.h): each holds the steps while it runs.
  // A pause of 10 ticks that a click cuts short.
  virtual void ShowWaitWindow() = 0;
  // A popup in the colour of BattleMessageTone; the text's gaiji family name is widened in a copy.
  virtual void ShowMessage(const char* text) = 0;
  virtual void PlaySoundEffect(int32_t effect) = 0;

  // ---- The player's choices.
  // 0 (the defenders come out) only when they have troops and the player says はい, else 1.
  virtual int16_t AskPlayerSortie() = 0;
  // The player's attack without troops falls back.
  virtual void TellPlayerWithdraw() = 0;
  // The battle waits on its orders row until the player's orders end; then unused units recover
  // and the battle goes on to its check row.
  virtual void WaitForOrders() = 0;
  virtual void EndPlayerOrders() = 0;
  // The assault order's two rows: the steps held on the second row until every place is filled.
  virtual void AskAssaultOrder() = 0;

 protected:
  BattleView() = default;
  ~BattleView() = default;
  BattleView(const BattleView&) = delete;
  BattleView& operator=(const BattleView&) = delete;

  virtual TGxMDIClient& Game() = 0;
  // The view goes: finished after the battle's last row, or cut short by a failure.
  virtual void CloseView(bool finished) = 0;

  // The view that opens is the active one until it goes.
  static BattleView* active;

 private:
  BattleCommand command;
  std::exception_ptr failure;
};
