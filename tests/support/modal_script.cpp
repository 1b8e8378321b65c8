/*
 * Scripts answers to modal runs through the event loop's modal hook. The constructor installs Run
 * as the hook, and Press, Answer, Then and Always append rules in order. Each run goes to the
 * first rule that is not yet used and matches it. The destructor removes the hook and restores the
 * unanswered-window limit.
 */
#include "support/modal_script.h"

#include "platform/dialog.h"
#include "support/modal_limits.h"
#include "war/window/battle_window.h"

ModalScript::ModalScript() {
  SetModalHook([this](ModalRun& run) { Run(run); });
}

ModalScript::~ModalScript() {
  SetModalHook(nullptr);
  SetVirtualModalLimit(UnansweredWindowMs);
}

ModalScript& ModalScript::Press(int resourceId, int buttonId) {
  rules_.push_back({[resourceId](const ModalRun& run) { return run.resourceId == resourceId; },
                    [buttonId](ModalRun& run) { static_cast<TDialog&>(run.window).PressButton(buttonId); }});
  return *this;
}

ModalScript& ModalScript::Answer(const std::string& caption, int button) {
  // Only runs with message text match, so a dialog that merely shares the caption is not taken.
  rules_.push_back({[caption](const ModalRun& run) { return run.caption == caption && !run.text.empty(); },
                    [button](ModalRun& run) { run.window.CloseWindow(button); }});
  return *this;
}

ModalScript& ModalScript::Then(std::function<void(ModalRun&)> action) {
  rules_.push_back({[](const ModalRun&) { return true; }, std::move(action)});
  return *this;
}

ModalScript& ModalScript::Always(std::function<void(ModalRun&)> action) {
  rules_.push_back({[](const ModalRun&) { return true; }, std::move(action), false, true});
  return *this;
}

bool ModalScript::AllUsed() const {
  // Repeating rules never count as unused.
  for (const Rule& rule : rules_)
    if (!rule.used && !rule.repeats) return false;
  return true;
}

void ModalScript::Run(ModalRun& run) {
  // The limit is set per run, so a run opened while a battle is active gets the longer one.
  SetVirtualModalLimit(BattleClient::Active() ? BattleWindowMs : UnansweredWindowMs);
  captions_.push_back(run.caption);
  texts_.push_back(run.text);
  // The first match in insertion order wins, so an Always rule added early shadows later one-shot
  // rules. A run that matches nothing is still recorded.
  for (Rule& rule : rules_) {
    if (rule.used || !rule.matches(run)) continue;
    // The rule is marked before its action runs, so a nested modal run started by the action
    // cannot reuse it.
    rule.used = !rule.repeats;
    rule.action(run);
    return;
  }
}
