// The sequencer's file operations. Each one pauses the sequencer and blocks input while the file is
// open. Failed reads, size queries, copies and existence checks throw FileError, which ends the
// game through the step dispatcher; failed writes and appends are only reported.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/gx_command.h"
#include "core/sequencer_pause.h"
#include "gfx/picture_needs.h"
#include "model/game_state.h"
#include "platform/dialog.h"
#include "platform/dib.h"
#include "platform/files.h"
#include "platform/format_sjis.h"

namespace {

// Pauses the sequencer and clears the input flag for the length of one file access.
class FileAccessScope {
 public:
  explicit FileAccessScope(GxCommand& sequencer) : pause_(sequencer), inputWas_(Ui.inputEnabled) {
    Ui.inputEnabled = 0;
  }
  ~FileAccessScope() { Ui.inputEnabled = inputWas_; }
  FileAccessScope(const FileAccessScope&) = delete;
  FileAccessScope& operator=(const FileAccessScope&) = delete;

 private:
  SequencerPause pause_;
  uint8_t inputWas_;
};

class FileHandle {
 public:
  FileHandle(const char* name, int flags) : fd_(::open(HostPath(name).c_str(), flags | O_CLOEXEC, 0644)) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }

 private:
  int fd_;
};

void Warn(const char* format, const char* name) {
  char text[FormatSjisCap];
  FormatSjis(text, format, name);
  MessageBox(nullptr, text, "警告！！", MB_OK | MB_ICONINFORMATION);
}

// The system's own prompt for a file that cannot be found.
[[noreturn]] void MissingFile(const char* name) {
  const std::string text = std::string(name) + "\nファイルが見つかりません。";
  MessageBox(nullptr, text.c_str(), "ファイルを開く", MB_OK | MB_ICONINFORMATION);
  throw FileError(name);
}

[[noreturn]] void Fail(const char* format, const char* name) {
  Warn(format, name);
  throw FileError(name);
}

// Reads up to bytes; returns how many arrived (short only at the end of the file or on an error).
size_t ReadUpTo(int fd, void* buffer, size_t bytes) {
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t got = ::read(fd, out + done, bytes - done);
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

size_t WriteAll(int fd, const void* buffer, size_t bytes) {
  const auto* in = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t put = ::write(fd, in + done, bytes - done);
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  return done;
}

bool SizeOf(int fd, size_t* size) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  *size = static_cast<size_t>(info.st_size);
  return true;
}

// A file too large to copy through memory.
[[noreturn]] void TooLarge(GxCommand& sequencer, const char* name) {
  FileAccessScope scope(sequencer);
  Fail("%sが大きすぎです", name);
}

}  // namespace

FileError::FileError(const std::string& file) : std::runtime_error("file access failed: " + file) {}

void GxCommand::ReadFile(const char* name, void* buffer, size_t bytes) {
  FileAccessScope scope(*this);
  FileHandle file(name, O_RDONLY);
  if (!file.IsOpen()) MissingFile(name);
  size_t size = 0;
  if (!SizeOf(file.Fd(), &size)) Fail("%sの読込みに失敗しました(1)", name);
  if (ReadUpTo(file.Fd(), buffer, bytes) < bytes) Fail("%sの読込みに失敗しました(2)", name);
}

size_t GxCommand::ReadWholeFile(const char* name, void* buffer, size_t capacity) {
  FileAccessScope scope(*this);
  FileHandle file(name, O_RDONLY);
  if (!file.IsOpen()) MissingFile(name);
  size_t size = 0;
  if (!SizeOf(file.Fd(), &size)) Fail("%sの読込みに失敗しました(1)", name);
  const size_t wanted = std::min(size, capacity);
  if (ReadUpTo(file.Fd(), buffer, wanted) < wanted) Fail("%sの読込みに失敗しました(2)", name);
  return wanted;
}

void GxCommand::ReadFileAt(const char* name, void* buffer, size_t bytes, size_t offset) {
  FileAccessScope scope(*this);
  FileHandle file(name, O_RDONLY);
  if (!file.IsOpen()) MissingFile(name);
  if (::lseek(file.Fd(), static_cast<off_t>(offset), SEEK_SET) < 0) Fail("%sの読込みに失敗しました(3)", name);
  if (ReadUpTo(file.Fd(), buffer, bytes) < bytes) Fail("%sの読込みに失敗しました(4)", name);
}

