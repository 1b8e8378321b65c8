#pragma once
// The start dialog: a new game, a saved game, or leave.

#include "platform/dialog.h"

class StartDlg : public TDialog {
 public:
  static constexpr int NewGame = 1000;
  static constexpr int Continue = 1001;

  explicit StartDlg(TWindow* parent);
  bool EvCommand(int id) override;
};
