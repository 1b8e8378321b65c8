/*
 * Answers the battle's modal windows and plays the field and siege view by clicks, following a
 * BattlePolicy. Answer tries three handlers in turn: field palettes and order dialogs, then the
 * step dialogs, then notices. The first handler that recognises the window answers it and counts
 * it. A 50 ms timer covers what no modal run carries: field orders, assault picks, and a log of
 * frame changes. GiveOrders sets wanted_ and retreating_ just before the click that opens a unit
 * or army orders dialog, and AnswerField reads and clears them when that dialog runs.
 */
#include "support/battle_driver.h"

#include <utility>

#include "app/gx_mdi_client.h"
#include "model/game_state.h"
#include "platform/button.h"
#include "platform/dialog.h"
#include "resources/resource_ids.h"
#include "ui/inform.h"
#include "war/field/field_battle.h"
#include "war/window/battle_step_dialogs.h"
#include "war/window/battle_window.h"
#include "war/window/field_view.h"

namespace {

constexpr unsigned DriverTimer = 7;
constexpr int FirstUnitCommandButton = 101;
constexpr int FormationDecideButton = 100;
constexpr int EndOrdersButton = 101;
constexpr int RetreatAllButton = 102;
constexpr int SortieYes = 1;
constexpr int SortieNo = 2;
constexpr int SortieConfirm = 101;
constexpr int FirstRetreatCorpsButton = 101;
constexpr int RetreatDecide = 104;
constexpr int RetreatConfirm = 105;
constexpr int FirstMethodButton = 101;
constexpr int GiveUpButton = 104;
constexpr int TakeAsVassal = 1;
constexpr int Banish = 2;

// The click lands 20 pixels inside the cell's top-left corner rather than on its border; a cell at
// (100,40) is clicked at (120,60).
TPoint CellPoint(const TRect& r) { return TPoint(r.left + 20, r.top + 20); }

// Side 0's first formation column whose unit may take the command, -1 none.
int ColumnFor(BattleClient& battle, int order) {
  // SetCommandEnables recomputes commandOff for column c, so each occupied column is enabled in
  // turn and the first one with this command on wins. The enables are left as set for the last
  // column tried.
  for (int c = 0; c < BattleDetachedColumn; ++c) {
    if (BattleWork.columns[0][c].unit == BattleEmptyCell) continue;
    battle.SetCommandEnables(static_cast<uint8_t>(c));
    if (BattleWork.commandOff[order] == 0) return c;
  }
  return -1;
}

// The label strip of side 0's column: a click there acts as one on its unit.
TPoint ColumnStrip(int column) { return TPoint(column * 128 + 64, 370); }

// A point inside the attacking corps group's panel of the siege view.
TPoint CorpsPanel(int group) { return TPoint(152 * group + 80, 300); }

uint32_t StepCode() { return BattleClient::Active()->Command().StepCode(); }

// False when there is no active battle or no top window.
bool FrameShown() {
  BattleClient* battle = BattleClient::Active();
  TWindow* frame = battle ? battle->TopWindow() : nullptr;
  return frame && frame->Attr().visible;
}

}  // namespace

// The timer is the only thing that drives EvTimer.
BattleDriver::BattleDriver(BattlePolicy p) : TWindow(nullptr), policy(std::move(p)) { SetTimer(DriverTimer, 50); }

// The || short-circuits, so at most one handler answers. False means no handler recognised the
// window.
bool BattleDriver::Answer(ModalRun& run) { return AnswerField(run) || AnswerSteps(run) || AnswerNotice(run); }

