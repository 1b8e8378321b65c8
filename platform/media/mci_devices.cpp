/*
 * Keeps the table of open devices and turns the device calls into AudioOutput calls and posted
 * notices. Each device records whether it plays and which window waits for its notice. EndPlay is
 * the one place a play ends, so a play posts at most one notice: superseded on replay, aborted on
 * stop or close, successful when the output reports the end. TMci owns a hidden window that
 * receives these notices and passes them to its virtual MciNotify.
 */
#include <map>
#include <memory>

#include "platform/files.h"
#include "platform/mci.h"
#include "platform/media/sdl_audio_output.h"
#include "platform/qt/loop_control.h"
#include "platform/window.h"

namespace {

struct Device {
  bool playing = false;
  TWindow* notifyWindow = nullptr;
};

struct DeviceTable {
  std::map<MciDeviceId, Device> devices;
  // Rises on every open, even one whose load fails, so no id is handed out twice.
  MciDeviceId lastId = 0;
  AudioOutput* installed = nullptr;
};

DeviceTable& Table() {
  static DeviceTable table;
  return table;
}

Device* Find(MciDeviceId deviceId) {
  auto& devices = Table().devices;
  auto it = devices.find(deviceId);
  return it == devices.end() ? nullptr : &it->second;
}

// Ends the device's current play, if any, with a notice of how it ended.
void EndPlay(MciDeviceId deviceId, Device& device, unsigned flags, bool halt) {
  // The playing flag makes a second end, such as a stop after a natural end, post nothing.
  if (!device.playing) return;
  device.playing = false;
  // Not halted when the output itself reported the end.
  if (halt) Audio().Halt(deviceId);
  if (device.notifyWindow) LoopControl::PostMciNotify(device.notifyWindow, flags, deviceId);
  device.notifyWindow = nullptr;
}

// Devices whose notice window goes away keep playing but tell no one.
void ForgetNotifyWindow(TWindow* window) {
  for (auto& entry : Table().devices)
    if (entry.second.notifyWindow == window) entry.second.notifyWindow = nullptr;
}

}  // namespace

uint32_t MciOpen(const std::string& gamePath, MciDeviceId& deviceId) {
  if (!GameFileExists(gamePath)) return MciErrorFileNotFound;
  DeviceTable& table = Table();
  // The id is taken before Load because the output keys its sound by it.
  const MciDeviceId id = ++table.lastId;
  if (!Audio().Load(id, HostPath(gamePath))) return MciErrorCannotPlay;
  // Registered only once the output took the file, so a failed load leaves no entry.
  table.devices[id] = Device{};
  deviceId = id;
  return MciOk;
}

uint32_t MciPlay(MciDeviceId deviceId, TWindow* notifyWindow) {
  Device* device = Find(deviceId);
  if (!device) return MciErrorInvalidDevice;
  // A replay first ends the running play, notifying the window given to the earlier play.
  EndPlay(deviceId, *device, MciNotifySuperseded, true);
  device->playing = true;
  device->notifyWindow = notifyWindow;
  Audio().Start(deviceId);
  return MciOk;
}

uint32_t MciStop(MciDeviceId deviceId) {
  Device* device = Find(deviceId);
  if (!device) return MciErrorInvalidDevice;
  EndPlay(deviceId, *device, MciNotifyAborted, true);
  return MciOk;
}

uint32_t MciClose(MciDeviceId deviceId) {
  Device* device = Find(deviceId);
  if (!device) return MciErrorInvalidDevice;
  EndPlay(deviceId, *device, MciNotifyAborted, true);
  Audio().Unload(deviceId);
  Table().devices.erase(deviceId);
  return MciOk;
}

void MciPlaybackEnded(MciDeviceId deviceId) {
  if (Device* device = Find(deviceId)) EndPlay(deviceId, *device, MciNotifySuccessful, false);
}

AudioOutput& Audio() {
  // Built on first use and kept for the run; an installed output takes precedence while this one
  // stays.
  static std::unique_ptr<AudioOutput> program = MakeSdlAudioOutput();
  AudioOutput* installed = Table().installed;
  return installed ? *installed : *program;
}

void SetAudioOutput(AudioOutput* output) { Table().installed = output; }

// ---- TMci

// The window a device's notices are posted to; never shown.
class TMci::CallbackWindow : public TWindow {
 public:
  explicit CallbackWindow(TMci& owner) : TWindow(nullptr), owner_(owner) {}
  // Clears this window from every device first, so a later end posts to no destroyed window.
  ~CallbackWindow() override { ForgetNotifyWindow(this); }
  void EvMciNotify(unsigned flags, uint32_t deviceId) override { owner_.MciNotify(flags, deviceId); }

 private:
  TMci& owner_;
};

TMci::TMci() : callback_(std::make_unique<CallbackWindow>(*this)) {}

TMci::~TMci() = default;

uint32_t TMci::PlayWithNotify(MciDeviceId deviceId) { return MciPlay(deviceId, callback_.get()); }

void TMci::MciNotify(unsigned, MciDeviceId) {}
