#pragma once
// Answers the modal windows a flow opens, in the order the test expects them, and records the
// caption of every modal run it saw. A run no rule answers keeps running on its own (notices and
// waits end by their timers). At each run's start it sets how long the run may last
// (support/modal_limits.h).

#include <functional>
#include <string>
#include <vector>

#include "platform/event_loop.h"

class ModalScript {
 public:
  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The next run of this dialog resource is answered by pressing the button.
  ModalScript& Press(int resourceId, int buttonId);
  // The next message box with this caption is answered with this button.
  ModalScript& Answer(const std::string& caption, int button);
  // The next run matching nothing else gets this action.
  ModalScript& Then(std::function<void(ModalRun&)> action);
  // Every run matching nothing else gets this action.
  ModalScript& Always(std::function<void(ModalRun&)> action);

  const std::vector<std::string>& Captions() const { return captions_; }
  const std::vector<std::string>& Texts() const { return texts_; }
  bool AllUsed() const;

 private:
  struct Rule {
    std::function<bool(const ModalRun&)> matches;
    std::function<void(ModalRun&)> action;
    bool used = false;
    bool repeats = false;
  };
  void Run(ModalRun& run);

  std::vector<Rule> rules_;
  std::vector<std::string> captions_;
  std::vector<std::string> texts_;
};
