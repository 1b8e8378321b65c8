/*
 * Keeps the caption at once and copies the message and button texts into fixed buffers.
 * SetupWindow writes those buffers into the dialog's controls.
 */
#include "ui/confirm.h"

#include <cstring>

namespace {

template <size_t N>
void CopyIfShorter(char (&field)[N], const char* text) {
  // A null text, or one whose length reaches N, leaves the field as it was. N includes the
  // terminator, so a message can be at most 159 bytes.
  if (text && std::strlen(text) < N) std::strcpy(field, text);
}

}  // namespace

Confirm::Confirm(TWindow* parent, int resourceId) : TDialog(parent, resourceId) {}

void Confirm::SetTexts(const char* caption, const char* message, const char* firstButton, const char* secondButton) {
  SetCaption(caption);
  CopyIfShorter(message_, message);
  CopyIfShorter(firstButton_, firstButton);
  CopyIfShorter(secondButton_, secondButton);
}

// A button whose text was never taken keeps the text it had.
void Confirm::SetupWindow() {
  SetControlText(1000, message_);
  if (*firstButton_) SetControlText(IDOK, firstButton_);
  if (*secondButton_) SetControlText(IDCANCEL, secondButton_);
}
