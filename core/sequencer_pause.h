#pragma once
// Suspends the step sequencer around a modal loop (a dialog, a message box, a file access, a wait)
// so that timer ticks arriving meanwhile do nothing. Nested loops pause only once: only the scope
// that found the sequencer running resumes it.

#include "core/gx_command.h"

class SequencerPause {
 public:
  explicit SequencerPause(GxCommand& sequencer) : sequencer_(sequencer), wasRunning_(sequencer.IsState(2)) {
    if (wasRunning_) sequencer_.Pause();
  }
  ~SequencerPause() {
    if (wasRunning_) sequencer_.Resume();
  }
  SequencerPause(const SequencerPause&) = delete;
  SequencerPause& operator=(const SequencerPause&) = delete;

 private:
  GxCommand& sequencer_;
  bool wasRunning_;
};
