#pragma once
// File-system conditions a test sets up for a while and takes back: a full disk, and the file
// permissions an ordinary player's program meets (tests often run as root, whom they never stop).

#include <sys/resource.h>

// Files written while it stands cannot grow beyond the limit, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

// While it stands, file permissions bind the test as they bind an ordinary user: a test run as root
// takes the effective user "nobody" and gets root back afterwards.
class OrdinaryUser {
 public:
  OrdinaryUser();
  ~OrdinaryUser();
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;
  // False when root could not step down; the test should skip itself then.
  bool Holds() const { return holds_; }

 private:
  bool wasRoot_;
  bool holds_;
};
