#pragma once
// A sequence whose tempo changes on every beat, with a short note on each: the hard case for turning
// ticks into seconds. Beat k lasts a quarter second when k is even and half a second when it is odd,
// so its start lies at 0.25 x (k + k / 2) seconds, and its note sounds for half the beat.

#include <cstdint>
#include <vector>

#include "tools/mkdata/midi_file.h"

constexpr uint16_t TempoLadderDivision = 480;

inline uint32_t TempoLadderTempo(int beat) { return beat % 2 == 0 ? 250000 : 500000; }
inline double TempoLadderBeatStart(int beat) { return 0.25 * (beat + beat / 2); }

inline std::vector<uint8_t> TempoLadderMidi(int beats) {
  MidiTrack track;
  for (int beat = 0; beat < beats; ++beat) {
    const uint32_t tick = static_cast<uint32_t>(beat) * TempoLadderDivision;
    track.Tempo(tick, TempoLadderTempo(beat));
    track.Note(tick, TempoLadderDivision / 2, 0, static_cast<uint8_t>(48 + beat % 24), 100);
  }
  track.EndAt(static_cast<uint32_t>(beats) * TempoLadderDivision);
  return MidiFileBytes(TempoLadderDivision, {track});
}
