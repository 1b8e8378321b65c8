#pragma once
// The program's own sound output on SDL2_mixer: MIDI through FluidSynth with a General MIDI
// soundfont, WAV natively. The mixer opens at the first load; with no audio device, or with SDL's
// dummy driver, it stays closed and every file plays in silence, never ending.

#include <memory>

#include "platform/mci.h"

std::unique_ptr<AudioOutput> MakeSdlAudioOutput();
