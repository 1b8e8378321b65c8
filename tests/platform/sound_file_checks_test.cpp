// The checks the sound output makes before the mixer takes a file, over crafted headers.

#include "platform/media/sound_file_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "support/game_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the value little-endian, low byte first; Put32 builds on it, so Put32(b, 24, 48000)
// stores 0x80, 0xBB, 0x00, 0x00 at offsets 24 to 27.
void Put16(Bytes& b, std::size_t at, uint16_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }
void Put32(Bytes& b, std::size_t at, uint32_t v) { Put16(b, at, uint16_t(v)), Put16(b, at + 2, uint16_t(v >> 16)); }

// A generated effect: its format chunk at 12, its fields from 20, its samples' chunk at 36.
Bytes GeneratedEffect() {
  // A missing file yields an empty vector, which the size assertion in the test then stops on.
  std::ifstream in(GeneratedGamePath() + "/SOUND/ERROR.WAV", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundFileChecks, AWaveIsTakenOnlyInAFormatTheMixerPlays) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> change;
    bool playable;
  };
  // Offsets follow the canonical RIFF wave header: 8 the WAVE tag, 16 the format chunk's size, 20
  // the format tag, 22 channels, 24 sample rate, 32 block alignment, 34 bits per sample. The last
  // case renames the format chunk and gives it a size past the file's end, so the chunk walk
  // itself must stop.
  const Case cases[] = {
      {"the generated effect", [](Bytes&) {}, true},
      {"stereo at 48,000 of 8 bits",
       [](Bytes& b) { Put16(b, 22, 2), Put32(b, 24, 48000), Put16(b, 32, 2), Put16(b, 34, 8); }, true},
      {"a rate of 1", [](Bytes& b) { Put32(b, 24, 1); }, false},
      {"a rate of 0", [](Bytes& b) { Put32(b, 24, 0); }, false},
      {"a rate of 4,000,000", [](Bytes& b) { Put32(b, 24, 4'000'000); }, false},
      {"no channel", [](Bytes& b) { Put16(b, 22, 0); }, false},
      {"nine channels", [](Bytes& b) { Put16(b, 22, 9); }, false},
      {"samples of 7 bits", [](Bytes& b) { Put16(b, 34, 7); }, false},
      {"a block that is not one sample", [](Bytes& b) { Put16(b, 32, 7); }, false},
      {"compressed samples", [](Bytes& b) { Put16(b, 20, 2); }, false},
      {"a format chunk too short", [](Bytes& b) { Put32(b, 16, 8); }, false},
      {"no format chunk", [](Bytes& b) { b[12] = 'j'; }, false},
      {"no samples' chunk", [](Bytes& b) { b[36] = 'j'; }, false},
      {"not a wave", [](Bytes& b) { b[8] = 'X'; }, false},
      {"cut inside the format", [](Bytes& b) { b.resize(30); }, false},
      {"a chunk longer than the file", [](Bytes& b) { b[12] = 'j', Put32(b, 16, 0xFFFFFFF0); }, false},
  };
  const Bytes effect = GeneratedEffect();
  ASSERT_GT(effect.size(), 44u);
  // Each case changes a fresh copy, so one case's damage never carries into the next.
  for (const Case& c : cases) {
    Bytes wave = effect;
    c.change(wave);
    EXPECT_EQ(IsPlayableWave(wave), c.playable) << c.what;
  }
}

// Whole milliseconds come back (1.5 s gives 1500). A length under a millisecond, over 3600 s,
// zero, negative, infinite or NaN gives 0, the untimed case.
TEST(SoundFileChecks, ASequencesEndIsTimedOnlyForALengthATimerCanHold) {
  struct Case {
    double seconds;
    uint32_t ms;
  };
  const Case cases[] = {{1.5, 1500},      {0.0004, 0}, {3600, 3'600'000}, {3600.5, 0},
                        {4.5e9, 0},       {0, 0},      {-2, 0},           {std::numeric_limits<double>::infinity(), 0},
                        {std::nan(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(SequenceEndDelayMs(c.seconds), c.ms) << c.seconds;
}

}  // namespace
