#include "platform/files.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/sjis_text.h"

std::string HostPath(const std::string& gamePath) {
  std::string path = SjisToUtf8(gamePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool GameFileExists(const std::string& gamePath) {
  struct stat info {};
  return stat(HostPath(gamePath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
