// The message formatter counts widths in bytes and caps its output.

#include "platform/format_sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The expected strings show the widths: "%8s" pads the two characters with four spaces to reach
// eight, and "%-6s" adds two after "上杉", so each of these characters counts as two bytes. "%4X" of
// 0xABC gives " ABC".
TEST(FormatSjis, WidthsCountBytes) {
  char out[FormatSjisCap];
  FormatSjis(out, "%8s家", "織田");
  EXPECT_EQ(std::string(out), "    織田家");
  FormatSjis(out, "%-6s|%4d|%02d|%4X", "上杉", 1560, 7, 0xABC);
  EXPECT_EQ(std::string(out), "上杉  |1560|07| ABC");
  FormatSjis(out, "%4s", "長宗我部");
  EXPECT_EQ(std::string(out), "長宗我部") << "a longer argument prints whole";
}

// Of the 2000 bytes only 1023 are written and returned, the last of the buffer's bytes holding the
// terminating zero that std::string reads up to.
TEST(FormatSjis, OutputIsCappedAt1024Bytes) {
  char out[FormatSjisCap];
  const std::string big(2000, 'x');
  EXPECT_EQ(FormatSjis(out, "%s", big.c_str()), 1023);
  EXPECT_EQ(std::string(out).size(), 1023u);
}

}  // namespace
