#pragma once
// The five dialogs a battle step opens over the battle window when the player takes part: the
// sortie question (9), the notice that a weak attack falls back (10), a corps' surrender (11), the
// defenders' retreat (16) and the siege command (17). None has a close box; Escape and the window
// manager's close are Cancel.

#include <cstdint>

#include "platform/dialog.h"

// Dialog 9: in ask mode はい gives 1 and いいえ 2; in confirm mode 確認 gives 2.
class Phase840Window : public TDialog {
 public:
  static constexpr int LineCount = 4;
  static constexpr int LineBytes = 160;

  explicit Phase840Window(TWindow* parent);
  void SetAskMode(int32_t mode) { askMode = mode; }
  // Line n of the statics 1000-1003; a text of 160 bytes or more is dropped.
  void SetLine(int n, const char* text);
  void SetupWindow() override;
  bool EvCommand(int id) override;

 private:
  int32_t askMode = 0;
  char lines[LineCount][LineBytes] = {};
};

// Dialog 10: 確認 closes it.
class Phase850Window : public TDialog {
 public:
  explicit Phase850Window(TWindow* parent);
};

// Dialog 11: 家臣にする gives 1, 追放する (and Escape) 2.
class Phase8aWindow : public TDialog {
 public:
  static constexpr int MessageBytes = 160;

  explicit Phase8aWindow(TWindow* parent);
  // The message in its display form; dropped when that form takes 160 bytes or more.
  void SetMessage(const char* text);
  const char* Message() const { return message; }
  void SetupWindow() override;

 private:
  char message[MessageBytes] = {};
};

// Dialog 16: each defending corps holds or retreats (BattleWork.holdOrRetreat), at most
// maxRetreat of them retreating. 決定 or 確認 closes it; Escape keeps the marks made so far.
class RetreatWin : public TDialog {
 public:
  explicit RetreatWin(TWindow* parent);
  void SetMaxRetreat(int16_t n) { maxRetreat = n; }
  void SetupWindow() override;
  bool EvCommand(int id) override;
  // The button of defending corps group k: its leader and his mark, or dashes and disabled.
  void ShowCorpsButton(int k);
  // Hold becomes retreat while fewer than maxRetreat retreat; retreat becomes hold; no choice stays.
  void ToggleCorps(int k);

 private:
  int16_t maxRetreat = 0;
  int16_t retreatCount = 0;
};

// Dialog 17: the besieger's next method into UiChoice (0 assault, 1 encirclement, 2 betrayal, 3 give
// up); -1 when closed without a button.
class KojoComWin : public TDialog {
 public:
  explicit KojoComWin(TWindow* parent);
  void SetupWindow() override;
  bool EvCommand(int id) override;
};
