/*
 * Decides whether a RIFF wave file can go to the mixer and turns a sequence's length in seconds
 * into the delay of its end timer. IsPlayableWave walks the chunks from byte 12 and reads each tag
 * and size through the little-endian helpers; FormatFits then judges the format chunk's fields. A
 * wave is playable only when an acceptable format chunk comes before the data chunk.
 */
#include "platform/media/sound_file_checks.h"

#include <cmath>
#include <cstddef>

namespace {

// Callers keep at + 3 inside the vector; nothing here checks the bounds.
uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, std::size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

bool TagAt(const std::vector<uint8_t>& b, std::size_t at, const char (&tag)[5]) {
  for (std::size_t i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
  return true;
}

constexpr uint16_t PcmFormat = 1;
constexpr std::size_t FormatBytes = 16;

// at is the first byte of the format chunk's body, so rate is at +4 and block align at +12; for 2
// channels of 16 bits the block align must be 2 * 16 / 8 = 4.
bool FormatFits(const std::vector<uint8_t>& b, std::size_t at) {
  const uint16_t format = Le16(b, at), channels = Le16(b, at + 2), bits = Le16(b, at + 14);
  const uint32_t rate = Le32(b, at + 4);
  const uint16_t blockAlign = Le16(b, at + 12);
  return format == PcmFormat && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate >= 8000 &&
         rate <= 48000 && blockAlign == channels * bits / 8;
}

}  // namespace

bool IsPlayableWave(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return false;
  bool format = false;
  // The chunks, each an even number of bytes; the format must come before the samples.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = Le32(bytes, at + 4);
    if (TagAt(bytes, at, "fmt ")) {
      // The 16 bytes FormatFits reads must lie inside the file, whatever size the chunk claims.
      if (size < FormatBytes || at + 8 + FormatBytes > bytes.size() || !FormatFits(bytes, at + 8)) return false;
      format = true;
    } else if (TagAt(bytes, at, "data")) {
      // A data chunk ends the walk; with no format chunk before it, the file is refused.
      return format;
    }
    // Odd sizes take a pad byte: a 5-byte chunk moves the walk 8 + 5 + 1 = 14 bytes on.
    at += 8 + std::size_t{size} + (size & 1);
  }
  return false;
}

uint32_t SequenceEndDelayMs(double seconds) {
  // For example, 2.5 seconds gives 2500 ms and 3600 gives 3,600,000.
  if (!(seconds > 0) || seconds > LongestTimedSequenceSeconds) return 0;  // NaN fails the first test
  return static_cast<uint32_t>(std::lround(seconds * 1000));
}
