#pragma once
// The check every test runs under: a modal window the player is to answer that the window system
// leaves unseen, unexposed or inactive fails the test (platform/event_loop.h's presentation check).

#include <string>
#include <vector>

// Installs the check that fails the test (the tests' main does, once).
void FailOnUnpresentedModalWindows();

// While it lives, what the check finds is kept here and fails nothing: a test that expects a window
// to wait inactive reads it. Its end puts the failing check back.
class KeptPresentationProblems {
 public:
  KeptPresentationProblems();
  ~KeptPresentationProblems();
  KeptPresentationProblems(const KeptPresentationProblems&) = delete;
  KeptPresentationProblems& operator=(const KeptPresentationProblems&) = delete;

  std::vector<std::string> problems;
};
