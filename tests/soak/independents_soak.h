#pragma once
// What the soak asks of the independents' phase: a stronghold, a corps led by a status-9 general
// when the phase begins, neither chooses a target nor joins a group, and no general of theirs
// recruits beyond 500. A group that gathers or stages in a stronghold's castle deals the castle's
// special generals out again with its own, so a status-9 general may come to lead one of the
// group's corps; that corps keeps the group's order.

#include <string>
#include <vector>

class IndependentsPhaseCheck {
 public:
  // At the phase's head: which corps are strongholds.
  void Take();
  // After the phase.
  std::vector<std::string> Problems() const;

 private:
  std::vector<bool> strongholds_;  // by corps id
};