bool GxCommand::WriteFile(const char* name, const void* buffer, size_t bytes) {
  FileAccessScope scope(*this);
  FileHandle file(name, O_WRONLY | O_CREAT | O_TRUNC);
  if (!file.IsOpen()) {
    Warn("%sはオープン出来ません", name);
    return false;
  }
  if (WriteAll(file.Fd(), buffer, bytes) < bytes) {
    Warn("%sの書込みに失敗しました(1)", name);
    return false;
  }
  return true;
}

bool GxCommand::AppendFile(const char* name, const void* buffer, size_t bytes) {
  FileAccessScope scope(*this);
  FileHandle file(name, O_WRONLY);
  if (!file.IsOpen()) return false;  // no log to add to: skipped without a word
  if (::lseek(file.Fd(), 0, SEEK_END) < 0) Warn("%sの書込みに失敗しました(2)", name);
  if (WriteAll(file.Fd(), buffer, bytes) < bytes) {
    Warn("%sの書込みに失敗しました(3)", name);
    return false;
  }
  return true;
}

void GxCommand::CheckFile(const char* name) {
  FileAccessScope scope(*this);
  if (!GameFileExists(name)) MissingFile(name);
}

size_t GxCommand::FileSize(const char* name) {
  FileAccessScope scope(*this);
  FileHandle file(name, O_RDONLY);
  if (!file.IsOpen()) throw FileError(name);
  size_t size = 0;
  if (!SizeOf(file.Fd(), &size)) Fail("%sのサイズ取得に失敗しました", name);
  return size;
}

bool GxCommand::CopyFile(const char* source, const char* destination) {
  if (!GameFileExists(source)) {
    FileAccessScope scope(*this);
    MissingFile(source);
  }
  const size_t size = FileSize(source);
  std::vector<char> buffer;
  try {
    buffer.resize(size);
  } catch (const std::bad_alloc&) {
    TooLarge(*this, source);
  } catch (const std::length_error&) {
    TooLarge(*this, source);
  }
  // A failed read has shown its own message and ends the copy; a failed write only reports.
  ReadFile(source, buffer.data(), size);
  return WriteFile(destination, buffer.data(), size);
}

TDib GxCommand::ReadPicture(const char* name, const PictureNeeds& needs) {
  FileAccessScope scope(*this);
  FileHandle file(name, O_RDONLY);
  if (!file.IsOpen()) MissingFile(name);
  size_t size = 0;
  if (!SizeOf(file.Fd(), &size)) Fail("%sの読込みに失敗しました(1)", name);
  std::vector<uint8_t> bytes(size);
  if (ReadUpTo(file.Fd(), bytes.data(), size) < size) Fail("%sの読込みに失敗しました(2)", name);
  try {
    TDib picture = TDib::FromBytes(bytes.data(), bytes.size());
    if (MeetsNeeds(picture, needs)) return picture;
  } catch (const DibError&) {
    // not a picture the game can draw: reported below as one that does not fit
  }
  Fail("%sの読込みに失敗しました(5)", name);
}

const TDib& GxCommand::ReadKeptPicture(const char* name, const PictureNeeds& needs) {
  struct stat status {};
  // A file that cannot be looked at is read again, and fails as the read says.
  const bool known = ::stat(HostPath(name).c_str(), &status) == 0;
  const uint64_t identity[4] = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
                                static_cast<uint64_t>(status.st_size),
                                static_cast<uint64_t>(status.st_mtim.tv_sec) * 1'000'000'000u +
                                    static_cast<uint64_t>(status.st_mtim.tv_nsec)};
  const auto kept = keptPictures_.find(name);
  if (known && kept != keptPictures_.end() && std::equal(std::begin(identity), std::end(identity), kept->second.fileIdentity)) {
    if (!MeetsNeeds(kept->second.picture, needs)) {
      FileAccessScope scope(*this);
      Fail("%sの読込みに失敗しました(5)", name);
    }
    return kept->second.picture;
  }
  KeptPicture read{ReadPicture(name, needs), {}};
  std::copy(std::begin(identity), std::end(identity), read.fileIdentity);
  return keptPictures_.insert_or_assign(name, std::move(read)).first->second.picture;
}
