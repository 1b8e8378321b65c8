// The program's own sound output, heard for real: SDL's disk driver writes what the mixer plays
// to a file, so a generated track (through FluidSynth and the soundfont) and an effect can be
// checked for sound.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/event_loop.h"
#include "platform/mci.h"
#include "platform/media/sdl_audio_output.h"
#include "platform/midi_reader.h"
#include "support/game_folder.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { hadOld_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

// The loudness of 16-bit samples between two byte offsets of the written output.
double Rms(const std::vector<char>& bytes, size_t from, size_t to) {
  double sum = 0;
  size_t count = 0;
  for (size_t at = from & ~size_t{1}; at + 1 < std::min(to, bytes.size()); at += 2, ++count) {
    const auto low = static_cast<uint8_t>(bytes[at]), high = static_cast<uint8_t>(bytes[at + 1]);
    const auto sample = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
    sum += static_cast<double>(sample) * sample;
  }
  return count ? std::sqrt(sum / count) : 0;
}

size_t SizeOf(const std::string& path) {
  std::error_code ignored;
  return static_cast<size_t>(std::filesystem::file_size(path, ignored));
}

void Play(const std::string& path, double seconds) {
  MciDeviceId device = 0;
  ASSERT_EQ(MciOpen(path, device), MciOk) << path;
  ASSERT_EQ(MciPlay(device, nullptr), MciOk);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  MciClose(device);
}

