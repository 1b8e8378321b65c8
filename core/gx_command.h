// The step sequencer: walks a table of step codes, one code per timer tick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "gfx/picture_needs.h"
#include "platform/dib.h"

// A step code holds the phase byte in bits 24-31, the step byte in bits 16-23 and the sub-step
// word in bits 0-15. Owners dispatch on the phase byte first, then on phase and step, and a step
// that has sub-steps on the whole code.
constexpr uint32_t NoStep = 0xFFFFFFFF;  // ends a table; also "no code"
constexpr uint32_t PhaseMask = 0xFF000000;
constexpr uint32_t StepMask = 0xFFFF0000;
constexpr uint32_t WholeCodeMask = 0xFFFFFFFF;
constexpr uint32_t StepPlayEvents = 0xF0000000;  // plays the queued display events

// One row of a step table. The sequencer reads only the code.
struct StepRow {
  uint32_t code;
  uint32_t mark;
};

// Thrown by the file operations when a read, size query, copy or existence check fails.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& file);
};

class GxCommand : public PictureFiles {
 public:
  // The table is borrowed and must end with a NoStep row.
  explicit GxCommand(const StepRow* table);

  // Advances to the next step and returns its phase byte in place. Paused: no step (the
  // result matches no handler). Held: the held step again. At the end row the walk wraps
  // and returns row 0 in the same call.
  uint32_t Next();
  uint32_t StepCode() const;
  uint32_t MaskedCode(uint32_t mask) const;

  // Suspends the walk around a modal loop.
  void Pause();
  void Resume();
  // Repeats the current step on every tick until released.
  void Hold();
  void Release();

  // Makes the next walked row the first one holding code, searching cyclically from the row
  // after the current one. An absent code leaves the walk as it was.
  void JumpTo(uint32_t code);
  void SetDeferredJump(uint32_t code);
  void ApplyDeferredJump();

  // Bits 0/1 of mask ask paused/not paused, bits 2/3 held/not held; true when all asked match.
  bool IsState(uint32_t mask) const;
  // Back to row 0, running; the table stays bound.
  void Reset();

  // File operations (file_operations.cpp): failed reads, size queries, copies and existence checks
  // show their message and throw FileError; failed writes and appends only show it and return false.
  // A read is exact: the file must hold at least the bytes asked for.
  void ReadFile(const char* name, void* buffer, size_t bytes);
  // Reads the whole file, but never more than the buffer holds; returns the bytes read.
  size_t ReadWholeFile(const char* name, void* buffer, size_t capacity);
  void ReadFileAt(const char* name, void* buffer, size_t bytes, size_t offset);
  bool WriteFile(const char* name, const void* buffer, size_t bytes);
  // Adds to an existing file; a file that does not open is skipped silently.
  bool AppendFile(const char* name, const void* buffer, size_t bytes);
  void CheckFile(const char* name);
  size_t FileSize(const char* name);
  // Returns whether the destination was written whole.
  bool CopyFile(const char* source, const char* destination);
  // Reads a picture file whole. A file that is not an 8-bit picture meeting the needs of the
  // surface it is for fails as a read does: "%sの読込みに失敗しました(5)", then FileError.
  TDib ReadPicture(const char* name, const PictureNeeds& needs) override;
  // As ReadPicture, but the picture is kept for the life of the program, by every sequencer alike,
  // and read again only when the file is no longer the one read (its size, time or inode changed):
  // pictures shown again and again, as each battle window's, cost no reading.
  const TDib& ReadKeptPicture(const char* name, const PictureNeeds& needs);

 private:
  uint32_t current_;
  uint32_t heldCode_;
  uint32_t deferredCode_;
  uint32_t pauseSaved_;
  uint32_t holdSaved_;
  uint32_t index_;  // row the next step reads
  uint32_t paused_;
  uint32_t held_;
  const StepRow* table_;
  struct KeptPicture {
    TDib picture;
    uint64_t fileIdentity[4];  // device, inode, size, modification time in nanoseconds
  };
  static inline std::map<std::string, KeptPicture> keptPictures_;
};

// The sequencer of the main game script.
class MainCommand : public GxCommand {
 public:
  MainCommand();
};
