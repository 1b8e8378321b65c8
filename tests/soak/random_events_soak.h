#pragma once
// What the soak asks of the random events: a count of each kind over a run, the kinds that must
// strike in every scenario's run, and the ranges the season update leaves the world in.

#include <string>
#include <vector>

class EventAccess;

class RandomEventTally {
 public:
  // Counts the pictures the events step has just queued.
  void Take(const EventAccess& events);
  // "地震 0, 大雨 3, ..." for the soak's line.
  std::string Line() const;
  // The kinds that must occur in a run and did not.
  std::vector<std::string> Missing() const;

 private:
  int counts_[26] = {};
};

// The ranges after the season update (checked before the military phase).
std::vector<std::string> SeasonRangeProblems();
