// The besieging player's assault order: each of his corps with troops gets its place by a click on
// its panel in the siege view (war/window/battle_view.cpp takes the click).
#include <algorithm>
#include <iterator>

#include "core/gx_command.h"
#include "model/battle_work.h"
#include "platform/format_sjis.h"
#include "war/battle/battle_steps.h"
#include "war/siege/siege_groups.h"
#include "war/window/battle_window.h"

namespace {

constexpr uint32_t Held = 4;         // GxCommand::IsState: the walk repeats its step
constexpr uint8_t PlayerSide = 0;    // the player's side whenever he takes part
constexpr uint8_t NotPickable = 255;  // the leader byte of a group without troops
constexpr int CaptionLeft = 184, TitleTop = 176, LineTop = 204;
constexpr const char* PlaceWords[BattleGroupCount] = {"壱", "弐", "参"};

void AskPlace(BattleClient& battle) {
  char text[FormatSjisCap];
  FormatSjis(text, "第%2s軍団は、どの軍団にしますか", PlaceWords[BattleWork.assaultIndex]);
  battle.SetCaption(1, CaptionLeft, LineTop, text);
  battle.Invalidate(false);
}

void BeginAssaultOrder(BattleClient& battle) {
  BattleWork.assaultCount = 0;
  for (int g = 0; g < BattleGroupCount; ++g) {
    BattleUnit& leader = GroupLeader(PlayerSide, g);
    const bool pickable = HasGeneral(leader) && leader.spirit > 0;
    leader.acted = pickable ? 0 : NotPickable;
    if (pickable) ++BattleWork.assaultCount;
  }
  std::fill(std::begin(BattleWork.assaultOrder), std::end(BattleWork.assaultOrder), NotPickable);
  BattleWork.assaultIndex = 0;
  battle.ClearPickedCorps();
  // 強襲 is offered only with troops; without any the round storms nothing.
  if (BattleWork.assaultCount == 0) {
    battle.Command().JumpTo(BattleStep::SiegeRun);
    return;
  }
  battle.ClearSiegeCaptions();
  battle.SetCaption(0, CaptionLeft, TitleTop, "強襲の順番を決めます");
  AskPlace(battle);
  battle.SetClicksTaken(1, 0);
}

void TakeAssaultPick(BattleClient& battle) {
  GxCommand& steps = battle.Command();
  if (!steps.IsState(Held)) steps.Hold();
  const int32_t picked = battle.PickedCorps();
  if (picked < 0) return;
  battle.ClearPickedCorps();
  BattleWork.assaultOrder[BattleWork.assaultIndex++] = static_cast<uint8_t>(picked);
  if (BattleWork.assaultIndex < BattleWork.assaultCount) {
    AskPlace(battle);
    return;
  }
  battle.SetClicksTaken(0, 0);
  battle.ClearSiegeCaptions();
  steps.Release();
  steps.JumpTo(BattleStep::SiegeRun);
}

}  // namespace

void BattleClient::AskAssaultOrder() {
  if (Command().MaskedCode(StepMask) == BattleStep::AssaultOrder)
    BeginAssaultOrder(*this);
  else
    TakeAssaultPick(*this);
}