bool BattleDriver::AnswerField(ModalRun& run) {
  if (auto* formation = dynamic_cast<SelZinPalette*>(&run.window)) {
    ++formations;
    for (TWindow* child : formation->Client().Children()) {
      auto* button = dynamic_cast<TButton*>(child);
      if (button && button->Id() == FormationDecideButton) button->Click();
    }
    return true;
  }
  if (auto* deployment = dynamic_cast<PostBPalette*>(&run.window)) {
    ++deployments;
    PostBClient& board = deployment->Client();
    // The loop stops early once the board reports no column left to fill. Only units that have a
    // general and still stand in reserve are placed.
    for (int u = 0; u < BattleUnitsPerSide && board.CurrentColumn() >= 0; ++u) {
      if (BattleWork.units[0][u].general < 0 || BattleWork.units[0][u].column != UnitColumnReserve) continue;
      // The unit's roster cell: the first click picks it, the second places it.
      board.EvLButtonUp(0, CellPoint(PostBClient::CellRect(u)));
      board.EvLButtonUp(0, CellPoint(PostBClient::CellRect(u)));
    }
    return true;
  }
  if (auto* picker = dynamic_cast<MarkPalette*>(&run.window)) {
    // Rows are scanned in the outer loop and the six columns in the inner loop. The first cell of
    // kind 4 or 10 is clicked: l=2, r=1 gives (77,69). With no such cell the picker is cancelled.
    for (int r = 0; r < BattleGridRows; ++r) {
      for (int l = 0; l < 6; ++l) {
        const uint8_t kind = BattleWork.shownGrid[l][r];
        if (kind != 4 && kind != 10) continue;
        picker->GetClientWindow()->EvLButtonUp(0, TPoint(8 + 32 * l + 5, 32 + 32 * r + 5));
        return true;
      }
    }
    run.window.CloseWindow(IDCANCEL);
    return true;
  }
  if (run.resourceId == DialogUnitOrders) {
    auto& dialog = static_cast<TDialog&>(run.window);
    // wanted_ is cleared even when nothing was pressed, so a later unit dialog gets no stale
    // command. If UiChoice is still -1, no command was taken and the dialog is cancelled.
    if (wanted_ >= 0) dialog.PressButton(FirstUnitCommandButton + wanted_);
    wanted_ = -1;
    if (UiChoice == -1) run.window.CloseWindow(IDCANCEL);
    return true;
  }
  if (run.resourceId == DialogArmyOrders) {
    // retreating_ serves one army dialog only; every later one ends orders.
    static_cast<TDialog&>(run.window).PressButton(retreating_ ? RetreatAllButton : EndOrdersButton);
    retreating_ = false;
    return true;
  }
  if (run.resourceId == DialogConfirm && run.caption == "退却確認") {
    ++fieldRetreats;
    run.window.CloseWindow(IDOK);
    return true;
  }
  return false;
}

bool BattleDriver::AnswerSteps(ModalRun& run) {
  if (auto* sortie = dynamic_cast<Phase840Window*>(&run.window)) {
    // A hidden confirm button means ask mode, where the policy picks yes or no. Otherwise the
    // confirm button is pressed.
    const bool ask = !sortie->IsControlVisible(SortieConfirm);
    ++(ask ? sortieAsks : sortieConfirms);
    sortie->PressButton(!ask ? SortieConfirm : policy.sortie ? SortieYes : SortieNo);
    return true;
  }
  if (auto* notice = dynamic_cast<Phase850Window*>(&run.window)) {
    ++withdrawNotices;
    notice->PressButton(IDOK);
    return true;
  }
  if (auto* surrender = dynamic_cast<Phase8aWindow*>(&run.window)) {
    ++surrenders;
    surrender->PressButton(policy.takeSurrendered ? TakeAsVassal : Banish);
    return true;
  }
  if (auto* retreat = dynamic_cast<RetreatWin*>(&run.window)) {
    ++retreatDialogs;
    // Each policy group toggles its retreat mark before the dialog is closed by whichever of the
    // two closing buttons is shown.
    for (int k : policy.retreatCorps) retreat->PressButton(FirstRetreatCorpsButton + k);
    retreat->PressButton(retreat->IsControlVisible(RetreatDecide) ? RetreatDecide : RetreatConfirm);
    return true;
  }
  if (auto* command = dynamic_cast<KojoComWin*>(&run.window)) {
    methodRounds.push_back(BattleWork.round);
    // n counts the methods chosen so far. With policy {Assault, Encircle}, the first dialog asks
    // for Assault and every later one for Encircle. An empty policy asks for SiegeGiveUp.
    const std::size_t n = methods.size();
    const int wanted = policy.siegeMethods.empty()      ? SiegeGiveUp
                       : n < policy.siegeMethods.size() ? policy.siegeMethods[n]
                                                        : policy.siegeMethods.back();
    int button = FirstMethodButton + wanted;
    // If the wanted button is off, methods are tried from SiegeAssault up to SiegeGiveUp and the
    // first enabled one is taken. Failing all of them, the give-up button is pressed.
    for (int m = SiegeAssault; !command->IsControlEnabled(button) && m <= SiegeGiveUp; ++m)
      button = FirstMethodButton + m;
    if (!command->IsControlEnabled(button)) button = GiveUpButton;
    command->PressButton(button);
    // The choice actually made is recorded, not the one asked for. An assault opens the entry that
    // PickAssaultCorps fills.
    methods.push_back(UiChoice);
    if (UiChoice == SiegeAssault) assaults.push_back({});
    return true;
  }
  if (run.resourceId == DialogConfirm && run.caption == "開城交渉") {
    ++talks;
    run.window.CloseWindow(policy.acceptTalks ? IDOK : IDCANCEL);
    return true;
  }
  return false;
}

