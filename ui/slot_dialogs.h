#pragma once
// The scenario dialog and the slot dialog. They show the captions the caller gives them and return
// the button pressed; reading the folders and loading or saving are the caller's work.

#include "platform/dialog.h"

// A dialog of rows whose captions and enabled flags the caller sets before it runs.
class RowDialog : public TDialog {
 public:
  static constexpr size_t MaxCaption = 160;
  // Rows outside the dialog and captions of 160 bytes or more are not taken.
  void SetEntry(int row, const char* caption, bool enabled);
  void SetupWindow() override;
  bool EvCommand(int id) override;

 protected:
  RowDialog(TWindow* parent, int resourceId, int rows);
  // Called for a row's button; the default ends the dialog with 1000 + row.
  virtual void RowChosen(int row);

 private:
  int rows_;
  char captions_[5][MaxCaption] = {};
  bool enabled_[5] = {};
};

class NewDataDlg : public RowDialog {
 public:
  explicit NewDataDlg(TWindow* parent);
};

class LoadDlg : public RowDialog {
 public:
  explicit LoadDlg(TWindow* parent);
  void SetSaveMode(bool on) { saveMode_ = on; }
  void SetupWindow() override;

 protected:
  // In save mode a slot is only taken once the player confirms writing over it.
  void RowChosen(int row) override;

 private:
  bool saveMode_ = false;
};
