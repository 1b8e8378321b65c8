#include "tools/mkdata/music.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/midi_reader.h"
#include "tools/mkdata/midi_file.h"
#include "tools/mkdata/seeded_random.h"
#include "tools/mkdata/sound_folder.h"

const char* const MusicFileNames[12] = {"KOUSHIN.MID", "GOUZOKU.MID", "DAIMYOU.MID", "SENGOKU.MID",
                                        "HASYA.MID",   "TENBITO.MID", "KASSEN.MID",  "CHOUTEI.MID",
                                        "END.MID",     "MAKE.MID",    "GOOD.MID",    "BAD.MID"};

namespace {

constexpr uint16_t Quarter = 480;
constexpr uint32_t Eighth = Quarter / 2;
constexpr uint32_t Sixteenth = Quarter / 4;
constexpr uint32_t Bar = 4 * Quarter;
constexpr uint8_t DrumChannel = 9;

// General MIDI programs, numbered from 0 as the file stores them.
enum Program : uint8_t {
  ReedOrgan = 20,  // the shō's chords
  Contrabass = 43,
  Timpani = 47,
  Strings = 48,
  SlowStrings = 49,
  Horn = 60,
  Oboe = 68,   // the hichiriki
  Flute = 73,  // the ryūteki
  Shakuhachi = 77,
  WarmPad = 89,
  Shamisen = 106,
  Koto = 107,
  Taiko = 116,
};

// General MIDI percussion keys.
constexpr uint8_t LowFloorTom = 41;
constexpr uint8_t LowTom = 45;
constexpr uint8_t HighWoodBlock = 76;
constexpr uint8_t LowWoodBlock = 77;
constexpr uint8_t BassDrum = 35;

// Five tones to the octave, in semitones above the tonic.
struct Scale {
  int steps[5];
};
constexpr Scale In{{0, 1, 5, 7, 8}};      // miyako-bushi: dark, with its two half steps
constexpr Scale Yo{{0, 2, 5, 7, 9}};      // bright folk scale
constexpr Scale Ritsu{{0, 2, 5, 7, 10}};  // court scale

enum class Role { Melody, Arpeggio, SlowArpeggio, Bass, Pad, Taiko, WoodBlocks, Toms };

struct Part {
  Role role;
  uint8_t program;
  int shift;  // semitones from the tonic to the part's register
  uint8_t velocity;
  int fromBar;  // silent before this bar
};

struct Plan {
  const char* file;
  int bpm;
  int bars;  // even: melodies move in two-bar phrases
  int tonic;
  Scale scale;
  std::vector<int> roots;  // the drone's root per bar in semitones, cycled; the last bar is the tonic
  double density;          // 0 long notes .. 1 running eighths
  int taikoPattern;        // 0 sparse, 1 march, 2 battle
  bool flourish;           // opens with a short run and chord that stands alone
  uint8_t volume;          // every channel's: evens out the loudness of the tracks in a GM synthesiser
  std::vector<Part> parts;
};

// The tracks: tempo, bars, tonic, scale, drone roots, melodic density, taiko pattern, flourish, volume, parts.
// clang-format off
const Plan Plans[] = {
    {"KOUSHIN.MID", 72, 10, 62, Yo, {0, 5, 0, 7}, 0.35, 0, false, 120,
     {{Role::Melody, Koto, 12, 94, 0},
      {Role::Arpeggio, Koto, 0, 62, 0},
      {Role::Pad, SlowStrings, -12, 60, 2}}},
    {"GOUZOKU.MID", 76, 24, 64, In, {0, 0, 5, 1}, 0.3, 0, false, 107,
     {{Role::Melody, Shakuhachi, 12, 96, 0},
      {Role::SlowArpeggio, Koto, 0, 64, 2}}},
    {"DAIMYOU.MID", 84, 32, 57, Yo, {0, 5, 7, 0}, 0.4, 0, false, 102,
     {{Role::Melody, Shakuhachi, 12, 96, 0},
      {Role::Arpeggio, Koto, 0, 62, 0},
      {Role::Bass, Shamisen, -12, 74, 4},
      {Role::Pad, WarmPad, 0, 34, 16}}},
    {"SENGOKU.MID", 92, 36, 62, In, {0, 5, 1, 0}, 0.5, 1, false, 91,
     {{Role::Melody, Shakuhachi, 12, 98, 0},
      {Role::Arpeggio, Koto, 0, 64, 0},
      {Role::Bass, Shamisen, -12, 80, 0},
      {Role::Taiko, Taiko, 0, 90, 4}}},
    {"HASYA.MID", 96, 40, 55, Ritsu, {0, 5, 10, 7}, 0.55, 1, false, 73,
     {{Role::Melody, Shakuhachi, 12, 98, 0},
      {Role::Arpeggio, Koto, 12, 64, 0},
      {Role::Bass, Shamisen, 0, 82, 0},
      {Role::Taiko, Taiko, 0, 92, 0},
      {Role::Pad, Strings, 0, 48, 8}}},
    {"TENBITO.MID", 88, 40, 60, Yo, {0, 5, 2, 7}, 0.5, 1, false, 61,
     {{Role::Melody, Horn, 0, 92, 0},
      {Role::Melody, Shakuhachi, 12, 88, 8},
      {Role::Arpeggio, Koto, 12, 64, 0},
      {Role::Bass, Shamisen, -12, 82, 0},
      {Role::Pad, Strings, 0, 54, 0},
      {Role::Taiko, Taiko, 0, 96, 0},
      {Role::WoodBlocks, 0, 0, 60, 16}}},
    {"KASSEN.MID", 132, 32, 52, In, {0, 0, 1, 0}, 0.7, 2, false, 61,
     {{Role::Taiko, Taiko, 0, 110, 0},
      {Role::Toms, 0, 0, 96, 0},
      {Role::Bass, Shamisen, 0, 88, 0},
      {Role::Melody, Shakuhachi, 12, 100, 4},
      {Role::Melody, Horn, 0, 84, 16},
      {Role::Pad, Strings, 0, 56, 8}}},
    {"CHOUTEI.MID", 60, 6, 62, Ritsu, {0, 5, 0, 7}, 0.15, 0, false, 101,
     {{Role::Pad, ReedOrgan, 12, 50, 0},
      {Role::Melody, Oboe, 0, 88, 0},
      {Role::Taiko, Taiko, -12, 70, 0}}},
    {"END.MID", 66, 20, 62, Yo, {0, 5, 2, 7}, 0.3, 0, false, 109,
     {{Role::Melody, Shakuhachi, 12, 94, 0},
      {Role::Arpeggio, Koto, 0, 56, 0},
      {Role::Pad, SlowStrings, -12, 44, 4}}},
    {"MAKE.MID", 56, 10, 57, In, {0, 1, 0, 5}, 0.2, 0, false, 120,
     {{Role::Pad, SlowStrings, -12, 52, 0},
      {Role::Melody, Shakuhachi, 12, 86, 2},
      {Role::Taiko, Timpani, -24, 64, 0}}},
    {"GOOD.MID", 100, 10, 60, Yo, {0, 5, 7, 0}, 0.55, 1, true, 74,
     {{Role::Melody, Flute, 12, 92, 1},
      {Role::Arpeggio, Koto, 0, 66, 1},
      {Role::Pad, Strings, 0, 50, 1},
      {Role::Taiko, Taiko, 0, 92, 1},
      {Role::WoodBlocks, 0, 0, 58, 1}}},
    {"BAD.MID", 72, 6, 52, In, {0, 1, 0, 5}, 0.3, 0, false, 108,
     {{Role::Pad, SlowStrings, 0, 56, 0},
      {Role::Melody, Shakuhachi, 12, 90, 0},
      {Role::Taiko, Taiko, 0, 84, 0}}},
};
// clang-format on

const Plan& PlanFor(const std::string& fileName) {
  for (const Plan& plan : Plans)
    if (fileName == plan.file) return plan;
  throw std::runtime_error("no music is composed for " + fileName);
}

// The key of a scale degree (five to the octave, negative below) above a base key.
int KeyOf(const Scale& scale, int base, int degree) {
  const int octave = degree >= 0 ? degree / 5 : -((4 - degree) / 5);
  return base + 12 * octave + scale.steps[degree - 5 * octave];
}

uint8_t Clamp(int value, int lo, int hi) { return static_cast<uint8_t>(std::clamp(value, lo, hi)); }

int RootAt(const Plan& plan, int bar) {
  if (bar == plan.bars - 1) return 0;
  return plan.roots[static_cast<size_t>(bar) % plan.roots.size()];
}

// The drone's tones over a root: root, fifth and octave, with the fourth when the scale has it.
std::vector<int> ChordOf(const Scale& scale, int root) {
  std::vector<int> tones = {root, root + 7, root + 12};
  for (int step : scale.steps)
    if ((root + 5) % 12 == step) tones.insert(tones.begin() + 1, root + 5);
  return tones;
}

// ---- melody: two-bar phrases in the form A A' B A'', repeated with fresh B phrases

struct MelodyNote {
  uint32_t start;   // ticks from the phrase start
  uint32_t length;  // sounding length
  int degree;
};
using Phrase = std::vector<MelodyNote>;

// Rhythm cells of half a bar, in eighths; the calmer the piece, the more the long ones.
const std::vector<std::vector<int>> LongCells = {{4}, {3, 1}, {2, 2}};
const std::vector<std::vector<int>> ShortCells = {{2, 1, 1}, {1, 1, 2}, {1, 1, 1, 1}, {2, 2}};

std::vector<int> PhraseRhythm(SeededRandom& random, double density) {
  std::vector<int> rhythm;
  for (int half = 0; half < 4; ++half) {
    const bool last = half == 3;
    const auto& cells = (!last && random.Below(100) < density * 100) ? ShortCells : LongCells;
    // A phrase closes on a note of a quarter or more.
    const auto& cell = last ? LongCells[random.Below(2) == 0 ? 0 : 2]
                            : cells[static_cast<size_t>(random.Below(static_cast<int>(cells.size())))];
    rhythm.insert(rhythm.end(), cell.begin(), cell.end());
  }
  return rhythm;
}

// Pitches walking by steps within the part's range and landing on the given degree; the first
// note is the starting degree itself, or a step away from it when the phrase goes on from there.
Phrase MakePhrase(SeededRandom& random, const std::vector<int>& rhythm, int from, int to, int lo, int hi,
                  bool continues = false) {
  Phrase phrase;
  uint32_t at = 0;
  int degree = from;
  for (size_t i = 0; i < rhythm.size(); ++i) {
    const uint32_t length = static_cast<uint32_t>(rhythm[i]) * Eighth;
    if (i + 1 == rhythm.size()) {
      degree = to;
    } else if (i > 0 || continues) {
      static const int Steps[] = {-2, -1, -1, 1, 1, 2, 0, 1, -1};
      const int remaining = static_cast<int>(rhythm.size() - i);
      int step = Steps[random.Below(9)];
      if (remaining <= 2) step = (to > degree) - (to < degree);  // lead into the goal
      degree = std::clamp(degree + step, lo, hi);
    }
    phrase.push_back({at, length, degree});
    at += length;
  }
  return phrase;
}

// The same phrase with its second bar sung anew towards another goal.
Phrase Vary(SeededRandom& random, const Phrase& phrase, int to, int lo, int hi) {
  Phrase varied;
  std::vector<int> secondBar;
  for (const MelodyNote& note : phrase) {
    if (note.start < Bar)
      varied.push_back(note);
    else
      secondBar.push_back(static_cast<int>(note.length / Eighth));
  }
  const int from = varied.empty() ? to : varied.back().degree;
  for (MelodyNote note : MakePhrase(random, secondBar, from, to, lo, hi, true)) {
    note.start += Bar;
    varied.push_back(note);
  }
  return varied;
}

// The whole melody, phrase by phrase: every period opens with the piece's own motif.
std::vector<Phrase> MelodyPhrases(const Plan& plan, SeededRandom& random) {
  constexpr int Lo = -2, Hi = 7;
  const Phrase motif = MakePhrase(random, PhraseRhythm(random, plan.density), 0, 3, Lo, Hi);
  std::vector<Phrase> phrases;
  const int count = plan.bars / 2;
  for (int i = 0; i < count; ++i) {
    if (i == count - 1) {
      phrases.push_back(Vary(random, motif, 0, Lo, Hi));  // the loop closes on the tonic
      continue;
    }
    switch (i % 4) {
      case 0: phrases.push_back(motif); break;
      case 1: phrases.push_back(Vary(random, motif, 2, Lo, Hi)); break;
      case 2: phrases.push_back(MakePhrase(random, PhraseRhythm(random, plan.density), 3, 4, 1, Hi)); break;
      default: phrases.push_back(Vary(random, motif, 0, Lo, Hi)); break;
    }
  }
  return phrases;
}

// ---- the arrangement

class Arranger {
 public:
  explicit Arranger(const Plan& plan) : plan_(plan), random_(std::string(plan.file)) {}

