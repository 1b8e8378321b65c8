#pragma once
// Answers the questions a computer house puts to the player in its turn (an alliance offered, a
// demand to submit, a corps asked of a vassal) by a policy, and logs their texts. Other modal runs
// are left to the test's own rules.

#include <map>
#include <string>
#include <vector>

#include "platform/event_loop.h"

enum class QuestionKind { Alliance, Subordination, Reinforcement };

class QuestionPolicy {
 public:
  enum class Answer { Decide, Cancel, InTurn };  // InTurn: 決定, 中止, 決定, ...
  explicit QuestionPolicy(Answer answer = Answer::Decide) : answer_(answer) {}

  // The kind of a computer house's question by its text; false when the text is none of them.
  static bool KindOf(const std::string& text, QuestionKind& kind);
  // When the run is such a question: answers it, logs it and returns true.
  bool Take(ModalRun& run);

  struct Asked {
    QuestionKind kind;
    std::string text;
    bool decided;
  };
  const std::vector<Asked>& Log() const { return log_; }
  std::map<QuestionKind, int> CountsByKind() const;

 private:
  Answer answer_;
  std::vector<Asked> log_;
};
