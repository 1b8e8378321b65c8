/*
 * Shows the start dialog and closes it with NewGame for command 101 or Continue for 102; any other
 * command goes to TDialog.
 */
#include "ui/start_dialog.h"

#include "resources/resource_ids.h"

StartDlg::StartDlg(TWindow* parent) : TDialog(parent, DialogStart) { SetCaption("Torvane　～Talvena～　ゲーム開始"); }

bool StartDlg::EvCommand(int id) {
  switch (id) {
    case 101: CloseWindow(NewGame); return true;
    case 102: CloseWindow(Continue); return true;
    default: return TDialog::EvCommand(id);
  }
}
