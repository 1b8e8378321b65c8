#include "soak/play_log.h"

#include <unistd.h>

#include <csignal>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr std::size_t KeptLines = 60;

// The report as it stands, for the handlers below; they may not build one.
std::string crashText;

void WriteCrashText() {
  const ssize_t written = write(STDERR_FILENO, crashText.data(), crashText.size());
  static_cast<void>(written);
}

extern "C" void OnFatalSignal(int signal) {
  WriteCrashText();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The sanitizers report and end the process through their own death; an abort (a failed assertion)
// and, without the sanitizers, a crash come as signals.
#if defined(__SANITIZE_ADDRESS__)
constexpr int FatalSignals[] = {SIGABRT};
#else
constexpr int FatalSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
#endif

void WatchForDeath(bool on) {
  for (int signal : FatalSignals) std::signal(signal, on ? OnFatalSignal : SIG_DFL);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(on ? WriteCrashText : nullptr);
#endif
}

}  // namespace

PlayLog::PlayLog(uint32_t seed) : seed_(seed) {
  crashText = Report();
  WatchForDeath(true);
}

PlayLog::~PlayLog() {
  WatchForDeath(false);
  crashText.clear();
}

void PlayLog::Add(const std::string& line) {
  ++count_;
  last_.push_back(line);
  if (last_.size() > KeptLines) last_.pop_front();
  crashText = Report();
}

std::string PlayLog::Report() const {
  std::string out = "random player, seed " + std::to_string(seed_) +
                    "; to play it again, from the build folder:\n  TORVANE_RANDOM_SEEDS=" + std::to_string(seed_) +
                    " tests/test_soak --gtest_filter='RandomPlayer*'\nthe last " + std::to_string(last_.size()) +
                    " of " + std::to_string(count_) + " actions and events:\n";
  for (const std::string& line : last_) out += "  " + line + "\n";
  return out;
}
