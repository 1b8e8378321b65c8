#pragma once
// Dialogs built from dialog resources, with push buttons and static texts, and message boxes.

#include <map>
#include <string>

#include "platform/resources.h"
#include "platform/window.h"

class TDialog : public TWindow {
 public:
  TDialog(TWindow* parent, int resourceId);
  // A dialog built from a template the caller made (message boxes).
  TDialog(TWindow* parent, const DialogTemplate& dialog, int resourceId = -1);

  int ResourceId() const override { return resourceId_; }
  const DialogTemplate& Template() const { return template_; }

  // Control services; an unknown id does nothing.
  void SetControlText(int id, const char* sjisText);
  std::string ControlText(int id) const;
  void EnableControl(int id, bool enabled);
  bool IsControlEnabled(int id) const;
  void ShowControl(int id, bool visible);
  bool IsControlVisible(int id) const;
  // Acts as a click on a button: nothing when it is disabled or hidden.
  void PressButton(int id);

  // The default: OK and Cancel end the dialog with their id.
  bool EvCommand(int id) override;
  // The close box and Esc are Cancel.
  bool EvSysCommand(int command) override;

 protected:
  WindowHost* MakeHost() override;
  bool IsTopLevelKind() const override { return true; }

 private:
  int resourceId_;
  DialogTemplate template_;
  std::map<int, std::string> texts_;  // texts set on the template before the window exists
};

enum MessageBoxFlags : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONINFORMATION = 0x40,
};

// A modal message box; owner may be null (nothing is disabled then). Returns IDOK, IDCANCEL,
// IDYES or IDNO. Esc gives Cancel where there is one, otherwise OK (or No on a Yes/No box).
int MessageBox(TWindow* owner, const char* sjisText, const char* sjisCaption, unsigned flags);
