#pragma once
// The random player's log: its seed and its last actions, with the moment and the step each came
// at, kept ready to print when the play fails, also from a sanitizer's report or a crash, so the
// failure can be played again from its seed.

#include <cstdint>
#include <deque>
#include <string>

class PlayLog {
 public:
  explicit PlayLog(uint32_t seed);
  // Prints the report from here on if the process dies (a sanitizer's report, a crash, an abort).
  ~PlayLog();
  PlayLog(const PlayLog&) = delete;
  PlayLog& operator=(const PlayLog&) = delete;

  void Add(const std::string& line);
  // The seed, how to play it again, and the last lines.
  std::string Report() const;

 private:
  uint32_t seed_;
  uint64_t count_ = 0;
  std::deque<std::string> last_;
};
