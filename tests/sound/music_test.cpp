// The game's music and effects over a recording output: tracks loop, music follows activation and
// the サウンド option, effects cut each other, late notices are ignored, missing files are silent.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "core/events.h"
#include "model/game_state.h"
#include "model/world_tables.h"
#include "platform/event_loop.h"
#include "platform/qt/loop_control.h"
#include "resources/resource_ids.h"
#include "support/game_app.h"
#include "support/recording_audio.h"
#include "support/tiny_world.h"

namespace {

using Names = std::vector<std::string>;

// Every test starts from a built game with music switched on and house 1, at rank 3, as the
// player's house; the option test below raises that rank to 4 before asking for the map music.
class GameSound : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Game.musicOn = 1;
    Game.playerHouse = 1;
    Houses[1].rank = 3;
  }
  // Lets the posted notices arrive, as the next pass of the loop would.
  void Deliver() { PumpWaitingMessages(); }
  // The tests read what was opened, what is playing, the device ids and the log of closes from
  // this recording output.
  RecordingAudio audio;
};

// Three ends in a row, each with its notice delivered, must each restart the same track; a single
// entry in Opened afterwards shows the loop rewinds the open device instead of opening the file
// again.
TEST_F(GameSound, ATrackThatEndsStartsAgainFromItsBeginning) {
  Client().PlayMusic(5);
  const MciDeviceId device = audio.DeviceOf("SENGOKU.MID");
  ASSERT_NE(device, 0u);
  for (int end = 0; end < 3; ++end) {
    // Finish only posts the end notice, and nothing reacts until Deliver pumps it, so each end
    // needs both steps.
    audio.Finish(device);
    Deliver();
    EXPECT_EQ(audio.Playing(), Names{"SENGOKU.MID"}) << "after end " << end;
  }
  EXPECT_EQ(audio.Opened(), Names{"SENGOKU.MID"}) << "the same device plays again, nothing is reopened";
  EXPECT_EQ(Ui.musicTrack, 5);
}

TEST_F(GameSound, AnEffectThatEndsFreesItsDevice) {
  Client().PlaySoundEffect(12);
  const MciDeviceId device = audio.DeviceOf("KOUSHIN.WAV");
  audio.Finish(device);
  Deliver();
  EXPECT_TRUE(audio.Playing().empty());
  EXPECT_EQ(audio.log.back(), "close " + std::to_string(device));
}

TEST_F(GameSound, MusicWaitsWhileInactiveOrSwitchedOff) {
  struct Case {
    const char* name;
    uint8_t active;
    uint8_t musicOn;
  };
  // The two cases run in turn on the same state, so after the loop the app is active but musicOn
  // is still 0 from the second case.
  for (const Case& c : {Case{"inactive", 0, 1}, Case{"switched off", 1, 0}}) {
    Ui.appActive = c.active;
    Game.musicOn = c.musicOn;
    Client().PlayMusic(8);
    EXPECT_TRUE(audio.Opened().empty()) << c.name;
    EXPECT_EQ(Ui.musicTrack, 8) << c.name << ": the track is remembered";
  }
  app->EvActivateApp(true);
  EXPECT_TRUE(audio.Opened().empty()) << "activation asks the option too";
  Game.musicOn = 1;
  // Passing through inactive and back gives a fresh activation with the option on, which must play
  // the remembered track 8, KASSEN.MID.
  app->EvActivateApp(false);
  app->EvActivateApp(true);
  EXPECT_EQ(audio.Playing(), Names{"KASSEN.MID"}) << "with the option on, activation plays the remembered track";
}

TEST_F(GameSound, ReactivationStartsTheRememberedTrackAnew) {
  Client().PlayMusic(4);
  const MciDeviceId before = audio.DeviceOf("DAIMYOU.MID");
  // Deactivation closes the music device but keeps Ui.musicTrack, which is what reactivation plays
  // from.
  app->EvActivateApp(false);
  EXPECT_TRUE(audio.Playing().empty());
  EXPECT_EQ(audio.DeviceOf("DAIMYOU.MID"), 0u) << "closed";
  EXPECT_EQ(Ui.musicTrack, 4);
  Client().PlaySoundEffect(0);
  EXPECT_TRUE(audio.Playing().empty()) << "no effects while inactive either";
  app->EvActivateApp(true);
  Deliver();
  EXPECT_EQ(audio.Playing(), Names{"DAIMYOU.MID"});
  // The check rests on later opens getting larger device ids, so a greater id shows the file was
  // opened anew.
  EXPECT_GT(audio.DeviceOf("DAIMYOU.MID"), before) << "opened again, so it starts from the beginning";
}

