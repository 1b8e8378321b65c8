// The benchmarks run headless and silent on the virtual clock, as the tests do.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/event_loop.h"
#include "resources/resource_ids.h"
#include "support/virtual_clock_dispatcher.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  InstallVirtualClockDispatcher(argc, argv);
  PlatformStart(argc, argv, ClockMode::Virtual);
  RegisterGameResources();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PlatformStop();
  return 0;
}
