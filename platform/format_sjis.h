#pragma once
// The game's message formatter: printf directives over Shift-JIS bytes, widths counted in bytes (so
// "%8s家" pads a 6-byte name to 8 bytes), integer arguments 32-bit, output capped at 1024 bytes
// including the NUL. A longer argument is written whole, never cut, up to the cap.

#include <cstddef>

constexpr size_t FormatSjisCap = 1024;

// Formats into out, which must hold FormatSjisCap bytes; returns the length written.
int FormatSjis(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