  std::vector<uint8_t> Bytes() {
    const uint32_t end = static_cast<uint32_t>(plan_.bars) * Bar;
    MidiTrack conductor;
    conductor.Name(plan_.file);
    conductor.Tempo(0, static_cast<uint32_t>(60000000 / plan_.bpm));
    conductor.TimeSignature(0, 4);
    conductor.EndAt(end);
    std::vector<MidiTrack> tracks = {conductor};
    const std::vector<Phrase> melody = MelodyPhrases(plan_, random_);
    uint8_t channel = 0;
    for (const Part& part : plan_.parts) {
      const bool drums = part.role == Role::WoodBlocks || part.role == Role::Toms;
      const uint8_t ch = drums ? DrumChannel : channel++;
      if (channel == DrumChannel) channel++;
      MidiTrack track;
      if (!drums) track.Program(0, ch, part.program);
      track.Control(0, ch, 7, plan_.volume);
      track.Control(0, ch, 10, static_cast<uint8_t>(32 + (ch * 23) % 64));  // spread across the stereo field
      track.Control(0, ch, 91, part.role == Role::Pad || part.role == Role::Melody ? 40 : 20);  // reverb
      Play(track, ch, part, melody);
      track.EndAt(end);
      tracks.push_back(std::move(track));
    }
    if (plan_.flourish) tracks.push_back(Flourish(channel));
    return MidiFileBytes(Quarter, tracks);
  }

