/*
 * Builds the battle's step dialogs: the sortie question with its lines, the withdrawal notice, the
 * surrender message, the defender's hold-or-retreat picker and the attacker's siege command. The
 * picker and the command dialog work on BattleWork directly. RetreatWin toggles holdOrRetreat
 * marks up to maxRetreat. KojoComWin fills dialogFlags and leaves the pressed button's offset in
 * UiChoice for its caller to read after Execute.
 */
#include "war/window/battle_step_dialogs.h"

#include <cstring>

#include "model/battle_work.h"
#include "model/game_state.h"
#include "model/text_helpers.h"
#include "model/world_tables.h"
#include "platform/format_sjis.h"
#include "resources/resource_ids.h"
#include "war/siege/siege.h"
#include "war/siege/siege_groups.h"
#include "war/siege/siege_texts.h"

namespace {

// Ids 101 and 104 are reused, and each constant is used only by its own dialog's handlers.
constexpr int ConfirmButton = 101;
constexpr int FirstCorpsButton = 101;
constexpr int DecideButton = 104;
constexpr int RetreatConfirmButton = 105;
constexpr int AssaultButton = 101;
constexpr int GiveUpButton = 104;

}  // namespace

Phase840Window::Phase840Window(TWindow* parent) : TDialog(parent, DialogSortie) {}

void Phase840Window::SetLine(int n, const char* text) {
  // Out-of-range indexes and lines too long for LineBytes are dropped, keeping the earlier text.
  if (n < 0 || n >= LineCount || std::strlen(text) >= LineBytes) return;
  std::strcpy(lines[n], text);
}

void Phase840Window::SetupWindow() {
  // Ask mode 1 shows OK and Cancel. Otherwise only the confirm button shows, and it closes with
  // IDCANCEL, so AskPlayerSortie never reads a sortie.
  const bool ask = askMode == 1;
  ShowControl(IDOK, ask);
  ShowControl(IDCANCEL, ask);
  ShowControl(1004, ask);
  ShowControl(ConfirmButton, !ask);
  ShowControl(1005, !ask);
  for (int n = 0; n < LineCount; ++n) SetControlText(1000 + n, lines[n]);
}

bool Phase840Window::EvCommand(int id) {
  if (id == ConfirmButton) {
    CloseWindow(IDCANCEL);
    return true;
  }
  return TDialog::EvCommand(id);
}

Phase850Window::Phase850Window(TWindow* parent) : TDialog(parent, DialogWithdrawNotice) {}

Phase8aWindow::Phase8aWindow(TWindow* parent) : TDialog(parent, DialogSurrender) {}

void Phase8aWindow::SetMessage(const char* text) {
  // The display form can be 2 bytes longer, so it is made in a copy and measured there.
  char shown[MessageBytes + 2];
  // Checked before and after the family name is widened, so neither the copy nor message
  // overflows.
  if (std::strlen(text) >= MessageBytes) return;
  std::strcpy(shown, text);
  if (IsGaijiFamilyName(shown)) FormatFamilyName(shown);
  if (std::strlen(shown) >= MessageBytes) return;
  std::strcpy(message, shown);
}

void Phase8aWindow::SetupWindow() { SetControlText(1000, message); }

RetreatWin::RetreatWin(TWindow* parent) : TDialog(parent, DialogRetreat) {}

void RetreatWin::SetupWindow() {
  for (int k = 0; k < BattleGroupCount; ++k) ShowCorpsButton(k);
  // With no room to retreat, the count text and decide button are hidden, and the other text and
  // confirm button are shown instead.
  const bool some = maxRetreat > 0;
  if (some) {
    char digit[8], wide[16], text[64];
    FormatSjis(digit, "%1d", maxRetreat);
    FormatDigits(wide, digit);
    FormatSjis(text, "%2s軍団退却できます", wide);
    SetControlText(1000, text);
  }
  ShowControl(1000, some);
  ShowControl(DecideButton, some);
  ShowControl(1001, !some);
  ShowControl(RetreatConfirmButton, !some);
}

