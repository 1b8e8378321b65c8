/*
 * Stands in as the audio output while it lives and logs each open, play, stop and close as text.
 * Loaded files are tracked per device with a playing flag and a start counter. This lets Playing
 * list what sounds now in start order, and lets Finish end a playback the way a finished sound
 * would.
 */
#include "support/recording_audio.h"

#include <algorithm>

RecordingAudio::RecordingAudio() { SetAudioOutput(this); }

RecordingAudio::~RecordingAudio() { SetAudioOutput(nullptr); }

bool RecordingAudio::Load(MciDeviceId device, const std::string& hostPath) {
  // Keeps only the name after the last slash. With no slash, npos + 1 wraps to 0 and the whole
  // path is kept.
  const std::string name = hostPath.substr(hostPath.find_last_of('/') + 1);
  // A name listed in unplayable fails the load with no log line and no entry.
  if (unplayable.count(name)) return false;
  log.push_back("open " + name + " " + std::to_string(device));
  // A device loaded twice gets two entries: Find returns the older one and DeviceOf the newer one.
  loaded_.push_back({device, name, false, 0});
  opened_.push_back(name);
  return true;
}

void RecordingAudio::Start(MciDeviceId device) {
  log.push_back("play " + std::to_string(device));
  if (Loaded* item = Find(device)) {
    item->playing = true;
    // starts_ only grows, so a restarted device sorts after the ones started since.
    item->startedAt = ++starts_;
  }
}

void RecordingAudio::Halt(MciDeviceId device) {
  log.push_back("stop " + std::to_string(device));
  if (Loaded* item = Find(device)) item->playing = false;
}

void RecordingAudio::Unload(MciDeviceId device) {
  log.push_back("close " + std::to_string(device));
  loaded_.erase(std::remove_if(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.device == device; }),
                loaded_.end());
}

void RecordingAudio::Finish(MciDeviceId device) {
  Loaded* item = Find(device);
  // Only a playing device reports its end, so a second Finish, or one after Halt, does nothing.
  if (!item || !item->playing) return;
  item->playing = false;
  MciPlaybackEnded(device);
}

MciDeviceId RecordingAudio::DeviceOf(const std::string& fileName) const {
  for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
    if (it->name == fileName) return it->device;
  // 0 means no loaded file has that name.
  return 0;
}

std::vector<std::string> RecordingAudio::Playing() const {
  std::vector<Loaded> playing;
  std::copy_if(loaded_.begin(), loaded_.end(), std::back_inserter(playing), [](const Loaded& l) { return l.playing; });
  std::sort(playing.begin(), playing.end(), [](const Loaded& a, const Loaded& b) { return a.startedAt < b.startedAt; });
  std::vector<std::string> names;
  for (const Loaded& l : playing) names.push_back(l.name);
  return names;
}

// Unlike loaded_, opened_ keeps names after Unload.
std::vector<std::string> RecordingAudio::Opened() const { return opened_; }

RecordingAudio::Loaded* RecordingAudio::Find(MciDeviceId device) {
  for (Loaded& l : loaded_)
    if (l.device == device) return &l;
  return nullptr;
}