TEST(SdlAudio, AGeneratedTrackAndAnEffectAreHeard) {
  const std::string output = ArtifactPath("sdl_disk_audio.raw");
  std::filesystem::remove(output);
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", output);
  size_t musicEnd = 0;
  {
    std::unique_ptr<AudioOutput> sdl = MakeSdlAudioOutput();
    SetAudioOutput(sdl.get());
    Play(GeneratedGamePath() + "/SOUND/KASSEN.MID", 1.5);
    musicEnd = SizeOf(output);
    Play(GeneratedGamePath() + "/SOUND/TEPPOU.WAV", 0.6);
    SetAudioOutput(nullptr);
  }  // the mixer closes and the file is complete
  std::ifstream in(output, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(musicEnd, 0u) << "the disk driver wrote nothing";
  ASSERT_GT(bytes.size(), musicEnd);
  EXPECT_GT(Rms(bytes, 0, musicEnd), 300) << "the track is silent";
  EXPECT_GT(Rms(bytes, musicEnd, bytes.size()), 300) << "the effect is silent";
}

class EndRecorder : public TMci {
 public:
  void MciNotify(unsigned flags, MciDeviceId) override { ends.push_back(flags); }
  std::vector<unsigned> ends;
};

// A quarter-second note at middle C, the smallest whole sequence.
const std::vector<char> ShortSequence = {
    'M',        'T',        'h', 'd', 0,          0,    0,          6,  0, 0, 0,          1,    1,
    char(0xE0),                                                          // type 0, one track, 480 a beat
    'M',        'T',        'r', 'k', 0,          0,    0,          13,  //
    0,          char(0x90), 60,  100, char(0x81), 0x70, char(0x80), 60, 0, 0, char(0xFF), 0x2F, 0};  // on, off, end

TEST(SdlAudio, TheEndsOfPlaysComeBackThroughTheLoop) {
  const std::string sequence = ArtifactPath("short_sequence.mid");
  std::ofstream(sequence, std::ios::binary).write(ShortSequence.data(), std::streamsize(ShortSequence.size()));
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", ArtifactPath("sdl_disk_audio_ends.raw"));
  std::unique_ptr<AudioOutput> sdl = MakeSdlAudioOutput();
  SetAudioOutput(sdl.get());
  EndRecorder music, effect;
  MciDeviceId musicDevice = 0, effectDevice = 0;
  ASSERT_EQ(MciOpen(sequence, musicDevice), MciOk);
  ASSERT_EQ(MciOpen(GeneratedGamePath() + "/SOUND/ERROR.WAV", effectDevice), MciOk);
  music.PlayWithNotify(musicDevice);
  effect.PlayWithNotify(effectDevice);
  const auto start = std::chrono::steady_clock::now();
  double musicEnded = 0;
  while ((music.ends.empty() || effect.ends.empty()) &&
         std::chrono::steady_clock::now() < start + std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PumpWaitingMessages();
    if (!music.ends.empty() && musicEnded == 0)
      musicEnded = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The synthesiser would keep the sequence going for seconds while its note dies away; a looping
  // track must start again on the beat.
  EXPECT_LT(musicEnded, 1.5) << "the end is told at the sequence's last event";
  EXPECT_EQ(music.ends, std::vector<unsigned>{MciNotifySuccessful}) << "the sequence ran out";
  EXPECT_EQ(effect.ends, std::vector<unsigned>{MciNotifySuccessful}) << "the effect ran out";
  MciClose(musicDevice);
  MciClose(effectDevice);
  PumpWaitingMessages();
  EXPECT_EQ(music.ends.size(), 1u) << "closing an ended device says nothing more";
  SetAudioOutput(nullptr);
}

// The shell's Ctrl+C and a plain kill must still end the program once the mixer runs: SDL would
// otherwise take both signals over for events the program never reads.
TEST(SdlAudio, TheOpenMixerLeavesInterruptAndTerminateAlone) {
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", ArtifactPath("sdl_disk_audio_signals.raw"));
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigaction(SIGINT, &defaults, nullptr);
  sigaction(SIGTERM, &defaults, nullptr);
  std::unique_ptr<AudioOutput> sdl = MakeSdlAudioOutput();
  SetAudioOutput(sdl.get());
  MciDeviceId device = 0;
  ASSERT_EQ(MciOpen(GeneratedGamePath() + "/SOUND/ERROR.WAV", device), MciOk);  // the mixer opens here
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << strsignal(signal) << " was taken over";
  }
  MciClose(device);
  SetAudioOutput(nullptr);
}

// A damaged effect or sequence reaches neither the mixer's conversion nor its timer: an effect
// whose rate is 1 does not open, a sequence whose tempo makes it last 4.5e9 s plays untimed, and the
// sound goes on.
TEST(SdlAudio, ADamagedEffectOrSequenceIsSilenceNotAFault) {
  std::ifstream in(GeneratedGamePath() + "/SOUND/ERROR.WAV", std::ios::binary);
  std::vector<char> wave{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(wave.size(), 44u);
  wave[24] = 1, wave[25] = wave[26] = wave[27] = 0;  // one sample a second
  const std::string badWave = ArtifactPath("rate_one.wav");
  std::ofstream(badWave, std::ios::binary).write(wave.data(), std::streamsize(wave.size()));
  // One track of one tick a beat: the slowest tempo, and the end of the track the longest delta later.
  std::vector<char> endless = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 1, 'M', 'T', 'r', 'k', 0, 0, 0, 14};
  const char events[] =
      "\x00\xFF\x51\x03\xFF\xFF\xFF"  // at once, a beat of 16.8 s
      "\xFF\xFF\xFF\x7F"              // 268,435,455 ticks later
      "\xFF\x2F\x00";                 // the end of the track
  endless.insert(endless.end(), events, events + 14);
  ASSERT_GT(ReadMidi(std::vector<uint8_t>(endless.begin(), endless.end())).length, 4.5e9);
  const std::string longSequence = ArtifactPath("endless_sequence.mid");
  std::ofstream(longSequence, std::ios::binary).write(endless.data(), std::streamsize(endless.size()));
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", ArtifactPath("sdl_disk_audio_damaged.raw"));
  std::unique_ptr<AudioOutput> sdl = MakeSdlAudioOutput();
  SetAudioOutput(sdl.get());
  MciDeviceId device = 0;
  EXPECT_EQ(MciOpen(badWave, device), MciErrorCannotPlay);
  ASSERT_EQ(MciOpen(longSequence, device), MciOk);
  EXPECT_EQ(MciPlay(device, nullptr), MciOk);
  EXPECT_EQ(MciClose(device), MciOk);
  Play(GeneratedGamePath() + "/SOUND/ERROR.WAV", 0.1);
  SetAudioOutput(nullptr);
}

TEST(SdlAudio, ADummyDriverIsSilenceNotAnError) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::unique_ptr<AudioOutput> sdl = MakeSdlAudioOutput();
  SetAudioOutput(sdl.get());
  MciDeviceId device = 0;
  EXPECT_EQ(MciOpen(GeneratedGamePath() + "/SOUND/ERROR.WAV", device), MciOk);
  EXPECT_EQ(MciPlay(device, nullptr), MciOk);
  EXPECT_EQ(MciClose(device), MciOk);
  SetAudioOutput(nullptr);
}

}  // namespace