TEST_F(GameSound, EffectsPlayWithTheMusicSwitchedOff) {
  Game.musicOn = 0;
  Client().PlaySoundEffect(5);
  EXPECT_EQ(audio.Playing(), Names{"TEPPOU.WAV"});
}

// Effect 4 must close effect 3's device as it starts; then the first device's late end notice is
// delivered and must leave the new effect playing.
TEST_F(GameSound, ANewEffectCutsTheOldAndItsLateNoticeIsIgnored) {
  Client().PlaySoundEffect(3);
  const MciDeviceId first = audio.DeviceOf("KOUGEKI.WAV");
  Client().PlaySoundEffect(4);
  EXPECT_EQ(audio.Playing(), Names{"TOTSU.WAV"});
  EXPECT_EQ(audio.DeviceOf("KOUGEKI.WAV"), 0u) << "the cut effect's device is closed";
  audio.Finish(first);  // a late end of the cut one changes nothing
  Deliver();
  EXPECT_EQ(audio.Playing(), Names{"TOTSU.WAV"}) << "the stopped effect's notice did not close the new one";
}

TEST_F(GameSound, ANewTrackReplacesTheOldOne) {
  Client().PlayMusic(4);
  Client().PlayMusic(8);
  Deliver();
  EXPECT_EQ(audio.Playing(), Names{"KASSEN.MID"});
  EXPECT_EQ(audio.DeviceOf("DAIMYOU.MID"), 0u);
  EXPECT_EQ(Ui.musicTrack, 8);
}

TEST_F(GameSound, NothingToPlayIsSilentAndChangesNoMoreThanTheTrack) {
  // Removing these files and marking BAD.MID unplayable leaves the requests below nothing they can
  // open, so Opened must stay empty to the end.
  folder.Remove("SOUND/KASSEN.MID");
  folder.Remove("SOUND/ERROR.WAV");
  audio.unplayable.insert("BAD.MID");
  struct Case {
    int32_t track;
    int32_t wanted;  // UiState.musicTrack afterwards
  };
  // The cases share state in order: 8, 13, 0 and 14 are remembered though nothing plays, while -1
  // and 15 are not taken and leave the 14 from the case before.
  for (const Case& c : {Case{8, 8}, Case{13, 13}, Case{0, 0}, Case{14, 14}, Case{-1, 14}, Case{15, 14}}) {
    Client().PlayMusic(c.track);
    EXPECT_EQ(Ui.musicTrack, c.wanted) << c.track;
  }
  for (int32_t effect : {0, -1, 14}) Client().PlaySoundEffect(effect);
  Deliver();
  EXPECT_TRUE(audio.Playing().empty());
  EXPECT_TRUE(audio.Opened().empty());
}

TEST_F(GameSound, TheSoundOptionPlaysTheMapMusicOfThePresentRank) {
  Client().PlayMusic(8);
  // StopMusic clears the remembered track to -1, so whatever the option plays later cannot come
  // from track 8.
  Client().StopMusic();
  EXPECT_EQ(Ui.musicTrack, -1);
  Houses[1].rank = 4;
  Client().EvCommand(CmSound);
  EXPECT_EQ(Game.musicOn, 0);
  EXPECT_TRUE(audio.Playing().empty());
  // The second press switches music back on and picks the map music from the house rank, now 4:
  // HASYA.MID, remembered as track 6; a third press switches it off and forgets the track.
  Client().EvCommand(CmSound);
  Deliver();
  EXPECT_EQ(Game.musicOn, 1);
  EXPECT_EQ(audio.Playing(), Names{"HASYA.MID"});
  EXPECT_EQ(Ui.musicTrack, 6);
  Client().EvCommand(CmSound);
  EXPECT_TRUE(audio.Playing().empty());
  EXPECT_EQ(Ui.musicTrack, -1);
}

TEST_F(GameSound, ReturningToTheTitleStopsTheMusic) {
  Client().PlayMusic(5);
  Client().ResetToTitle();
  EXPECT_TRUE(audio.Playing().empty());
  EXPECT_EQ(Ui.musicTrack, -1);
}

