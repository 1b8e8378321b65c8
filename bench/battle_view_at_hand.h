#pragma once
// A battle of the generated first scenario, a computer house's corps before a neighbour's castle,
// with both armies as the battle builds them, in the battle window shown over the map as in a
// player's game. The window's timer is stopped: the benchmarks drive it themselves.

#include <memory>

#include "bench/shown_game.h"
#include "support/battle_orders.h"
#include "war/window/battle_window.h"

struct BattleViewAtHand {
  // False when the game cannot be read or its first scenario has no such battle.
  bool Open();
  // The field in the battle's weather, both armies placed as the computer places them, every strip
  // drawn and a strike in the centre panel.
  void DeployField();
  // Every unit on the field one row toward the enemy, or back again.
  void MoveEveryUnit();
  // The units standing on the field.
  int UnitsOnField() const;
  // Whether the window has painted all it was asked to: a window off the screen paints nothing.
  bool PaintedEverything() const { return Battle().PendingInvalidation().empty(); }
  BattleClient& Battle() const { return palette->Client(); }

  ShownGame game;
  AttackOrder order;
  std::unique_ptr<BattlePalette> palette;
  bool forward = false;
};
