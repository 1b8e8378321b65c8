/*
 * Writes and reads WAV files of 16-bit PCM. WaveFileBytes lays down a fixed 44-byte mono header
 * followed by the samples, low byte first. ReadWave walks the chunks from byte 12 and takes the
 * samples of the first data chunk that follows a PCM format chunk. Any other layout is reported
 * through problem.
 */
#include "tools/mkdata/wave_file.h"

#include <cstring>

namespace {

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int count) {
  uint32_t value = 0;
  // Bytes are read from the highest address down, so 0x44 0xAC 0x00 0x00 gives 0xAC44, which is
  // 44100.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
  return value;
}

}  // namespace

std::vector<uint8_t> WaveFileBytes(const std::vector<int16_t>& samples, uint32_t sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The 36 counts "WAVE" (4 bytes), the fmt chunk with its header (8 + 16 bytes) and the data
  // chunk header (8 bytes).
  PutLittle(out, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  PutLittle(out, 16, 4);
  PutLittle(out, 1, 2);  // PCM
  PutLittle(out, 1, 2);  // mono
  PutLittle(out, sampleRate, 4);
  // Bytes per second and the block size follow from one channel of 2-byte samples.
  PutLittle(out, sampleRate * 2, 4);
  PutLittle(out, 2, 2);
  PutLittle(out, 16, 2);
  for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
  PutLittle(out, dataBytes, 4);
  for (int16_t s : samples) PutLittle(out, static_cast<uint16_t>(s), 2);
  return out;
}

WaveContents ReadWave(const std::vector<uint8_t>& bytes) {
  WaveContents contents;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    contents.problem = "no RIFF WAVE header";
    return contents;
  }
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = Little(bytes, at + 4, 4);
    const size_t body = at + 8;
    // The size is compared with the bytes left after the header, so body + size is never computed
    // past the end.
    if (size > bytes.size() - body) {
      contents.problem = "a chunk runs past the end of the file";
      return contents;
    }
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
      // Format tag 1 is PCM. A later fmt chunk with another tag clears haveFormat again.
      haveFormat = Little(bytes, body, 2) == 1;
      contents.channels = static_cast<uint16_t>(Little(bytes, body + 2, 2));
      contents.sampleRate = Little(bytes, body + 4, 4);
      contents.bitsPerSample = static_cast<uint16_t>(Little(bytes, body + 14, 2));
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      if (!haveFormat) break;
      // Other bit depths return no samples and leave problem empty.
      if (contents.bitsPerSample == 16)
        for (size_t i = 0; i + 1 < size; i += 2)
          contents.samples.push_back(static_cast<int16_t>(Little(bytes, body + i, 2)));
      return contents;
    }
    // A chunk of odd size is followed by one pad byte.
    at = body + size + (size & 1);
  }
  contents.problem = haveFormat ? "no data chunk" : "no PCM format chunk before the data";
  return contents;
}
