/*
 * Sends the event loop's modal presentation problems either to a test failure or, while a
 * KeptPresentationProblems lives, into its list.
 */
#include "support/presentation_check.h"

#include <gtest/gtest.h>

#include "platform/event_loop.h"

void FailOnUnpresentedModalWindows() {
  SetModalPresentationCheck([](const std::string& problem) { ADD_FAILURE() << problem; });
}

KeptPresentationProblems::KeptPresentationProblems() {
  SetModalPresentationCheck([this](const std::string& problem) { problems.push_back(problem); });
}

KeptPresentationProblems::~KeptPresentationProblems() { FailOnUnpresentedModalWindows(); }
