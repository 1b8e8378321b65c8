/*
 * Runs dialogs whose buttons from 101 on stand for rows. Captions and enabled flags set beforehand
 * are applied in SetupWindow. A row's press goes through RowChosen, which ends the dialog with
 * 1000 + row unless LoadDlg's save-mode confirmation is cancelled.
 */
#include "ui/slot_dialogs.h"

#include <cstring>

#include "resources/resource_ids.h"

namespace {
constexpr int FirstRowButton = 101;
}  // namespace

RowDialog::RowDialog(TWindow* parent, int resourceId, int rows) : TDialog(parent, resourceId), rows_(rows) {}

void RowDialog::SetEntry(int row, const char* caption, bool enabled) {
  if (row < 0 || row >= rows_ || std::strlen(caption) >= MaxCaption) return;
  std::strcpy(captions_[row], caption);
  enabled_[row] = enabled;
}

void RowDialog::SetupWindow() {
  for (int row = 0; row < rows_; ++row) {
    SetControlText(FirstRowButton + row, captions_[row]);
    EnableControl(FirstRowButton + row, enabled_[row]);
  }
}

bool RowDialog::EvCommand(int id) {
  // Only this dialog's row ids are taken: 101 to 103 for the scenario dialog and 101 to 105 for
  // slots.
  if (id >= FirstRowButton && id < FirstRowButton + rows_) {
    RowChosen(id - FirstRowButton);
    return true;
  }
  return TDialog::EvCommand(id);
}

void RowDialog::RowChosen(int row) { CloseWindow(1000 + row); }

NewDataDlg::NewDataDlg(TWindow* parent) : RowDialog(parent, DialogScenario, 3) {}

LoadDlg::LoadDlg(TWindow* parent) : RowDialog(parent, DialogSlots, 5) {}

void LoadDlg::SetupWindow() {
  RowDialog::SetupWindow();
  // Controls 1000 and 1001 swap by mode, one shown when saving and the other when loading.
  ShowControl(1000, saveMode_);
  ShowControl(1001, !saveMode_);
}

void LoadDlg::RowChosen(int row) {
  static const char* const Questions[5] = {
      "スロット１にセーブしてもよろしいですか？", "スロット２にセーブしてもよろしいですか？",
      "スロット３にセーブしてもよろしいですか？", "スロット４にセーブしてもよろしいですか？",
      "スロット５にセーブしてもよろしいですか？",
  };
  if (saveMode_ && MessageBox(this, Questions[row], "データのセーブ", MB_OKCANCEL) != IDOK) return;
  RowDialog::RowChosen(row);
}
