#pragma once
// Dialogs built from dialog resources, with push buttons, static texts and tab controls, and message
// boxes. A dialog made the client of a frame is a child window filling the frame, without a caption.

#include <map>
#include <string>

#include "platform/dc.h"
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
  // A click on a button as the player's mouse gives it: nothing when it is disabled or hidden, or
  // when another window holds the mouse or a modal window of its own is up.
  void PressButton(int id);

  // Tab controls. Adding a tab returns its index (the first added is selected) and sends no
  // selection change; an unknown id does nothing and answers -1 or 0.
  int AddTab(int id, const char* sjisCaption);
  int TabCount(int id) const;
  std::string TabCaption(int id, int index) const;
  // The selected tab, -1 for none.
  int TabSelection(int id) const;
  // A click on a tab as the player's mouse gives it: selects it and sends the selection change,
  // unless the control is disabled or hidden, the tab is already selected, or the click is taken
  // as PressButton's is.
  void ClickTab(int id, int index);
  // A tab control's selection was changed by the player.
  virtual void EvTabChange(int id);

  // The dialog's own font, for drawing in its style.
  TFont Font() const;

  // The default: OK and Cancel end the dialog with their id.
  bool EvCommand(int id) override;
  // The close box and Esc are Cancel.
  bool EvSysCommand(int command) override;

 protected:
  WindowHost* MakeHost() override;
  // A top-level window of its own, unless it is the client of a frame.
  bool IsTopLevelKind() const override;

 private:
  int resourceId_;
  DialogTemplate template_;
  std::map<int, std::string> texts_;  // texts set on the template before the window exists
};

// The client size in pixels of a dialog built from the template, by its own font's dialog units.
TSize DialogClientSize(const DialogTemplate& dialog);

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
// The same box with no owner, shown once control is back in the loop: for a report from where no
// modal run may start. A paint handler is such a place: the box's loop repaints the windows under
// it while the painter of the paint under way is still in use.
void PostMessageBox(const char* sjisText, const char* sjisCaption, unsigned flags);
