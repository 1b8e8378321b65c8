#pragma once
// The two dialogs of a fresh scenario: the house choice for a clicked province and the difficulty.

#include "platform/dialog.h"

// Returns 0 初級, 1 中級 or 2 上級; Esc gives 2 as well.
class Level : public TDialog {
 public:
  explicit Level(TWindow* parent);
  bool EvCommand(int id) override;
};

// Up to three houses of a province; a row never set stays empty and its button disabled.
class SelDaimyou : public TDialog {
 public:
  explicit SelDaimyou(TWindow* parent);
  void SetEntry(int row, const char* caption);
  void SetupWindow() override;
  bool EvCommand(int id) override;

 private:
  char captions_[3][160] = {};
};
