#include "platform/media/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <strings.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/media/sound_file_checks.h"
#include "platform/midi_reader.h"
#include "platform/qt/loop_control.h"

namespace {

constexpr int Channels = 8;
// The Debian General MIDI soundfonts, in order of preference, unless SDL_SOUNDFONTS names one.
const char* const SoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// Every start of the music or of a channel takes a new play number, and so does every halt. The
// mixer's end callbacks run on its own thread and carry the number they find, so on the loop's
// thread an end is taken only when it belongs to the play that is still current.
std::atomic<uint64_t> musicPlay{0};
std::atomic<uint64_t> channelPlay[Channels];

bool IsMidiFile(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot != std::string::npos &&
         (strcasecmp(path.c_str() + dot, ".MID") == 0 || strcasecmp(path.c_str() + dot, ".MIDI") == 0);
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A wave the mixer can take, from the bytes checked; nullptr for any other.
Mix_Chunk* LoadWave(const std::string& path) {
  const std::vector<uint8_t> bytes = FileBytes(path);
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) || !IsPlayableWave(bytes))
    return nullptr;
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

// Where a sequence ends, in seconds; 0 when the file does not say. The synthesiser keeps a sequence
// "playing" while its last notes die away, so its end is taken from the file, and a track that
// loops starts again on the beat.
double SequenceLength(const std::string& path) {
  const MidiContents contents = ReadMidi(FileBytes(path));
  return contents.problem.empty() ? contents.length : 0;
}

bool FileExists(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0;
}

class SdlAudioOutput;
SdlAudioOutput* openOutput = nullptr;  // the output that holds the mixer

class SdlAudioOutput : public AudioOutput {
 public:
  ~SdlAudioOutput() override {
    if (state_ != State::Open) return;
    Mix_HookMusicFinished(nullptr);
    Mix_ChannelFinished(nullptr);
    for (auto& entry : items_) Free(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
    openOutput = nullptr;
  }

  bool Load(MciDeviceId device, const std::string& hostPath) override {
    if (!EnsureOpen()) return true;  // silence: every readable file "plays"
    Item item;
    if (IsMidiFile(hostPath)) {
      item.music = Mix_LoadMUS(hostPath.c_str());
      item.endDelayMs = SequenceEndDelayMs(SequenceLength(hostPath));
    } else {
      item.chunk = LoadWave(hostPath);
    }
    if (!item.music && !item.chunk) return false;
    items_[device] = item;
    return true;
  }

  void Start(MciDeviceId device) override {
    auto it = items_.find(device);
    if (it == items_.end()) return;
    Halt(device);
    Item& item = it->second;
    if (item.music) {
      if (musicDevice_ != 0 && musicDevice_ != device) {
        // Only one sequence sounds at a time: the one playing ends here.
        const MciDeviceId ended = musicDevice_;
        LoopControl::PostFromAnyThread([ended] { MciPlaybackEnded(ended); });
      }
      HaltMusic();  // also the dying notes of a sequence whose end has been told
      musicDevice_ = device;
      activeMusicPlay_ = ++musicPlay;
      if (Mix_PlayMusic(item.music, 0) != 0) {
        ReportEnd(device);
      } else if (item.endDelayMs > 0) {
        const auto play = static_cast<uintptr_t>(activeMusicPlay_);
        SDL_AddTimer(item.endDelayMs, OnSequenceEnd, reinterpret_cast<void*>(play));
      }
      return;
    }
    const int channel = FreeChannel();
    if (channel < 0) {
      ReportEnd(device);
      return;
    }
    item.channel = channel;
    channelDevice_[channel] = device;
    activeChannelPlay_[channel] = ++channelPlay[channel];
    if (Mix_PlayChannel(channel, item.chunk, 0) < 0) ReportEnd(device);
  }

  void Halt(MciDeviceId device) override {
    auto it = items_.find(device);
    if (it == items_.end()) return;
    Item& item = it->second;
    if (item.music && musicDevice_ == device) HaltMusic();
    if (item.chunk && item.channel >= 0) {
      ++channelPlay[item.channel];
      activeChannelPlay_[item.channel] = 0;
      channelDevice_[item.channel] = 0;
      Mix_HaltChannel(item.channel);
      item.channel = -1;
    }
  }

  void Unload(MciDeviceId device) override {
    auto it = items_.find(device);
    if (it == items_.end()) return;
    Halt(device);
    Free(it->second);
    items_.erase(it);
  }

 private:
  enum class State { Unknown, Silent, Open };
  struct Item {
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
    uint32_t endDelayMs = 0;  // for a sequence, when its end is timed
  };

  // Opens the mixer once; false means silence for good.
  bool EnsureOpen() {
    if (state_ != State::Unknown) return state_ == State::Open;
    state_ = State::Silent;
    if (openOutput) return false;  // the mixer is global: one output holds it
    // SDL would turn Ctrl+C and kill into quit events that only an SDL event loop reads; the
    // signals stay the shell's and the system's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
      return false;
    }
    Mix_Init(MIX_INIT_MID);
    if (!std::getenv("SDL_SOUNDFONTS")) {
      for (const char* font : SoundFonts) {
        if (!FileExists(font)) continue;
        Mix_SetSoundFonts(font);
        break;
      }
    }
    Mix_AllocateChannels(Channels);
    Mix_HookMusicFinished(OnMusicFinished);
    Mix_ChannelFinished(OnChannelFinished);
    openOutput = this;
    state_ = State::Open;
    return true;
  }

