/*
 * Holds the music and effect file tables and the device handling of both players. Open closes any
 * open device before opening a new one, and Play starts the device with a notice when the play
 * ends. The notice then frees the device for an effect, or replays it for music.
 */
#include "sound/sound.h"

const char* const MusicFiles[MusicTrackCount] = {
    "",
    "SOUND\\KOUSHIN.MID",  // season update
    "SOUND\\GOUZOKU.MID",  // map music by house rank, 0 to 5
    "SOUND\\GOUZOKU.MID",
    "SOUND\\DAIMYOU.MID",
    "SOUND\\SENGOKU.MID",
    "SOUND\\HASYA.MID",
    "SOUND\\TENBITO.MID",
    "SOUND\\KASSEN.MID",  // battles
    "SOUND\\CHOUTEI.MID",
    "SOUND\\END.MID",
    "SOUND\\MAKE.MID",
    "SOUND\\GOOD.MID",  // good news
    "SOUND\\BAD.MID",   // bad news
    "",
};

const char* const SoundFiles[SoundEffectCount] = {
    "SOUND\\ERROR.WAV",  "SOUND\\HIKINUKI.WAV", "SOUND\\FAIL.WAV",    "SOUND\\KOUGEKI.WAV", "SOUND\\TOTSU.WAV",
    "SOUND\\TEPPOU.WAV", "SOUND\\ZENSHIN.WAV",  "SOUND\\KOUTAI.WAV",  "SOUND\\KYOUSHU.WAV", "SOUND\\HOUI.WAV",
    "SOUND\\SEIKOU.WAV", "SOUND\\SHIPPAI.WAV",  "SOUND\\KOUSHIN.WAV", "SOUND\\TAIKOU.WAV",
};

Sound::~Sound() { Close(); }

// On failure, isOpen stays 0 because Close cleared it, and deviceId keeps the previous id, so Play
// and Stop do nothing.
uint32_t Sound::Open(const char* fileName) {
  Close();
  MciDeviceId opened = 0;
  const uint32_t result = MciOpen(fileName, opened);
  if (result == MciOk) {
    deviceId = opened;
    isOpen = 1;
  }
  return CheckError(result);
}

uint32_t Sound::Play() {
  if (!isOpen) return 0;
  return CheckError(PlayWithNotify(deviceId));
}

void Sound::Stop() {
  if (isOpen) MciStop(deviceId);
}

void Sound::Close() {
  if (!isOpen) return;
  MciClose(deviceId);
  isOpen = 0;
}

// Notices from any device other than the one opened last are ignored.
void Sound::MciNotify(unsigned, MciDeviceId device) {
  if (device != deviceId) return;
  Stop();
  Close();
}

// Errors are never shown: a sound that cannot play stays silent and the game goes on.
uint32_t Sound::CheckError(uint32_t code) { return code; }

// Stop leaves the device open, so Play can start it again, and this makes the track loop.
void Music::MciNotify(unsigned, MciDeviceId device) {
  if (device != deviceId) return;
  Stop();
  Play();
}
