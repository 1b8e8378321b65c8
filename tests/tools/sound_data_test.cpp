// The music and effects the data builder writes: each track stays on its scale, lasts as long as
// its use wants and loops on a bar end; the effects are short, evenly loud, never clip and die away
// before their end; the check names a missing, broken, uneven or cut-off file. A piano roll of every
// track goes to artifacts/.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/midi_reader.h"
#include "support/game_folder.h"
#include "tools/mkdata/effect_levels.h"
#include "tools/mkdata/effects.h"
#include "tools/mkdata/music.h"
#include "tools/mkdata/wave_file.h"

namespace fs = std::filesystem;

namespace {

// The rules each track must keep: its length in seconds, its tonic and the steps above it that it
// may use.
struct TrackUse {
  const char* file;
  double shortest, longest;  // seconds
  int tonic;                 // pitch class
  std::set<int> scale;       // pitch classes above the tonic
};

// Each scale is given as five semitone steps above the tonic.
const std::set<int> In = {0, 1, 5, 7, 8}, Yo = {0, 2, 5, 7, 9}, Ritsu = {0, 2, 5, 7, 10};

const TrackUse Tracks[] = {
    {"KOUSHIN.MID", 20, 40, 2, Yo},  {"GOUZOKU.MID", 60, 120, 4, In},   {"DAIMYOU.MID", 60, 120, 9, Yo},
    {"SENGOKU.MID", 60, 120, 2, In}, {"HASYA.MID", 60, 120, 7, Ritsu},  {"TENBITO.MID", 60, 120, 0, Yo},
    {"KASSEN.MID", 50, 70, 4, In},   {"CHOUTEI.MID", 12, 30, 2, Ritsu}, {"END.MID", 60, 90, 2, Yo},
    {"MAKE.MID", 30, 60, 9, In},     {"GOOD.MID", 15, 30, 0, Yo},       {"BAD.MID", 15, 30, 4, In},
};

// Drums tell no pitch: the percussion channel and the channels set to taiko or timpani.
bool Pitched(const MidiContents& contents, const MidiNote& note) {
  const int program = contents.programs[note.channel];
  // Channel 9 counts from zero, so it is the tenth MIDI channel.
  return note.channel != 9 && program != 116 && program != 47;
}

TEST(GeneratedMusic, EveryTrackStaysOnItsScaleAndLastsAsLongAsItsUseWants) {
  for (const TrackUse& use : Tracks) {
    const MidiContents contents = ReadMidi(ComposeMusic(use.file));
    ASSERT_EQ(contents.problem, "") << use.file;
    EXPECT_EQ(contents.format, 1) << use.file;
    EXPECT_GE(contents.length, use.shortest) << use.file;
    EXPECT_LE(contents.length, use.longest) << use.file;
    int offScale = 0;
    for (const MidiNote& note : contents.notes)
      if (Pitched(contents, note) && !use.scale.count(((note.key - use.tonic) % 12 + 12) % 12)) ++offScale;
    EXPECT_EQ(offScale, 0) << use.file << ": notes off its pentatonic scale";
  }
}

TEST(GeneratedMusic, EveryTrackLoopsOnItsTonicWithNothingPastTheEnd) {
  for (const TrackUse& use : Tracks) {
    const MidiContents contents = ReadMidi(ComposeMusic(use.file));
    // A pitched tonic note must be sounding a tenth of a second before the loop's end.
    const double closing = contents.length - 0.1;
    bool tonicAtEnd = false;
    for (const MidiNote& note : contents.notes) {
      // The small tolerance lets a note end on the loop point despite rounding.
      EXPECT_LE(note.end, contents.length + 1e-6) << use.file << ": a note sounds past the loop";
      const bool sounding = note.start <= closing && note.end > closing;
      if (Pitched(contents, note) && sounding && note.key % 12 == use.tonic) tonicAtEnd = true;
    }
    EXPECT_TRUE(tonicAtEnd) << use.file << " does not close on its tonic";
    // The loop must begin with a note at time zero, so a repeat brings no silent gap.
    const bool startsAtOnce = !contents.notes.empty() && contents.notes.front().start == 0;
    EXPECT_TRUE(startsAtOnce) << use.file << ": the loop must start on its first beat";
  }
}

TEST(GeneratedMusic, TheGoodNewsCueOpensWithAFlourishThatStandsAlone) {
  const MidiContents contents = ReadMidi(ComposeMusic("GOOD.MID"));
  int early = 0;
  std::map<double, int> chords;
  for (const MidiNote& note : contents.notes) {
    // Only notes starting in the first half second count. Pitched ones are grouped by exact start
    // time, so notes struck together form one chord.
    if (note.start >= 0.5) continue;
    ++early;
    if (Pitched(contents, note)) ++chords[note.start];
  }
  EXPECT_GE(early, 6) << "a run within the first half second";
  // The cue must land on a chord of at least four pitched notes struck together after 0.2 seconds.
  EXPECT_TRUE(std::any_of(chords.begin(), chords.end(), [](const auto& c) { return c.first > 0.2 && c.second >= 4; }))
      << "landing on a chord before the cue can be cut";
}

TEST(GeneratedMusic, TheMapMusicGrowsFullerWithRank) {
  // Voices counts the distinct channels a track uses, drums included.
  auto voices = [](const char* file) {
    const MidiContents contents = ReadMidi(ComposeMusic(file));
    std::set<int> channels;
    for (const MidiNote& note : contents.notes) channels.insert(note.channel);
    return channels.size();
  };
  const size_t ranks[] = {voices("GOUZOKU.MID"), voices("DAIMYOU.MID"), voices("SENGOKU.MID"), voices("HASYA.MID"),
                          voices("TENBITO.MID")};
  // From GOUZOKU to TENBITO the channel count never falls, and the last must use at least four
  // more channels than the first.
  for (size_t i = 1; i < std::size(ranks); ++i) EXPECT_GE(ranks[i], ranks[i - 1]) << "rank " << i + 1;
  EXPECT_GT(ranks[4], ranks[0] + 3);
}

TEST(GeneratedEffects, AreShortEvenlyLoudAndDieAwayBeforeTheirEnd) {
  // The levels are dBFS RMS values, so 0 and -200 as starting values let min and max take the
  // first real level.
  double quietest = 0, loudest = -200;
  for (int effect = 0; effect < 14; ++effect) {
    const std::vector<int16_t> samples = SynthesiseEffect(effect);
    const char* name = EffectFileNames[effect];
    ASSERT_FALSE(samples.empty()) << name;
    EXPECT_LE(samples.size() / double(EffectSampleRate), LongestEffect) << name;
    const EffectLevels levels = MeasureEffect(samples, EffectSampleRate);
    quietest = std::min(quietest, levels.rms);
    loudest = std::max(loudest, levels.rms);
    EXPECT_LE(levels.peak, EffectPeakLimit) << name << " clips";
    EXPECT_LE(levels.tailPeak, EffectTailLimit) << name << " is cut off while it still sounds";
    // A loud first or last sample would be heard as a click, so the first sample must stay under
    // 300 and the last under 30 in size.
    EXPECT_LT(std::abs(int{samples.front()}), 300) << name << " starts with a click";
    EXPECT_LT(std::abs(int{samples.back()}), 30) << name << " ends with a click";
  }
  // All effects must lie within twice EffectLoudnessSpread of each other, and the quietest within
  // one spread of EffectLoudness.
  EXPECT_LE(loudest - quietest, 2 * EffectLoudnessSpread) << "the effects' loudness spreads too far";
  EXPECT_NEAR(quietest, EffectLoudness, EffectLoudnessSpread);
}

TEST(GeneratedSoundFiles, TheCheckNamesAMissingOrBrokenFile) {
  const GameFolder game;  // a copy of the folder this build wrote
  const fs::path folder = game.Path();
  // The untouched copy must pass both checks before any file is spoiled.
  EXPECT_EQ(CheckMusic(folder.string()) + CheckEffects(folder.string()), "");

  // Each of these steps spoils one file in its own way: one is removed, two are cut short, and one
  // is overwritten with two seconds of a constant level.
  fs::remove(folder / "SOUND/END.MID");
  fs::resize_file(folder / "SOUND/KASSEN.MID", 100);
  fs::resize_file(folder / "SOUND/HOUI.WAV", 30);
  {
    std::ofstream long_(folder / "SOUND/TEPPOU.WAV", std::ios::binary | std::ios::trunc);
    const std::vector<uint8_t> bytes =
        WaveFileBytes(std::vector<int16_t>(EffectSampleRate * 2, 9000), EffectSampleRate);
    long_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A tone held loud to its last sample, and a square wave near full scale.
  auto writeEffect = [&](const char* name, const std::vector<int16_t>& samples) {
    std::ofstream out(folder / "SOUND" / name, std::ios::binary | std::ios::trunc);
    const std::vector<uint8_t> bytes = WaveFileBytes(samples, EffectSampleRate);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  // Both sounds last half a second. held is a sine that never fades, and square flips between
  // +30000 and -30000 every 50 samples.
  std::vector<int16_t> held(EffectSampleRate / 2), square(EffectSampleRate / 2);
  for (size_t i = 0; i < held.size(); ++i) {
    held[i] = static_cast<int16_t>(std::lround(16000 * std::sin(i * 0.1)));
    square[i] = (i / 50) % 2 ? 30000 : -30000;
  }
  writeEffect("ERROR.WAV", held);
  writeEffect("KOUTAI.WAV", square);
  const std::string problems = CheckMusic(folder.string()) + CheckEffects(folder.string());
  // Every fault must be named in the joined report from both checks.
  for (const char* expected :
       {"END.MID: missing", "KASSEN.MID: track", "HOUI.WAV: a chunk runs past", "TEPPOU.WAV: longer",
        "ERROR.WAV: -9.2 dBFS RMS", "ERROR.WAV: still sounding in its last 20 ms", "KOUTAI.WAV: clips",
        "KOUTAI.WAV: -0.8 dBFS RMS"})
    EXPECT_NE(problems.find(expected), std::string::npos) << expected << " in\n" << problems;
}

// A piano roll per track, a row per key and a colour per channel, for a person to look over.
TEST(GeneratedMusic, PianoRollsForAPersonToLookAt) {
  for (const TrackUse& use : Tracks) {
    const MidiContents contents = ReadMidi(ComposeMusic(use.file));
    const double pixelsPerSecond = 12;
    // The image is 12 pixels per second wide, plus one, and 200 pixels high, giving each key a
    // two-pixel row.
    QImage image(static_cast<int>(contents.length * pixelsPerSecond) + 1, 2 * 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const MidiNote& note : contents.notes) {
      // Key 60 lands at y = 100. Keys under 11 clamp to the bottom row at 198, and keys above 110
      // clamp to the top.
      const int y = std::clamp(2 * (110 - note.key), 0, image.height() - 2);
      // Each channel's hue is 47 degrees on from the last, and the brightness rises with velocity,
      // up to 247 at velocity 127.
      const QColor colour = QColor::fromHsv((note.channel * 47) % 360, 200, 120 + note.velocity);
      painter.fillRect(QRectF(note.start * pixelsPerSecond, y, (note.end - note.start) * pixelsPerSecond, 2), colour);
    }
    painter.end();
    // Each roll is saved as music_ plus the track's file name plus .png under ArtifactPath, and
    // the save must succeed.
    EXPECT_TRUE(image.save(QString::fromStdString(ArtifactPath(std::string("music_") + use.file + ".png"))));
  }
}

}  // namespace
