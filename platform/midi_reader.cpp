/*
 * Parses a standard MIDI file: the header, then each track chunk in turn, then the notes timed in
 * seconds. Each track is read by its own ByteReader bounded to the chunk. Notes are paired by
 * channel and key while ticks accumulate, and tempo events from every track gather in one map.
 * Only after all tracks does a TempoMap turn ticks into seconds. Any problem returns early, with
 * problem set and contents only partly filled.
 */
#include "platform/midi_reader.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>

namespace {

// Reads the file's bytes in order; every read past the end marks the reader failed.
class ByteReader {
 public:
  // Reads past end_ return 0, so a caller can read a whole event and then check Failed once.
  ByteReader(const std::vector<uint8_t>& bytes, size_t begin, size_t end) : bytes_(bytes), at_(begin), end_(end) {}
  bool AtEnd() const { return at_ >= end_; }
  bool Failed() const { return failed_; }
  uint8_t Byte() {
    if (at_ >= end_) {
      failed_ = true;
      return 0;
    }
    return bytes_[at_++];
  }
  // Big-endian: Big(2) on 0x01 0xE0 gives 480.
  uint32_t Big(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | Byte();
    return value;
  }
  // A variable-length number gives 7 bits per byte, and a set top bit means another byte follows.
  // For example, 0x81 0x00 gives 128. A fifth byte fails the read.
  uint32_t Variable() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const uint8_t b = Byte();
      value = (value << 7) | (b & 0x7F);
      if (!(b & 0x80)) return value;
    }
    failed_ = true;
    return value;
  }
  // std::min keeps end_ - at_ from wrapping. A count past the end moves to the end and marks the
  // reader failed.
  void Skip(uint32_t count) {
    if (count > end_ - std::min(at_, end_)) failed_ = true;
    at_ = std::min(end_, at_ + count);
  }
  size_t At() const { return at_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_;
  size_t end_;
  bool failed_ = false;
};

struct TickNote {
  uint8_t channel, key, velocity;
  uint32_t start, end;
};

// Ticks to seconds. The seconds at each tempo change are summed once, so a tick's time is a search
// and a step, however many changes and notes the file holds.
class TempoMap {
 public:
  // The std::map hands tempos over in tick order, so seconds grows as a running sum. With division
  // 480, 500000 at tick 0 and 250000 at tick 960, the second change sits at 960 * 500000 / 1e6 /
  // 480 = 1.0 s.
  TempoMap(const std::map<uint32_t, uint32_t>& tempos, uint32_t division) : division_(division) {
    double seconds = 0;
    for (const auto& [tick, tempo] : tempos) {
      if (!changes_.empty()) seconds += SpanSeconds(changes_.back(), tick);
      changes_.push_back({tick, tempo, seconds});
    }
  }
  // With the map above, tick 1440 gives 1.0 + 480 * 250000 / 1e6 / 480 = 1.25 s.
  double Seconds(uint32_t tick) const {
    // The last change at or before the tick; the map always holds one at tick 0.
    auto after = std::upper_bound(changes_.begin(), changes_.end(), tick,
                                  [](uint32_t t, const Change& change) { return t < change.tick; });
    const Change& from = *std::prev(after);
    return from.seconds + SpanSeconds(from, tick);
  }

 private:
  struct Change {
    uint32_t tick;
    uint32_t tempo;  // microseconds a quarter from here on
    double seconds;  // the time of this tick
  };
  double SpanSeconds(const Change& from, uint32_t tick) const {
    // from is never after tick, so the subtraction cannot wrap.
    return static_cast<double>(tick - from.tick) * from.tempo / 1e6 / division_;
  }

  std::vector<Change> changes_;
  uint32_t division_;
};

}  // namespace

