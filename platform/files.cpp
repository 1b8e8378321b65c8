#include "platform/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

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

bool MakeGameFolder(const std::string& gamePath) {
  std::error_code error;
  std::filesystem::create_directory(HostPath(gamePath), error);
  return !error && std::filesystem::is_directory(HostPath(gamePath));
}

void RemoveGameFolder(const std::string& gamePath) {
  std::error_code ignored;
  std::filesystem::remove_all(HostPath(gamePath), ignored);
}

bool ReplaceGameFolder(const std::string& stagedPath, const std::string& targetPath) {
  namespace fs = std::filesystem;
  const fs::path staged = HostPath(stagedPath);
  fs::path target = HostPath(targetPath);
  while (!target.empty() && !target.has_filename()) target = target.parent_path();
  const fs::path retired = target.string() + ".old";
  std::error_code error;
  fs::remove_all(retired, error);
  const bool hadTarget = fs::exists(target);
  if (hadTarget) {
    fs::rename(target, retired, error);
    if (error) return false;
  }
  fs::rename(staged, target, error);
  if (error) {
    if (hadTarget) fs::rename(retired, target, error);
    return false;
  }
  fs::remove_all(retired, error);
  return true;
}
