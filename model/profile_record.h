#pragma once
// The profile of a castle (.\SINFO.BIN) or a general (.\BINFO.BIN): files of fixed records without
// a header, record n at byte n x 432, read one at a time when the player asks.

#include <cstddef>

#pragma pack(push, 1)
struct ProfileRecord {
  static constexpr size_t LineBytes = 52;  // the text is shown cut into lines of this many bytes
  static constexpr size_t LineCount = 7;

  char title[64];  // Shift-JIS, NUL-terminated
  char text[368];  // Shift-JIS, NUL-terminated
};
#pragma pack(pop)
static_assert(sizeof(ProfileRecord) == 432);

namespace ProfileKind {
constexpr int Castle = 0;
constexpr int General = 1;
}  // namespace ProfileKind
