#pragma once
// The ending's own music player: a track played once or looping, whatever the game's sound switch
// says, since the ending is the game's last word.

#include "sound/sound.h"

class TEndingMidi : public Sound {
 public:
  // Plays the open file unless it plays already; loop: start again at every end.
  void Play(bool loopIt);
  void Stop();
  // The end of a play: again when looping, else the device is closed.
  void MciNotify(unsigned flags, MciDeviceId device) override;

  uint8_t playing = 0;
  uint8_t loop = 0;
  uint8_t stopped = 0;
};
