#pragma once
// What the soak asks of the independents' phase: a stronghold, a corps led by a status-9 general
// when the phase begins, neither chooses a target nor joins a group, and no general of theirs
// recruits beyond 500. No group gathers or stages in a stronghold's castle (its first corps led by a
// status-9 general), but one that does so where a stronghold's corps stands behind an ordinary one
// deals the castle's special generals out again with its own, so a status-9 general may come to
// lead one of the group's corps; that corps keeps the group's order.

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
