#pragma once
// A seed of the run-time generator under which a test's draws come out as it wants them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/runtime_random.h"

// The first seed from which the draws come out as wanted; the generator is left at that seed.
inline uint32_t FirstSeedWhere(const std::function<bool()>& draws) {
  for (uint32_t seed = 1; seed < 200000; ++seed) {
    RuntimeSrand(seed);
    if (draws()) {
      RuntimeSrand(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed draws so";
  return 0;
}
