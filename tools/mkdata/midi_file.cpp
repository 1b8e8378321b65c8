/*
 * Turns MidiTrack events into the bytes of a standard MIDI file. Each event keeps a tick and an
 * order for events at the same tick. Chunk sorts a copy and writes each event after its delta from
 * the one before, then the end-of-track event at end_. MidiFileBytes puts the MThd header before
 * every track's chunk.
 */
#include "tools/mkdata/midi_file.h"

#include <algorithm>

namespace {

// Writes big-endian: PutBig(out, 6, 4) appends 00 00 00 06.
void PutBig(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Writes a variable-length quantity: 7-bit groups, most significant first, with bit 7 set on every
// byte but the last. For example, 200 splits into 0x01 and 0x48 and is written 0x81 0x48, while 0
// becomes the single byte 0x00. Five groups hold any 32-bit value.
void PutVariable(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
  out.push_back(groups[0]);
}

// A meta event: FF, its type, the data length as a variable-length quantity, then the data.
std::vector<uint8_t> Meta(uint8_t type, std::vector<uint8_t> data) {
  std::vector<uint8_t> bytes = {0xFF, type};
  PutVariable(bytes, static_cast<uint32_t>(data.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

}  // namespace

void MidiTrack::Add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
  events_.push_back({tick, order, std::move(bytes)});
  // Raises end_ only when the new tick is later; EndAt replaces it outright.
  end_ = std::max(end_, tick);
}

void MidiTrack::Name(const std::string& name) { Add(0, 0, Meta(0x03, {name.begin(), name.end()})); }

void MidiTrack::Tempo(uint32_t tick, uint32_t microsecondsPerQuarter) {
  Add(tick, 0,
      Meta(0x51, {static_cast<uint8_t>(microsecondsPerQuarter >> 16), static_cast<uint8_t>(microsecondsPerQuarter >> 8),
                  static_cast<uint8_t>(microsecondsPerQuarter)}));
}

// The data is the numerator, then the denominator as a power of two (2, a quarter), 24 MIDI clocks
// per click and 8 thirty-seconds per quarter.
void MidiTrack::TimeSignature(uint32_t tick, uint8_t beatsPerBar) { Add(tick, 0, Meta(0x58, {beatsPerBar, 2, 24, 8})); }

void MidiTrack::Program(uint32_t tick, uint8_t channel, uint8_t program) {
  // The channel sits in the low nibble of the status byte, so it has to be 0-15.
  Add(tick, 0, {static_cast<uint8_t>(0xC0 | channel), program});
}

void MidiTrack::Control(uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value) {
  Add(tick, 0, {static_cast<uint8_t>(0xB0 | channel), controller, value});
}

void MidiTrack::Note(uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity) {
  // The end is a note-off with velocity 0 and order 1. A zero length is stretched to one tick,
  // because at the same tick order 1 would sort the end before its start.
  Add(tick, 2, {static_cast<uint8_t>(0x90 | channel), key, velocity});
  Add(tick + std::max(length, 1u), 1, {static_cast<uint8_t>(0x80 | channel), key, 0});
}

std::vector<uint8_t> MidiTrack::Chunk() const {
  std::vector<Event> sorted = events_;
  // The stable sort keeps events of equal tick and order in the order they were added.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  uint32_t now = 0;
  for (const Event& e : sorted) {
    PutVariable(body, e.tick - now);
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  // The end-of-track event FF 2F 00 follows end_ - now ticks after the last event.
  PutVariable(body, end_ - now);
  const std::vector<uint8_t> end = Meta(0x2F, {});
  body.insert(body.end(), end.begin(), end.end());
  std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
  // The length counts the body only, not the MTrk tag or the length field itself.
  PutBig(chunk, static_cast<uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

std::vector<uint8_t> MidiFileBytes(uint16_t ticksPerQuarter, const std::vector<MidiTrack>& tracks) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  // Header fields, each big-endian: length 6, format 1 (tracks played together), the track count,
  // then ticks per quarter note.
  PutBig(out, 6, 4);
  PutBig(out, 1, 2);
  PutBig(out, static_cast<uint32_t>(tracks.size()), 2);
  PutBig(out, ticksPerQuarter, 2);
  for (const MidiTrack& track : tracks) {
    const std::vector<uint8_t> chunk = track.Chunk();
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}
