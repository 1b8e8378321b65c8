#pragma once
// The command palette "命令": during the player's turn of the military, politics and operations
// phases, one tab per command group of the phase, four buttons for the commands of the selected
// group (enabled only while their command is available) and 終了, which ends the turn. While the
// palette exists the main script holds on the player's input step.

#include <cstdint>

#include "platform/dialog.h"
#include "ui/palette_frame.h"

class UsrCmd : public TDialog {
 public:
  static constexpr int FirstCommandButton = 101;
  static constexpr int CommandButtons = 4;
  static constexpr int TabControlId = 105;
  static constexpr int EndTurnButton = 106;
  static constexpr int MaxTabs = 6;

  UsrCmd();
  // Stores a tab caption before the window exists; -1 (and ignored) beyond the sixth.
  int AddTab(const char* caption);
  // Shows the commands of the selected tab's group; 終了 is enabled unless a command runs.
  void RefreshButtons();
  // Fills the buttons with the commands of a group, each enabled when no command runs and its
  // reason code, freshly checked for the phase, is 0.
  void ShowCommandGroup(uint8_t group);

  void SetupWindow() override;
  bool EvCommand(int id) override;
  void EvTabChange(int id) override;
  // Draws the header band above the tabs: the date, the era and the phase.
  bool EvEraseBkgnd(TDC& dc) override;

 private:
  void PressCommand(int index);
  void EndTurn();

  char captions[MaxTabs][80] = {};
  int captionCount = 0;
};

class CmdPalette : public PaletteFrame {
 public:
  // Builds a UsrCmd as the client when none is given.
  CmdPalette(TWindow* parent, const char* title, UsrCmd* client = nullptr);
  // Ends the player's input hold.
  ~CmdPalette() override;
  UsrCmd& Client() const { return *static_cast<UsrCmd*>(GetClientWindow()); }
  // The close box is the 終了 button.
  bool EvSysCommand(int command) override;
};
