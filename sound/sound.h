#pragma once
// The game object's two players. Sound plays one effect at a time and frees its device when the
// effect ends; Music plays the background track and starts it again at every end, so it loops.
// Nothing here ever shows an error: a file that cannot be played simply stays silent.

#include <cstdint>

#include "platform/mci.h"

class Sound : public TMci {
 public:
  Sound() = default;
  ~Sound() override;

  // Opens a file, closing the open device first; returns 0 or the device's error code.
  uint32_t Open(const char* fileName);
  // Plays the open device from its start, with a notice when the play ends.
  uint32_t Play();
  void Stop();
  void Close();
  // A play has ended: an effect frees its device.
  void MciNotify(unsigned flags, MciDeviceId device) override;
  // Passes the result on; errors are never shown.
  virtual uint32_t CheckError(uint32_t code);

  MciDeviceId deviceId = 0;  // the device opened last, kept after closing
  uint8_t isOpen = 0;        // 1 while a device is open
};

class Music : public Sound {
 public:
  // A play of the current track has ended: it starts again from the beginning.
  void MciNotify(unsigned flags, MciDeviceId device) override;
};

// The background tracks by number; 0 and 14 name no file. Paths are relative to ProgramDirectory.
constexpr int MusicTrackCount = 15;
extern const char* const MusicFiles[MusicTrackCount];
// The sound effects by number.
constexpr int SoundEffectCount = 14;
extern const char* const SoundFiles[SoundEffectCount];

// Track numbers the callers name.
constexpr int32_t SeasonMusic = 1;
constexpr int32_t BattleMusic = 8;
constexpr int32_t GoodNewsMusic = 12;
constexpr int32_t BadNewsMusic = 13;
// The error sound: refusals and system messages.
constexpr int32_t ErrorSound = 0;