TEST_F(GameSound, SystemMessagesSoundTheError) {
  Client().ShowSystemMessage("ＣＰが、足りません");
  EXPECT_EQ(audio.Playing(), Names{"ERROR.WAV"});
}

TEST_F(GameSound, DisplayEventsPlayTheirSoundAtTheirStart) {
  struct Case {
    const char* name;
    std::unique_ptr<Event> event;
    Names heard;
  };
  Case cases[] = {
      {"KuniEvent1", std::make_unique<KuniEvent1>(0, "a", 12), {"KOUSHIN.WAV"}},
      {"KuniEvent2 shows only", std::make_unique<KuniEvent2>(0, "a", 12), {}},
      {"KuniEvent3", std::make_unique<KuniEvent3>(0, "a", 0), {"ERROR.WAV"}},
      {"MsgEvent", std::make_unique<MsgEvent>("a", 12), {"KOUSHIN.WAV"}},
      {"MsgEvent without a sound", std::make_unique<MsgEvent>("a", -1), {}},
  };
  for (Case& c : cases) {
    // Opened keeps growing across the cases, so only the names added after this count belong to
    // the present event.
    const size_t opened = audio.Opened().size();
    // Each event runs its step 0 and then its step 1; comparing the whole added list catches a
    // sound that plays at neither step or at both.
    c.event->Run(Client(), 0);
    c.event->Run(Client(), 1);
    const Names all = audio.Opened();
    EXPECT_EQ(Names(all.begin() + static_cast<long>(opened), all.end()), c.heard) << c.name;
  }
}

TEST_F(GameSound, PhaseHeadsStartTheirMusic) {
  struct Case {
    const char* name;
    uint8_t head;
    uint8_t phase;
    uint8_t flowGame;
    const char* heard;  // nullptr: nothing
  };
  const Case cases[] = {
      {"season", 0x04, 6, 0, "KOUSHIN.MID"},
      {"season skipped", 0x04, 2, 1, nullptr},
      {"military", 0x05, 1, 1, "SENGOKU.MID"},
      {"military skipped after a load", 0x05, 3, 1, "SENGOKU.MID"},
      {"military without a game", 0x05, 1, 0, nullptr},
      {"politics", 0x06, 2, 1, nullptr},
      {"battles", 0x09, 5, 1, "KASSEN.MID"},
      {"battles without a game", 0x09, 5, 0, nullptr},
  };
  for (const Case& c : cases) {
    // Stopping the music first keeps a track left by the case before from being taken for this
    // head's.
    Client().StopMusic();
    Game.phase = c.phase;
    Game.flowGame = c.flowGame;
    // The expected results have the season head sounding at phase 6 without a game but not at
    // phase 2 with one, the military and battle heads sounding only while flowGame is 1, and the
    // politics head playing nothing.
    Client().EnterPhase(c.head);
    Deliver();
    EXPECT_EQ(audio.Playing(), c.heard ? Names{c.heard} : Names{}) << c.name;
  }
}

// Counts the paints of every widget while it lives.
class MusicPaintCounter : public QObject {
 public:
  // An event filter on the application object sees events sent to every object, so the count
  // covers every widget from construction to destruction.
  MusicPaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~MusicPaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  // Returning false passes every event on to its target; the filter only counts paints.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// Notes a notice's arrival.
class MusicNoticeProbe : public TWindow {
 public:
  MusicNoticeProbe() : TWindow(nullptr) {}
  void EvMciNotify(unsigned, uint32_t) override { arrived = true; }
  bool arrived = false;
};

// Notes, as each file opens, whether the probe's notice has arrived and how many paints ran.
class OpeningWatch : public RecordingAudio {
 public:
  // Holds references only, so the probe and the counter must outlive the watch.
  OpeningWatch(const MusicNoticeProbe& probe, const MusicPaintCounter& counter) : probe_(probe), counter_(counter) {}
  // Records the state before delegating, so each entry shows the notice flag and paint count as
  // they stood when that file began to load.
  bool Load(MciDeviceId device, const std::string& hostPath) override {
    noticeBefore.push_back(probe_.arrived);
    paintsBefore.push_back(counter_.paints);
    return RecordingAudio::Load(device, hostPath);
  }
  std::vector<bool> noticeBefore;
  std::vector<int> paintsBefore;

