/*
 * Play, Stop and the device's end notice share playing, loop and stopped, so a looping track
 * restarts at each end.
 */
#include "ui/ending_music.h"

void TEndingMidi::Play(bool loopIt) {
  loop = loopIt ? 1 : 0;
  if (!playing) playing = isOpen && Sound::Play() == 0 ? 1 : 0;
}

void TEndingMidi::Stop() {
  if (!playing || stopped) return;
  Sound::Stop();
  stopped = 1;
}

void TEndingMidi::MciNotify(unsigned, MciDeviceId device) {
  if (device != deviceId) return;
  playing = 0;
  stopped = 0;
  Sound::Stop();
  if (loop)
    Play(true);
  else
    Close();
}
