#pragma once
// Reads a standard MIDI file into its notes and its length in seconds: the data builder checks its
// music with it, and the sound output learns where a sequence ends.

#include <cstdint>
#include <string>
#include <vector>

// What a file holds, read back.
struct MidiNote {
  uint8_t channel;
  uint8_t key;
  uint8_t velocity;
  double start;  // seconds
  double end;
};
struct MidiContents {
  std::string problem;  // empty when the file parsed
  uint16_t format = 0;
  uint16_t trackCount = 0;
  double length = 0;            // seconds to the last end-of-track
  int programs[16];             // the program each channel was set to, -1 none
  std::vector<MidiNote> notes;  // in order of their start
};
MidiContents ReadMidi(const std::vector<uint8_t>& bytes);
