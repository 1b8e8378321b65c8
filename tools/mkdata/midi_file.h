#pragma once
// Standard MIDI files of type 1: tracks built from timed events and written as bytes (read back by
// platform/midi_reader.h).

#include <cstdint>
#include <string>
#include <vector>

// One track of timed events. Events at the same tick keep this order: settings, note ends, note starts,
// so a note that ends where the next begins never cuts it.
class MidiTrack {
 public:
  void Name(const std::string& name);
  void Tempo(uint32_t tick, uint32_t microsecondsPerQuarter);
  void TimeSignature(uint32_t tick, uint8_t beatsPerBar);
  void Program(uint32_t tick, uint8_t channel, uint8_t program);
  void Control(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value);
  void Note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity);
  // The track ends here (its end-of-track event), at least after its last event.
  void EndAt(uint32_t tick) { end_ = tick; }
  // The MTrk chunk.
  std::vector<uint8_t> Chunk() const;

 private:
  struct Event {
    uint32_t tick;
    int order;  // 0 settings, 1 note end, 2 note start
    std::vector<uint8_t> bytes;
  };
  void Add(uint32_t tick, int order, std::vector<uint8_t> bytes);
  std::vector<Event> events_;
  uint32_t end_ = 0;
};

std::vector<uint8_t> MidiFileBytes(uint16_t ticksPerQuarter, const std::vector<MidiTrack>& tracks);