 private:
  uint8_t Velocity(int base, bool accent) { return Clamp(base + (accent ? 10 : 0) + random_.Between(-6, 6), 1, 127); }

  void Play(MidiTrack& track, uint8_t ch, const Part& part, const std::vector<Phrase>& melody) {
    for (int bar = part.fromBar; bar < plan_.bars; ++bar) {
      const uint32_t at = static_cast<uint32_t>(bar) * Bar;
      const int base = plan_.tonic + part.shift;
      const std::vector<int> chord = ChordOf(plan_.scale, RootAt(plan_, bar));
      switch (part.role) {
        case Role::Melody:
          if (bar % 2 == 0)
            PlayPhrase(track, ch, part, melody[static_cast<size_t>(bar / 2)], at, bar + 2 >= plan_.bars);
          break;
        case Role::Arpeggio:
        case Role::SlowArpeggio: {
          static const int Pattern[] = {0, 1, 2, 1, 3, 2, 1, 2};
          const uint32_t step = part.role == Role::Arpeggio ? Eighth : Quarter;
          for (uint32_t i = 0; i * step < Bar; ++i) {
            const int tone = chord[static_cast<size_t>(Pattern[i % 8]) % chord.size()];
            const int key = base + tone + (Pattern[i % 8] == 3 && chord.size() < 4 ? 12 : 0);
            track.Note(at + i * step, step, ch, Clamp(key, 0, 127), Velocity(part.velocity, i == 0));
          }
          break;
        }
        case Role::Bass: {
          // Shamisen plucks: root, a passing fifth, root again before the bar turns.
          struct Pluck {
            uint32_t at, length;
            int tone;
          };
          static const Pluck Plucks[] = {{0, Quarter, 0},
                                         {Quarter + Eighth, Eighth, 7},
                                         {2 * Quarter, Quarter, 0},
                                         {3 * Quarter, Eighth, 12},
                                         {3 * Quarter + Eighth, Eighth, 7}};
          for (const Pluck& p : Plucks)
            track.Note(at + p.at, p.length, ch, Clamp(base + chord[0] + p.tone, 0, 127),
                       Velocity(part.velocity, p.at == 0));
          break;
        }
        case Role::Pad:
          for (int tone : {chord[0], chord[0] + 7, chord[0] + 12})
            track.Note(at, Bar, ch, Clamp(base + tone, 0, 127), Velocity(part.velocity, false));
          break;
        case Role::Taiko: PlayTaiko(track, ch, part, at, bar); break;
        case Role::WoodBlocks:
          for (uint32_t beat = 0; beat < 4; ++beat) {
            track.Note(at + beat * Quarter + Eighth, Sixteenth, ch, HighWoodBlock, Velocity(part.velocity, false));
            if (beat % 2 == 1)
              track.Note(at + beat * Quarter, Sixteenth, ch, LowWoodBlock, Velocity(part.velocity, false));
          }
          break;
        case Role::Toms:
          // A roll gathering into every fourth bar.
          if (bar % 4 == 3)
            for (uint32_t i = 8; i < 16; ++i)
              track.Note(at + i * Sixteenth, Sixteenth, ch, i < 12 ? LowTom : LowFloorTom,
                         Velocity(part.velocity - 16 + 3 * static_cast<int>(i - 8), false));
          track.Note(at, Eighth, ch, BassDrum, Velocity(part.velocity, true));
          break;
      }
    }
  }

