/*
 * Recognises a computer house's questions by marker text in confirm dialogs. It answers them by
 * policy and logs each one's kind, text and answer.
 */
#include "support/question_policy.h"

#include "platform/window.h"
#include "resources/resource_ids.h"

bool QuestionPolicy::KindOf(const std::string& text, QuestionKind& kind) {
  // The first mark found decides the kind, and the marks are tried in this order.
  static const std::pair<const char*, QuestionKind> marks[] = {{"同盟締結の申し込み", QuestionKind::Alliance},
                                                               {"従属せよ", QuestionKind::Subordination},
                                                               {"援軍の要請", QuestionKind::Reinforcement}};
  for (const auto& [mark, k] : marks)
    if (text.find(mark) != std::string::npos) {
      kind = k;
      return true;
    }
  return false;
}

bool QuestionPolicy::Take(ModalRun& run) {
  QuestionKind kind{};
  if (run.resourceId != DialogConfirm || !KindOf(run.text, kind)) return false;
  // InTurn decides when the log size is even: the first question (0 logged) is decided, the second
  // cancelled, the third decided.
  const bool decided = answer_ == Answer::Decide || (answer_ == Answer::InTurn && log_.size() % 2 == 0);
  log_.push_back({kind, run.text, decided});
  run.window.CloseWindow(decided ? IDOK : IDCANCEL);
  return true;
}

std::map<QuestionKind, int> QuestionPolicy::CountsByKind() const {
  std::map<QuestionKind, int> counts;
  for (const Asked& asked : log_) ++counts[asked.kind];
  return counts;
}