bool BattleDriver::AnswerNotice(ModalRun& run) {
  auto* notice = dynamic_cast<Inform*>(&run.window);
  // Only Inform windows that open during a battle are taken, because StepCode needs an active
  // battle.
  if (!notice || !BattleClient::Active()) return false;
  if (dynamic_cast<WaitWindow*>(notice)) {
    ++waits;
    notices.push_back({"", StepCode(), FrameShown(), LastMessage.text});
  } else {
    notices.push_back({run.caption, StepCode(), FrameShown(), LastMessage.text});
  }
  // Without the click, the notice runs out on its own countdown.
  if (policy.clickNotices) notice->Client().EvLButtonUp(0, TPoint(0, 0));
  return true;
}

void BattleDriver::EvTimer(unsigned) {
  BattleClient* battle = BattleClient::Active();
  // busy_ keeps a tick that fires during an earlier tick's clicks from running over it.
  if (busy_ || !battle) return;
  busy_ = true;
  WatchFrame();
  if (policy.giveOrders && BattleWork.awaitingOrders && !battle->Command().IsState(2)) GiveOrders();
  if (battle->DisplayMode() == 1) PickAssaultCorps();
  busy_ = false;
}

void BattleDriver::GiveOrders() {
  BattleClient& battle = *BattleClient::Active();
  ++halfRounds;
  int inColumn[BattleDetachedColumn] = {};
  // Counted before any order. A column adds one when it reaches its second unit, and a third unit
  // adds nothing more.
  for (const BattleUnit& u : BattleWork.units[1])
    if (u.general >= 0 && u.column < BattleDetachedColumn && ++inColumn[u.column] == 2) ++sharedColumns;
  if (policy.retreatFromField) {
    // AnswerField reads the flag when the right click's army dialog runs, and presses retreat-all.
    retreating_ = true;
    battle.FieldRightClick();
    return;
  }
  const int column = ColumnFor(battle, ActionAttack);
  if (column >= 0) {
    // Set before the click, because the unit orders dialog it opens is answered through Answer.
    wanted_ = ActionAttack;
    ++attacks;
    battle.FieldLeftClick(ColumnStrip(column));
  } else {
    // Nobody in reach: the whole line steps forward.
    for (int c; BattleWork.awaitingOrders && (c = ColumnFor(battle, ActionForward)) >= 0;) {
      wanted_ = ActionForward;
      ++forwards;
      battle.FieldLeftClick(ColumnStrip(c));
    }
  }
  // Still waiting after the clicks: the right click ends the orders.
  if (BattleWork.awaitingOrders) battle.FieldRightClick();
}

// The first attacking corps group the pick still offers gets the next place. A click outside the
// pick does nothing, so only a taken pick counts.
void BattleDriver::PickAssaultCorps() {
  BattleClient& battle = *BattleClient::Active();
  // A pick already made is left alone until it clears.
  if (battle.PickedCorps() != -1) return;
  for (int g = 0; g < BattleGroupCount; ++g) {
    // A group's leader is its first member, at index g * BattleGroupMembers.
    const BattleUnit& leader = BattleWork.units[0][g * BattleGroupMembers];
    if (leader.general < 0 || leader.acted != 0) continue;
    battle.EvLButtonUp(0, CorpsPanel(g));
    // An untaken click ends the tick; the next tick retries.
    if (battle.PickedCorps() != g) return;
    // Picks made before any method dialog get an entry of their own.
    if (assaults.empty()) assaults.push_back({});
    ++assaults.back().picks;
    assaults.back().asked = BattleWork.assaultCount;
    return;
  }
}

void BattleDriver::WatchFrame() {
  BattleClient& battle = *BattleClient::Active();
  TWindow* frame = battle.TopWindow();
  const FrameLook look{battle.Command().StepCode(), frame->Attr().visible != 0, frame->GetWindowRect(),
                       battle.GetClientRect()};
  if (!frames.empty()) {
    const FrameLook& last = frames.back();
    // A look equal to the last one is dropped, so frames holds only changes.
    if (last.step == look.step && last.shown == look.shown && last.window == look.window && last.client == look.client)
      return;
  }
  frames.push_back(look);
}