MidiContents ReadMidi(const std::vector<uint8_t>& bytes) {
  MidiContents contents;
  // Channels with no program change keep -1.
  std::fill(std::begin(contents.programs), std::end(contents.programs), -1);
  ByteReader header(bytes, 0, bytes.size());
  // Checks the header chunk's tag and its length of 6.
  if (header.Big(4) != 0x4D546864 || header.Big(4) != 6) {
    contents.problem = "no MIDI header";
    return contents;
  }
  contents.format = static_cast<uint16_t>(header.Big(2));
  contents.trackCount = static_cast<uint16_t>(header.Big(2));
  const uint32_t division = header.Big(2);
  // A division of 0 would divide by zero in the tempo map. A set top bit means SMPTE frame timing
  // rather than ticks a quarter, and it is refused.
  if (header.Failed() || division == 0 || (division & 0x8000)) {
    contents.problem = "a bad header";
    return contents;
  }
  // 500000 µs a quarter is the standard tempo until a tempo event. The entry at tick 0 is what
  // TempoMap::Seconds relies on.
  std::map<uint32_t, uint32_t> tempos = {{0, 500000}};
  std::vector<TickNote> notes;
  uint32_t lastTick = 0;
  size_t at = header.At();
  for (int t = 0; t < contents.trackCount; ++t) {
    ByteReader chunk(bytes, at, bytes.size());
    const uint32_t kind = chunk.Big(4);
    const uint32_t size = chunk.Big(4);
    // The size is compared with the bytes left rather than added to the position, so a huge size
    // cannot wrap.
    if (chunk.Failed() || kind != 0x4D54726B || size > bytes.size() - chunk.At()) {
      contents.problem = "track " + std::to_string(t) + ": not a whole track chunk";
      return contents;
    }
    // Bounding the reader to the chunk keeps events from running into the next chunk.
    ByteReader track(bytes, chunk.At(), chunk.At() + size);
    at = chunk.At() + size;
    uint32_t tick = 0;
    uint8_t status = 0;
    bool ended = false;
    std::map<int, std::deque<TickNote>> sounding;  // channel * 128 + key
    while (!track.AtEnd() && !track.Failed() && !ended) {
      // Delta times add up to the event's absolute tick.
      tick += track.Variable();
      uint8_t first = track.Byte();
      if (first == 0xFF) {
        const uint8_t type = track.Byte();
        const uint32_t length = track.Variable();
        // A later tempo at the same tick, from this or any track, replaces the earlier one.
        if (type == 0x51 && length == 3) {
          tempos[tick] = track.Big(3);
        } else {
          track.Skip(length);
        }
        // Bytes after the end-of-track event in the chunk are never read.
        ended = type == 0x2F;
        continue;
      }
      if (first == 0xF0 || first == 0xF7) {
        track.Skip(track.Variable());
        continue;
      }
      uint8_t data1;
      // A status byte is kept for running status, so later data bytes can reuse it.
      if (first & 0x80) {
        status = first;
        data1 = track.Byte();
      } else if (status != 0) {
        data1 = first;  // running status
      } else {
        contents.problem = "track " + std::to_string(t) + ": data without a status";
        return contents;
      }
      const uint8_t kindOf = status & 0xF0;
      const uint8_t channel = status & 0x0F;
      // Program change and channel pressure carry one data byte; all other channel messages carry
      // two.
      const bool twoBytes = kindOf != 0xC0 && kindOf != 0xD0;
      const uint8_t data2 = twoBytes ? track.Byte() : 0;
      if (kindOf == 0xC0) contents.programs[channel] = data1;
      // For example, channel 2, key 60 gives slot 316.
      const int slot = channel * 128 + data1;
      // Overlapping notes on one key end first-in, first-out. A note-on of velocity 0 ends a note.
      if (kindOf == 0x90 && data2 > 0) {
        sounding[slot].push_back({channel, data1, data2, tick, tick});
      } else if ((kindOf == 0x80 || (kindOf == 0x90 && data2 == 0)) && !sounding[slot].empty()) {
        TickNote note = sounding[slot].front();
        sounding[slot].pop_front();
        note.end = tick;
        notes.push_back(note);
      }
    }
    if (track.Failed() || !ended) {
      contents.problem = "track " + std::to_string(t) + ": cut short, no end-of-track";
      return contents;
    }
    for (const auto& entry : sounding)
      if (!entry.second.empty()) {
        contents.problem = "track " + std::to_string(t) + ": a note that never ends";
        return contents;
      }
    // The length is the latest end-of-track over all tracks.
    lastTick = std::max(lastTick, tick);
  }
  // The tempo map is built after every track, since a tempo event in one track times all of them.
  const TempoMap tempoMap(tempos, division);
  std::sort(notes.begin(), notes.end(), [](const TickNote& a, const TickNote& b) { return a.start < b.start; });
  for (const TickNote& n : notes)
    contents.notes.push_back({n.channel, n.key, n.velocity, tempoMap.Seconds(n.start), tempoMap.Seconds(n.end)});
  contents.length = tempoMap.Seconds(lastTick);
  return contents;
}
