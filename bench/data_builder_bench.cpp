// The data builder runs in every build: the whole game folder must take seconds, not minutes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/game_folder.h"

namespace {

void BM_BuildGameFolder(benchmark::State& state) {
  char pattern[] = "/tmp/torvane-bench-mkdata-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const std::string folder = std::string(pattern) + "/game";
  const std::string command = DataBuilderPath() + " " + folder + " >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("the data builder failed");
    std::filesystem::remove_all(folder);
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_BuildGameFolder)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
