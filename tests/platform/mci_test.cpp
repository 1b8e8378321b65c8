// The multimedia devices over a recording output: one notice for every play, however it ends,
// delivered by the loop; ids never reused; missing and broken files refused without a sound.

#include "platform/mci.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/event_loop.h"
#include "support/game_folder.h"
#include "support/recording_audio.h"

namespace {

// Keeps every notice it is given, with its flags and device, in the order they arrive.
class NoticeRecorder : public TMci {
 public:
  void MciNotify(unsigned flags, MciDeviceId device) override { notices.emplace_back(flags, device); }
  std::vector<std::pair<unsigned, MciDeviceId>> notices;
};

// Each test starts with two sound files in a game folder and a recording output that logs every
// step instead of sounding.
class Devices : public ::testing::Test {
 protected:
  Devices() {
    folder.Write("SOUND/TRACK.MID", {1});
    folder.Write("SOUND/HIT.WAV", {1});
  }
  // A failed open is reported at the call, and the test goes on with the id 0.
  MciDeviceId Open(const char* path) {
    MciDeviceId device = 0;
    EXPECT_EQ(MciOpen(path, device), MciOk) << path;
    return device;
  }
  GameFolder folder;
  RecordingAudio audio;
  NoticeRecorder owner;
};

// Each way a play can end is paired with the flags its single notice must carry.
TEST_F(Devices, EveryPlayEndsWithOneNoticeThatSaysHow) {
  struct Case {
    const char* name;
    std::function<void(RecordingAudio&, MciDeviceId)> end;
    unsigned flags;
  };
  const Case cases[] = {
      {"ran to its end", [](RecordingAudio& a, MciDeviceId d) { a.Finish(d); }, MciNotifySuccessful},
      {"stopped", [](RecordingAudio&, MciDeviceId d) { MciStop(d); }, MciNotifyAborted},
      {"closed", [](RecordingAudio&, MciDeviceId d) { MciClose(d); }, MciNotifyAborted},
      {"played again", [](RecordingAudio&, MciDeviceId d) { MciPlay(d, nullptr); }, MciNotifySuperseded},
  };
  // Each case opens a fresh device, and since ids are never reused, its id differs from the last
  // case's.
  for (const Case& c : cases) {
    owner.notices.clear();
    const MciDeviceId device = Open(".\\SOUND\\TRACK.MID");
    ASSERT_EQ(owner.PlayWithNotify(device), MciOk);
    c.end(audio, device);
    // Up to here the notice only waits in the loop; it reaches the owner when the waiting messages
    // are pumped.
    EXPECT_TRUE(owner.notices.empty()) << c.name << ": the notice is posted, not sent";
    PumpWaitingMessages();
    EXPECT_EQ(owner.notices, (std::vector<std::pair<unsigned, MciDeviceId>>{{c.flags, device}})) << c.name;
    // Nothing more comes for that play, whatever happens to the device afterwards.
    MciStop(device);
    MciClose(device);
    audio.Finish(device);
    PumpWaitingMessages();
    EXPECT_EQ(owner.notices.size(), 1u) << c.name;
  }
}

// The log names the file without its folder and each step with the device id; the second stop
// leaves no line, since nothing was playing.
TEST_F(Devices, TheOutputIsToldOfEveryStep) {
  const MciDeviceId device = Open(".\\SOUND\\HIT.WAV");
  owner.PlayWithNotify(device);
  MciStop(device);
  MciStop(device);  // not playing: nothing to stop
  MciClose(device);
  const std::string id = std::to_string(device);
  EXPECT_EQ(audio.log, (std::vector<std::string>{"open HIT.WAV " + id, "play " + id, "stop " + id, "close " + id}));
}

// The second id is larger than the first even though the first was closed before it was opened.
TEST_F(Devices, IdsAreNeverUsedAgain) {
  const MciDeviceId first = Open(".\\SOUND\\HIT.WAV");
  MciClose(first);
  const MciDeviceId second = Open(".\\SOUND\\HIT.WAV");
  EXPECT_GT(second, first);
  EXPECT_EQ(MciPlay(first, nullptr), MciErrorInvalidDevice) << "a closed device stays closed";
  EXPECT_EQ(MciStop(first), MciErrorInvalidDevice);
  EXPECT_EQ(MciClose(first), MciErrorInvalidDevice);
  MciClose(second);
}

TEST_F(Devices, MissingAndBrokenFilesOpenNothing) {
  audio.unplayable.insert("HIT.WAV");
  // 77 is set beforehand so that the test can see that no failed open writes the id.
  MciDeviceId device = 77;
  EXPECT_EQ(MciOpen(".\\SOUND\\NONE.WAV", device), MciErrorFileNotFound);
  EXPECT_EQ(MciOpen(".\\SOUND", device), MciErrorFileNotFound) << "a folder is no sound";
  EXPECT_EQ(MciOpen(".\\SOUND\\HIT.WAV", device), MciErrorCannotPlay);
  EXPECT_EQ(device, 77u) << "the id is left alone";
  // A refused file never reaches the output, not even as an open.
  EXPECT_TRUE(audio.log.empty());
}

// The owner goes with one notice already waiting and one play still running; the test passes if
// pumping afterwards calls nothing on the deleted object.
TEST_F(Devices, AnOwnerThatIsGoneHearsNothing) {
  auto gone = std::make_unique<NoticeRecorder>();
  const MciDeviceId stopped = Open(".\\SOUND\\HIT.WAV");
  const MciDeviceId playing = Open(".\\SOUND\\TRACK.MID");
  gone->PlayWithNotify(stopped);
  gone->PlayWithNotify(playing);
  MciStop(stopped);  // its notice is waiting when the owner goes
  gone.reset();
  audio.Finish(playing);  // and this one ends after it has gone
  PumpWaitingMessages();
  MciClose(stopped);
  MciClose(playing);
  PumpWaitingMessages();
  SUCCEED() << "no notice reached the deleted owner";
}

}  // namespace