  void PlayPhrase(MidiTrack& track, uint8_t ch, const Part& part, const Phrase& phrase, uint32_t at, bool final) {
    const int base = plan_.tonic + part.shift;
    for (size_t i = 0; i < phrase.size(); ++i) {
      const MelodyNote& note = phrase[i];
      const bool last = i + 1 == phrase.size();
      // A breath before the next phrase, except at the end of the loop, which ends on its note.
      const uint32_t length = last && !final ? note.length - std::min(note.length / 4, Eighth) : note.length - 12;
      track.Note(at + note.start, length, ch, Clamp(KeyOf(plan_.scale, base, note.degree), 0, 127),
                 Velocity(part.velocity, note.start % Bar == 0));
    }
  }

  void PlayTaiko(MidiTrack& track, uint8_t ch, const Part& part, uint32_t at, int bar) {
    // Hits in sixteenths of the bar; those off the beat are softer.
    static const std::vector<uint32_t> Patterns[] = {
        {0},                           // sparse: the downbeat
        {0, 8, 14},                    // march: one, three and a pickup
        {0, 3, 4, 8, 10, 11, 12, 14},  // battle
    };
    const std::vector<uint32_t>& hits = Patterns[plan_.taikoPattern];
    if (plan_.taikoPattern == 0 && bar % 2 == 1) return;
    const int key = std::clamp(plan_.tonic + part.shift - 12, 36, 60);
    for (uint32_t hit : hits)
      track.Note(at + hit * Sixteenth, Eighth, ch, Clamp(key, 0, 127),
                 Velocity(part.velocity - (hit % 4 == 0 ? 0 : 18), hit == 0));
  }

