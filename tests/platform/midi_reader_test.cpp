// Reading a sequence back: notes land at the seconds the tempo map gives them, across tempo changes
// in another track and across thousands of them.

#include "platform/midi_reader.h"

#include <gtest/gtest.h>

#include "support/tempo_ladder.h"
#include "tools/mkdata/midi_file.h"

namespace {

TEST(MidiReader, NotesTakeTheirSecondsFromTheConductorsTempoChanges) {
  // A beat is half a second, then a whole second from tick 960, then a quarter from tick 1920.
  MidiTrack conductor;
  conductor.Tempo(0, 500000);
  conductor.Tempo(960, 1000000);
  conductor.Tempo(1920, 250000);
  struct Case {
    uint32_t tick, length;
    double start, end;
  };
  const Case cases[] = {
      {0, 480, 0.0, 0.5},      // before any change
      {480, 720, 0.5, 1.5},    // across the first change
      {960, 480, 1.0, 2.0},    // starting on a change
      {1440, 480, 2.0, 3.0},   // ending on a change
      {1920, 480, 3.0, 3.25},  // after the last
  };
  MidiTrack notes;
  for (size_t i = 0; i < std::size(cases); ++i)
    notes.Note(cases[i].tick, cases[i].length, 0, static_cast<uint8_t>(60 + i), 100);
  notes.EndAt(2880);
  const MidiContents contents = ReadMidi(MidiFileBytes(480, {conductor, notes}));
  ASSERT_EQ(contents.problem, "");
  ASSERT_EQ(contents.notes.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_DOUBLE_EQ(contents.notes[i].start, cases[i].start) << "note at tick " << cases[i].tick;
    EXPECT_DOUBLE_EQ(contents.notes[i].end, cases[i].end) << "note at tick " << cases[i].tick;
  }
  EXPECT_DOUBLE_EQ(contents.length, 3.5);
}

TEST(MidiReader, ATempoChangeOnEveryBeatKeepsEveryNoteOnTime) {
  constexpr int Beats = 3000;
  const MidiContents contents = ReadMidi(TempoLadderMidi(Beats));
  ASSERT_EQ(contents.problem, "");
  ASSERT_EQ(contents.notes.size(), size_t{Beats});
  int late = 0;
  for (int beat = 0; beat < Beats; ++beat) {
    const MidiNote& note = contents.notes[static_cast<size_t>(beat)];
    const double start = TempoLadderBeatStart(beat);
    const double end = start + TempoLadderTempo(beat) / 2e6;
    if (std::abs(note.start - start) > 1e-9 || std::abs(note.end - end) > 1e-9) ++late;
  }
  EXPECT_EQ(late, 0) << "notes off their beat";
  EXPECT_NEAR(contents.length, TempoLadderBeatStart(Beats), 1e-9);
}

TEST(MidiReader, NotesOnOneKeyEndInTheOrderTheyBegan) {
  MidiTrack track;
  track.Note(0, 960, 0, 60, 90);
  track.Note(240, 960, 0, 60, 100);  // its start comes before the first one's end
  const MidiContents contents = ReadMidi(MidiFileBytes(480, {track}));
  ASSERT_EQ(contents.problem, "");
  ASSERT_EQ(contents.notes.size(), 2u);
  EXPECT_DOUBLE_EQ(contents.notes[0].end, 1.0);
  EXPECT_EQ(contents.notes[0].velocity, 90);
  EXPECT_DOUBLE_EQ(contents.notes[1].end, 1.25);
}

}  // namespace