bool RetreatWin::EvCommand(int id) {
  if (id >= FirstCorpsButton && id < FirstCorpsButton + BattleGroupCount) {
    ToggleCorps(id - FirstCorpsButton);
    return true;
  }
  if (id == DecideButton || id == RetreatConfirmButton) {
    CloseWindow(IDOK);
    return true;
  }
  return TDialog::EvCommand(id);
}

void RetreatWin::ShowCorpsButton(int k) {
  const int id = FirstCorpsButton + k;
  const BattleUnit& leader = GroupLeader(DefenderSide(), k);
  if (!HasGeneral(leader)) {
    SetControlText(id, "－－－－－－－－  －－");
    EnableControl(id, false);
    return;
  }
  const int16_t mark = BattleWork.holdOrRetreat[k];
  // A mark outside hold through no choice shows an empty word.
  const char* word = mark >= DefenderHolds && mark <= DefenderNoChoice ? HoldRetreatWords[mark] : "";
  // Formatted into a line of its own, so the general's record is never written.
  char text[64];
  FormatSjis(text, "%12s軍団  %4s", NameText(GeneralOf(leader).name).text, word);
  FormatFamilyName(text);
  SetControlText(id, text);
  EnableControl(id, true);
}

void RetreatWin::ToggleCorps(int k) {
  int16_t& mark = BattleWork.holdOrRetreat[k];
  // Only hold and retreat are toggled, and a no-choice mark stays as it is. retreatCount never
  // goes past maxRetreat.
  if (mark == DefenderRetreats) {
    mark = DefenderHolds;
    --retreatCount;
  } else if (mark == DefenderHolds && retreatCount != maxRetreat) {
    mark = DefenderRetreats;
    ++retreatCount;
  }
  ShowCorpsButton(k);
}

// UiChoice stays -1 unless a command button closes the dialog, so closing it any other way reads
// as no method in PlayerSiegeMethod.
KojoComWin::KojoComWin(TWindow* parent) : TDialog(parent, DialogSiegeCommand) { UiChoice = -1; }

void KojoComWin::SetupWindow() {
  uint8_t* off = BattleWork.dialogFlags;
  const uint8_t side = AttackerSide();
  // The assault is disabled when no led group has spirit. Encirclement and betrayal start from the
  // same flag, so they are disabled then too.
  off[0] = 1;
  for (int g = 0; g < BattleGroupCount; ++g)
    if (HasLeader(side, g) && GroupLeader(side, g).spirit > 0) off[0] = 0;
  off[1] = off[2] = off[0];
  const uint8_t house = SideHouse(side);
  // A side without a house has 0 money here, so any positive cost disables its button.
  const int64_t money = IsHouse(house) ? Houses[house].money : 0;
  const int32_t encirclement = EncirclementCost(side);
  const int32_t betrayal = BetrayalCost();
  if (money < encirclement) off[1] = 1;
  if (money < betrayal) off[2] = 1;
  off[3] = 0;
  for (int n = 0; n < 3; ++n) EnableControl(AssaultButton + n, off[n] == 0);
  char text[64];
  FormatSjis(text, "包囲   %4d", encirclement);
  SetControlText(AssaultButton + 1, text);
  FormatSjis(text, "内応   %4d", betrayal);
  SetControlText(AssaultButton + 2, text);
  // The last button reads 確認 only when all three methods are disabled.
  SetControlText(GiveUpButton, off[0] && off[1] && off[2] ? "確認" : "退却");
  // The balance shown is the player's house, not the attacking side's.
  const int64_t purse = IsHouse(Game.playerHouse) ? Houses[Game.playerHouse].money : 0;
  FormatSjis(text, "残金 %6ld", static_cast<long>(purse));
  SetControlText(1000, text);
}

bool KojoComWin::EvCommand(int id) {
  if (id >= AssaultButton && id <= GiveUpButton) {
    // The pressed button's offset from AssaultButton becomes the choice.
    UiChoice = id - AssaultButton;
    CloseWindow(IDOK);
    return true;
  }
  return TDialog::EvCommand(id);
}
