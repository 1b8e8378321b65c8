#pragma once
// Shift-JIS (code page 932) is the game's text encoding end to end; Unicode exists only inside the
// platform layer, where text meets the window system.

#include <string>
#include <string_view>

// Converts Shift-JIS bytes to UTF-8. Never fails: a cut double-byte character or an unmapped code
// becomes U+FFFD, and 0x815C shows as U+2015 (the bar the era numerals use).
std::string SjisToUtf8(std::string_view sjis);

// Converts UTF-8 to Shift-JIS; characters outside code page 932 become '?'.
std::string Utf8ToSjis(std::string_view utf8);

// True when byte c starts a double-byte Shift-JIS character.
constexpr bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