  void HaltMusic() {
    ++musicPlay;
    activeMusicPlay_ = 0;
    musicDevice_ = 0;
    Mix_HaltMusic();
  }

  int FreeChannel() const {
    for (int channel = 0; channel < Channels; ++channel)
      if (channelDevice_[channel] == 0) return channel;
    return -1;
  }

  static void Free(Item& item) {
    if (item.music) Mix_FreeMusic(item.music);
    if (item.chunk) Mix_FreeChunk(item.chunk);
    item = Item{};
  }

  // A play that could not start ends at once, as seen from the loop.
  static void ReportEnd(MciDeviceId device) {
    LoopControl::PostFromAnyThread([device] { MciPlaybackEnded(device); });
  }

  // On the mixer's thread: no mixer calls here, only the hand-over to the loop.
  static void OnMusicFinished() {
    const uint64_t play = musicPlay.load();
    LoopControl::PostFromAnyThread([play] {
      if (openOutput) openOutput->MusicEnded(play);
    });
  }
  // On the timer's thread, when the sequence has reached its last event.
  static Uint32 OnSequenceEnd(Uint32, void* param) {
    const uint64_t play = reinterpret_cast<uintptr_t>(param);
    LoopControl::PostFromAnyThread([play] {
      if (openOutput) openOutput->MusicEnded(play);
    });
    return 0;  // once
  }
  static void OnChannelFinished(int channel) {
    if (channel < 0 || channel >= Channels) return;
    const uint64_t play = channelPlay[channel].load();
    LoopControl::PostFromAnyThread([channel, play] {
      if (openOutput) openOutput->ChannelEnded(channel, play);
    });
  }

  void MusicEnded(uint64_t play) {
    if (play != activeMusicPlay_ || musicDevice_ == 0) return;
    const MciDeviceId device = musicDevice_;
    musicDevice_ = 0;
    activeMusicPlay_ = 0;
    MciPlaybackEnded(device);
  }
  void ChannelEnded(int channel, uint64_t play) {
    if (play != activeChannelPlay_[channel] || channelDevice_[channel] == 0) return;
    const MciDeviceId device = channelDevice_[channel];
    channelDevice_[channel] = 0;
    activeChannelPlay_[channel] = 0;
    if (auto it = items_.find(device); it != items_.end()) it->second.channel = -1;
    MciPlaybackEnded(device);
  }

  State state_ = State::Unknown;
  std::map<MciDeviceId, Item> items_;
  MciDeviceId musicDevice_ = 0;
  uint64_t activeMusicPlay_ = 0;
  MciDeviceId channelDevice_[Channels] = {};
  uint64_t activeChannelPlay_[Channels] = {};
};

}  // namespace

std::unique_ptr<AudioOutput> MakeSdlAudioOutput() { return std::make_unique<SdlAudioOutput>(); }