  // The opening: a run up the scale in thirty-seconds, landing on a full chord with a drum stroke,
  // all within half a second, so the cue works even when it is cut there.
  MidiTrack Flourish(uint8_t channel) {
    MidiTrack track;
    const uint8_t koto = channel, drum = static_cast<uint8_t>(channel + 1);
    track.Program(0, koto, Koto);
    track.Program(0, drum, Taiko);
    for (uint8_t ch : {koto, drum}) track.Control(0, ch, 7, plan_.volume);
    const uint32_t step = Sixteenth / 2;
    for (int i = 0; i < 6; ++i)
      track.Note(static_cast<uint32_t>(i) * step, step, koto, Clamp(KeyOf(plan_.scale, plan_.tonic, i + 2), 0, 127),
                 Clamp(80 + 6 * i, 1, 127));
    const uint32_t land = 6 * step;
    for (int tone : {0, 7, 12, 14, 19}) track.Note(land, Bar - land, koto, Clamp(plan_.tonic + 12 + tone, 0, 127), 110);
    track.Note(0, Eighth, drum, 45, 100);
    track.Note(land, Quarter, drum, 45, 120);
    track.EndAt(static_cast<uint32_t>(plan_.bars) * Bar);
    return track;
  }

  const Plan& plan_;
  SeededRandom random_;
};

}  // namespace

std::vector<uint8_t> ComposeMusic(const std::string& fileName) { return Arranger(PlanFor(fileName)).Bytes(); }

void WriteMusic(const std::string& gameFolder) {
  for (const char* name : MusicFileNames) WriteSoundFile(gameFolder, name, ComposeMusic(name));
}

std::string CheckMusic(const std::string& gameFolder) {
  std::ostringstream out;
  for (const char* name : MusicFileNames) {
    const std::string path = SoundFilePath(gameFolder, name);
    const std::vector<uint8_t> bytes = ReadSoundFile(gameFolder, name);
    if (bytes.empty()) {
      out << path << ": missing\n";
      continue;
    }
    const MidiContents contents = ReadMidi(bytes);
    if (!contents.problem.empty()) {
      out << path << ": " << contents.problem << "\n";
      continue;
    }
    if (contents.format != 1 || contents.notes.empty()) out << path << ": not a type 1 file with notes\n";
    for (const MidiNote& note : contents.notes)
      if (note.end > contents.length + 1e-6) {
        out << path << ": a note sounds past the end of the loop\n";
        break;
      }
  }
  return out.str();
}
