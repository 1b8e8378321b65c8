#pragma once
// The field as the field's notices draw on it: the weather's backdrop, the units on the grid, the
// formation columns' strips and the centre panel's strike, which the battle window implements and
// sets while it is open. No drawing changes the battle.

#include <cstdint>

class FieldScreen {
 public:
  // The weather's backdrop into the picture band of the palette and onto the field.
  virtual void LoadBackdrop() = 0;
  // Draws the grid's units where they differ from the shown grid (every one when forced).
  virtual void RedrawField(int force) = 0;
  // The strip of a formation column (0-4): its label line and bars.
  virtual void DrawColumn(uint8_t side, int column) = 0;
  // The strike of a side's column entry at the enemy's, in the centre panel.
  virtual void ShowStrikePanel(uint8_t side, uint8_t column, uint8_t enemySide, uint8_t enemyColumn,
                               uint8_t type) = 0;
  virtual void HideStrikePanel() = 0;
  // The centre panel's kind while it is shown, -1 when hidden.
  virtual int16_t PanelKind() const = 0;
  // The detached unit that charged, shown riding along its lane from its cell to lastRow and off
  // the field.
  virtual void RideOffAlongLane(int lane, int row, uint8_t cell, int lastRow) = 0;

 protected:
  ~FieldScreen() = default;
};

// The window's field screen while it is open, null when it goes.
void SetFieldScreen(FieldScreen* screen);
