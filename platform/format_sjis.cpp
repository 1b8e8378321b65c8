/*
 * Formats with vsnprintf into FormatSjisCap bytes and returns the bytes kept: 0 with an empty
 * string on error, at most 1023.
 */
#include "platform/format_sjis.h"

#include <cstdarg>
#include <cstdio>

int FormatSjis(char* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(out, FormatSjisCap, format, args);
  va_end(args);
  if (length < 0) {
    out[0] = '\0';
    return 0;
  }
  return length < static_cast<int>(FormatSjisCap) ? length : static_cast<int>(FormatSjisCap) - 1;
}
