#pragma once
// What the checks of a scenario's tables share: where they report, and the small tests of fields
// and texts they are made of.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/world_tables.h"

// The land mass of a province: 0 Honshu, 1 Awaji, 2 Shikoku, 3 Kyushu.
int IslandOf(uint8_t province);
// Corps in use: it has a leader. House living: it has a head.
bool InUse(const CorpsRecord& corps);
bool Living(std::size_t house);
// True when the bytes are whole Shift-JIS characters of printable text.
bool ValidSjis(const char* text, std::size_t size);
// True when a double-byte character starts at byte 5 of the text (and so straddles byte 6).
bool CutAtSix(const char* text);
// The placeholder name of the religious uprisings' generals, 12 bytes.
extern const char* const UprisingPlaceholderName;

// A check that adds "<folder>/<file> <record> <id>: <text>" lines to a shared list.
class CheckReport {
 public:
  CheckReport(const std::string& folder, std::vector<std::string>& out) : folder_(folder), out_(out) {}

 protected:
  // Adds "<folder>/<file> <record> <id>: <text>".
  void Add(const char* file, const char* record, std::size_t id, const std::string& text);
  // Adds "<field> <value> out of range lo-hi" unless lo <= value <= hi.
  void Range(const char* file, const char* record, std::size_t id, const char* field, long value, long lo, long hi);
  // A name field: NUL-terminated within width bytes, not empty, whole Shift-JIS.
  void Name(const char* file, const char* record, std::size_t id, const char* name, std::size_t width);
  // Scratch fields of a record must start at zero.
  void Scratch(const char* file, const char* record, std::size_t id, std::initializer_list<uint8_t> fields);

  std::string folder_;
  std::vector<std::string>& out_;
};
