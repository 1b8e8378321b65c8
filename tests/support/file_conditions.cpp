/*
 * Guards that cap file size or drop root to nobody, each restoring the earlier state when
 * destroyed.
 */
#include "support/file_conditions.h"

#include <signal.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

}  // namespace

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  getrlimit(RLIMIT_FSIZE, &saved_);
  // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the test
  // process.
  signal(SIGXFSZ, SIG_IGN);
  const rlimit small{bytes, saved_.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &saved_);
  signal(SIGXFSZ, SIG_DFL);
}

OrdinaryUser::OrdinaryUser() : wasRoot_(geteuid() == 0), holds_(!wasRoot_ || seteuid(Nobody) == 0) {}

OrdinaryUser::~OrdinaryUser() {
  if (wasRoot_ && holds_) (void)seteuid(0);
}
