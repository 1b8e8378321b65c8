#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/sjis_text.h"

namespace {

// A folder's host path without the trailing separator, so that calls on it act on the folder entry
// itself (a trailing "/" would make the system follow a symbolic link standing there).
std::string FolderHostPath(const std::string& gamePath) {
  std::string path = HostPath(gamePath);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The game path of a folder without its trailing "\", to which a suffix can be added.
std::string FolderStem(const std::string& folderPath) {
  std::string stem = folderPath;
  while (!stem.empty() && (stem.back() == '\\' || stem.back() == '/')) stem.pop_back();
  return stem;
}

bool Stands(const std::string& hostPath) {
  struct stat info {};
  return lstat(hostPath.c_str(), &info) == 0 || errno != ENOENT;
}

bool IsRealFolder(const std::string& hostPath) {
  struct stat info {};
  return lstat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SyncPath(const std::string& hostPath, int flags) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | flags);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

std::string ParentOf(const std::string& hostPath) {
  const std::string parent = std::filesystem::path(hostPath).parent_path().string();
  return parent.empty() ? "." : parent;
}

// Where the system cannot swap two folders: the old one steps aside, then the new one takes its
// place. A kill between the two leaves the folder missing beside both, which RepairGameFolder mends.
bool ReplaceInTwoSteps(const std::string& folderPath) {
  const std::string folder = FolderHostPath(folderPath);
  const std::string staged = FolderHostPath(StagedFolder(folderPath));
  const std::string retired = FolderHostPath(RetiredFolder(folderPath));
  if (!RemoveGamePath(RetiredFolder(folderPath))) return false;
  if (std::rename(folder.c_str(), retired.c_str()) != 0) return false;
  if (std::rename(staged.c_str(), folder.c_str()) != 0) {
    std::rename(retired.c_str(), folder.c_str());
    return false;
  }
  SyncPath(ParentOf(folder), O_DIRECTORY);
  RemoveGamePath(RetiredFolder(folderPath));
  return true;
}

// Exchanges two entries of the file system in one step; false with errno set when it cannot.
bool Exchange(const std::string& first, const std::string& second) {
#ifdef RENAME_EXCHANGE
  return renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0;
#else
  errno = ENOSYS;
  return false;
#endif
}

}  // namespace

std::string HostPath(const std::string& gamePath) {
  std::string path = SjisToUtf8(gamePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool GameFileExists(const std::string& gamePath) {
  struct stat info {};
  return stat(HostPath(gamePath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

long long GameFileBytes(const std::string& gamePath) {
  struct stat info {};
  if (lstat(HostPath(gamePath).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

std::string StagedFolder(const std::string& folderPath) { return FolderStem(folderPath) + ".NEW\\"; }

std::string RetiredFolder(const std::string& folderPath) { return FolderStem(folderPath) + ".old\\"; }

bool RemoveGamePath(const std::string& gamePath) {
  const std::string path = FolderHostPath(gamePath);
  std::error_code ignored;
  if (IsRealFolder(path)) {
    std::filesystem::remove_all(path, ignored);  // links inside are removed, never followed
  } else {
    ::unlink(path.c_str());
  }
  return !Stands(path);
}

bool PrepareStagedFolder(const std::string& folderPath) {
  const std::string staged = StagedFolder(folderPath);
  if (!RemoveGamePath(staged)) {
    RemoveGamePath(RetiredFolder(folderPath));
    const std::string retired = FolderHostPath(RetiredFolder(folderPath));
    if (std::rename(FolderHostPath(staged).c_str(), retired.c_str()) != 0) return false;
  }
  return ::mkdir(FolderHostPath(staged).c_str(), 0755) == 0;
}

bool SyncGameFolder(const std::string& gamePath) {
  const std::string folder = FolderHostPath(gamePath);
  std::error_code error;
  bool synced = true;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file(error)) synced = SyncPath(entry.path().string(), 0) && synced;
  return !error && synced && SyncPath(folder, O_DIRECTORY);
}

bool ReplaceGameFolder(const std::string& folderPath) {
  const std::string folder = FolderHostPath(folderPath);
  const std::string staged = FolderHostPath(StagedFolder(folderPath));
  if (!IsRealFolder(staged)) return false;
  if (!Stands(folder)) {
    // Nothing to swap with: a plain rename is one step too.
    if (std::rename(staged.c_str(), folder.c_str()) != 0) return false;
  } else if (!Exchange(staged, folder)) {
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    return ReplaceInTwoSteps(folderPath);
  }
  SyncPath(ParentOf(folder), O_DIRECTORY);
  RemoveGamePath(StagedFolder(folderPath));  // the old copy now; one that stays is moved by the next save
  return true;
}

bool RepairGameFolder(const std::string& folderPath, const std::function<bool(const std::string&)>& isWhole) {
  const std::string folder = FolderHostPath(folderPath);
  if (!Stands(folder)) {
    for (const std::string& copy : {StagedFolder(folderPath), RetiredFolder(folderPath)}) {
      if (!IsRealFolder(FolderHostPath(copy)) || !isWhole(copy)) continue;
      if (std::rename(FolderHostPath(copy).c_str(), folder.c_str()) == 0) {
        SyncPath(ParentOf(folder), O_DIRECTORY);
        break;
      }
    }
  }
  if (!Stands(folder)) return false;
  RemoveGamePath(StagedFolder(folderPath));
  RemoveGamePath(RetiredFolder(folderPath));
  return true;
}
