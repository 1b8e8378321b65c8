#pragma once
// WAV files of 16-bit PCM: written from samples, and read back for the check and the tests.

#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> WaveFileBytes(const std::vector<int16_t>& samples, uint32_t sampleRate);

struct WaveContents {
  std::string problem;  // empty when the file parsed
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  std::vector<int16_t> samples;  // for 16-bit files
};
WaveContents ReadWave(const std::vector<uint8_t>& bytes);
