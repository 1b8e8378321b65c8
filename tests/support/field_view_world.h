#pragma once
// A field battle of the tiny world set up by hand for the battle window's field view: Oda (the
// player, side 0, attacking) with six units against Takeda's six (side 1), every unit in the
// reserve until a test places it. The battle window exists, hidden, over the game's client.

#include <memory>

#include "support/game_app.h"
#include "war/window/battle_window.h"

class FieldViewTest : public GameAppTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The battle as it stands before any unit is placed.
  static void ResetBattle();
  BattleClient& Battle() const { return palette->Client(); }
  // Puts the side's unit into a column entry at a grid cell, as the deployment does.
  static void Place(int side, int column, int unit, int lane, int row);
  // Side 0's unit u and side 1's unit u at columns 0-4, rows 5 and 2.
  static void PlaceLines(int units);

  std::unique_ptr<BattlePalette> palette;
};

// Where a click lands in a cell of the order dialogs' boards (SelBClient, PostBClient::CellRect).
inline TPoint CellCentre(const TRect& r) { return TPoint(r.left + 20, r.top + 20); }
