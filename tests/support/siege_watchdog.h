#pragma once
// Runs a rule that loops and fails the whole test program if it does not return in time, so a loop
// that never ends shows as a failure instead of a hung run.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

inline void ReturnsWithin(const std::function<void()>& rule, std::chrono::seconds limit = std::chrono::seconds(10)) {
  std::packaged_task<void()> task(rule);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(limit) != std::future_status::ready) {
    std::fprintf(stderr, "the rule did not return within %lld s\n", static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(1);
  }
  runner.join();
  done.get();
}
