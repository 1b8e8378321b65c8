#pragma once
// A sound output that plays nothing and logs what the devices ask of it: "open KASSEN.MID 3",
// "play 3", "stop 3", "close 3". It is the output in use while it lives. A play lasts until the
// test ends it with Finish, as the file running out would.

#include <set>
#include <string>
#include <vector>

#include "platform/mci.h"

class RecordingAudio : public AudioOutput {
 public:
  RecordingAudio();
  ~RecordingAudio() override;
  RecordingAudio(const RecordingAudio&) = delete;
  RecordingAudio& operator=(const RecordingAudio&) = delete;

  bool Load(MciDeviceId device, const std::string& hostPath) override;
  void Start(MciDeviceId device) override;
  void Halt(MciDeviceId device) override;
  void Unload(MciDeviceId device) override;

  // The sound of a playing device runs out; its notice comes with the next pass of the loop.
  void Finish(MciDeviceId device);
  // The device open now for a file name ("KASSEN.MID"), 0 when none is.
  MciDeviceId DeviceOf(const std::string& fileName) const;
  // The file names of the devices sounding now, in the order they started.
  std::vector<std::string> Playing() const;
  // The file names opened so far, in order.
  std::vector<std::string> Opened() const;
  // Files that load as unplayable (a broken file), by name.
  std::set<std::string> unplayable;

  std::vector<std::string> log;

 private:
  struct Loaded {
    MciDeviceId device;
    std::string name;
    bool playing;
    uint64_t startedAt;
  };
  Loaded* Find(MciDeviceId device);
  std::vector<Loaded> loaded_;
  std::vector<std::string> opened_;
  uint64_t starts_ = 0;
};
