/*
 * Runs a program from the game folder and blocks until it exits. The game path is mapped to a host
 * path and checked as executable, then spawned without a shell with this process's environment.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files.h"

extern char** environ;

void RunProgramAndWait(const std::string& gamePath, int argc, char** argv) {
  const std::string path = HostPath(gamePath);
  // A missing or non-executable program just returns.
  if (access(path.c_str(), X_OK) != 0) return;
  // The arguments go to the program as they are, never through a shell.
  std::vector<char*> args;
  // The host path becomes argv[0]; only argv[1] onward are passed through.
  args.push_back(const_cast<char*>(path.c_str()));
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), nullptr, nullptr, args.data(), environ) != 0) return;
  int status = 0;
  // Waiting resumes after a signal interrupts it.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}
