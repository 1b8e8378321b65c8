#pragma once
// Marks the work of one benchmark iteration for bench/instructions: run under callgrind, the
// instructions from the mark's start to its end are written as one profile of their own, so the
// set-up and the paused restores between iterations count for nothing. Outside callgrind (or
// built without valgrind's header) the marks cost nothing.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TORVANE_CALLGRIND_ZERO() CALLGRIND_ZERO_STATS
#define TORVANE_CALLGRIND_DUMP() CALLGRIND_DUMP_STATS_AT("counted iteration")
#else
#define TORVANE_CALLGRIND_ZERO() ((void)0)
#define TORVANE_CALLGRIND_DUMP() ((void)0)
#endif

// Counts from its construction to its destruction: put one at the top of the timed part of an
// iteration's body, after ResumeTiming.
class CountedIteration {
 public:
  CountedIteration() { TORVANE_CALLGRIND_ZERO(); }
  ~CountedIteration() { TORVANE_CALLGRIND_DUMP(); }
  CountedIteration(const CountedIteration&) = delete;
  CountedIteration& operator=(const CountedIteration&) = delete;
};
