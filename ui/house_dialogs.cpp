/*
 * Turns a press of buttons 101 to 103 into each dialog's result, 0 to 2 for Level and 1000 to 1002
 * for SelDaimyou; any other command goes to the base dialog.
 */
#include "ui/house_dialogs.h"

#include <cstring>

#include "resources/resource_ids.h"

Level::Level(TWindow* parent) : TDialog(parent, DialogDifficulty) {}

bool Level::EvCommand(int id) {
  if (id >= 101 && id <= 103) {
    CloseWindow(id - 101);
    return true;
  }
  return TDialog::EvCommand(id);
}

SelDaimyou::SelDaimyou(TWindow* parent) : TDialog(parent, DialogHouseChoice) {}

void SelDaimyou::SetEntry(int row, const char* caption) {
  // A bad row or a caption that cannot fit with its terminator is ignored, so the row keeps what
  // it had.
  if (row < 0 || row > 2 || std::strlen(caption) >= sizeof captions_[row]) return;
  std::strcpy(captions_[row], caption);
}

void SelDaimyou::SetupWindow() {
  for (int row = 0; row < 3; ++row) {
    SetControlText(101 + row, captions_[row]);
    EnableControl(101 + row, captions_[row][0] != '\0');
  }
}

bool SelDaimyou::EvCommand(int id) {
  if (id >= 101 && id <= 103) {
    CloseWindow(1000 + id - 101);
    return true;
  }
  return TDialog::EvCommand(id);
}
