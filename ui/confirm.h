#pragma once
// A two-button question whose caption, message and button texts the caller sets.

#include <string>

#include "platform/dialog.h"

// The dialog resource of the usual question.
constexpr int ConfirmDialogId = 5;

class Confirm : public TDialog {
 public:
  explicit Confirm(TWindow* parent, int resourceId = ConfirmDialogId);
  // Texts too long for their fields (a message of 160 bytes, a button text of 40) are not taken.
  void SetTexts(const char* caption, const char* message, const char* firstButton, const char* secondButton);
  void SetupWindow() override;
  // The question, for a test's modal hook.
  std::string HookText() const override { return message_; }

 private:
  char message_[160] = "";
  char firstButton_[40] = "";
  char secondButton_[40] = "";
};