 private:
  const MusicNoticeProbe& probe_;
  const MusicPaintCounter& counter_;
};

// The music change lets the notices waiting pass before the next track opens; the windows waiting
// for a paint are painted by the next pass of the loop, not inside the change.
class MusicChange : public GameAppTest {
 protected:
  void SetUp() override {
    Build();
    Game.musicOn = 1;
  }
  // The counter and the probe are declared before the watch, so they are built before and
  // destroyed after the object that refers to them.
  MusicPaintCounter counter;
  MusicNoticeProbe probe;
  OpeningWatch audio{probe, counter};
};

TEST_F(MusicChange, PassesTheWaitingNoticesAndLeavesThePaintsToTheNextPass) {
  Frame().Show(true);
  PumpWaitingMessages();
  const int shown = counter.paints;
  ASSERT_GT(shown, 0);
  // An invalidated client and a posted aborted notice are both waiting when the track changes: the
  // notice must reach the probe before the file loads, while the paint must wait for the next
  // pump.
  Client().Invalidate();
  LoopControl::PostMciNotify(&probe, MciNotifyAborted, 0);
  Client().PlayMusic(4);
  EXPECT_EQ(audio.noticeBefore, std::vector<bool>{true});
  EXPECT_EQ(audio.paintsBefore, std::vector<int>{shown});
  EXPECT_EQ(counter.paints, shown) << "no paint inside the change";
  // Only this pump, standing for the loop's next pass, may paint the invalidated client.
  PumpWaitingMessages();
  EXPECT_GT(counter.paints, shown) << "the next pass paints the client";
  EXPECT_EQ(audio.Playing(), Names{"DAIMYOU.MID"});
}

// A saved game of house 1 (rank 3) played from the start dialog through one season.
class SeasonMusic : public GameAppTest {
 protected:
  // The tracks among the files, without the effects that the season's news sounds beside them.
  static Names Tracks(const Names& files) {
    Names tracks;
    for (const std::string& file : files)
      if (file.size() > 4 && file.compare(file.size() - 4, 4, ".MID") == 0) tracks.push_back(file);
    return tracks;
  }
  RecordingAudio audio;
};

TEST_F(SeasonMusic, ASeasonPlaysTheSeasonTheMapAndTheBattleMusicInTurn) {
  WriteTinyGame(folder);
  BuildTinyWorld(1565, 2);
  Game.playerHouse = 1;
  Game.phase = 7;  // stands at the start of a season
  Game.musicOn = 1;
  WriteSavedFolder(folder, "D0");
  // Queues the answers for the start dialog and the slot dialog; RunUntil then waits until both
  // have been used.
  modals.Press(DialogStart, 102).Press(DialogSlots, 101);
  ASSERT_TRUE(RunUntil([&] { return modals.AllUsed(); }));
  // Seasons run until step 0x09000000 comes up, where this test expects the battle music to be
  // playing.
  ASSERT_TRUE(Seasons().RunUntil([&] { return CurrentStep() == 0x09000000u; })) << Seasons().problem();
  // The season's event pictures may play their news tracks between, each followed by the season's
  // track again as the picture closes.
  Names tracks = Tracks(audio.Opened());
  // After an erase i stays put, so the element that moved into position i is checked next; each
  // GOOD or BAD track and the KOUSHIN.MID after it are removed as a pair.
  for (std::size_t i = 0; i < tracks.size();) {
    if (tracks[i] != "GOOD.MID" && tracks[i] != "BAD.MID") {
      ++i;
      continue;
    }
    ASSERT_LT(i + 1, tracks.size());
    EXPECT_EQ(tracks[i + 1], "KOUSHIN.MID") << "after " << tracks[i];
    tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(i), tracks.begin() + static_cast<std::ptrdiff_t>(i + 2));
  }
  EXPECT_EQ(tracks, (Names{"KOUSHIN.MID", "SENGOKU.MID", "KASSEN.MID"}));
  EXPECT_EQ(Tracks(audio.Playing()), Names{"KASSEN.MID"});
  // The end checks after the battles stop it; the next season's head starts the next track.
  ASSERT_TRUE(RunUntil([&] { return CurrentStep() == 0x0B000000u; }));
  EXPECT_TRUE(Tracks(audio.Playing()).empty());
}

}  // namespace
