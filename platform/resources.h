#pragma once
// Resource tables the game registers at start: dialogs and menus, written as C++ tables.

#include <string>
#include <vector>

// One control of a dialog template; positions and sizes in dialog units.
struct DialogControl {
  enum class Kind { Button, DefaultButton, Static, CenteredStatic, Tab, InformationIcon };
  Kind kind;
  int id;  // -1 for a static no code refers to
  const char* text;
  int x, y, cx, cy;
  bool visible = true;
};

// Where a top-level dialog opens: centred on the main frame's client area (or the screen when it
// is not shown), centred on the screen, or centred on the mouse pointer; always kept on the screen.
enum class DialogPlace { OverFrame, Screen, Pointer };

struct DialogTemplate {
  const char* caption;
  const char* fontFace;  // "ＭＳ Ｐゴシック" or "FixedSys"
  int fontPoints;
  int cx, cy;       // client size in dialog units
  bool systemMenu;  // a close box in the caption
  bool captionBar;  // false: a border only
  std::vector<DialogControl> controls;
  DialogPlace place = DialogPlace::OverFrame;
};

struct MenuItem {
  enum class Kind { Command, Separator, Popup };
  Kind kind;
  const char* text;  // Shift-JIS, "&" marks the mnemonic, "\t" the shortcut text
  int id;
  std::vector<MenuItem> items;  // a popup's items
};

void RegisterDialogResource(int id, const DialogTemplate& dialog);
// Throws std::out_of_range for an unknown id.
const DialogTemplate& DialogResource(int id);

void RegisterMenuResource(int id, const std::vector<MenuItem>& menu);
const std::vector<MenuItem>& MenuResource(int id);
