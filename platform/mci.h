#pragma once
// The multimedia devices: a music (.MID) or wave (.WAV) file is opened as a device, played from its
// start with a notice to a window when the play ends, stopped and closed. A play that is stopped,
// closed or started again also ends with a notice, so every play gets exactly one. Device ids are
// never reused, so a late notice can always be told from one of a newer device. Errors are codes,
// never messages; with no sound hardware everything works and nothing is heard.

#include <cstdint>
#include <memory>
#include <string>

class TWindow;

using MciDeviceId = uint32_t;

// The results of the device commands.
enum MciResult : uint32_t {
  MciOk = 0,
  MciErrorFileNotFound = 1,   // no such file
  MciErrorCannotPlay = 2,     // a file the output cannot read or play
  MciErrorInvalidDevice = 3,  // no open device with that id
};

// How a play ended, the flags of a notice.
enum MciNotice : unsigned {
  MciNotifySuccessful = 1,  // it ran to its end
  MciNotifySuperseded = 2,  // it was played again before it ended
  MciNotifyAborted = 4,     // it was stopped or closed
};

// Opens a file at a game path; the new device's id is stored in deviceId.
uint32_t MciOpen(const std::string& gamePath, MciDeviceId& deviceId);
// Plays from the start; the window's EvMciNotify gets the notice when the play ends.
uint32_t MciPlay(MciDeviceId deviceId, TWindow* notifyWindow);
uint32_t MciStop(MciDeviceId deviceId);
uint32_t MciClose(MciDeviceId deviceId);

// The owner of devices: receives the notices of its plays through a window of its own.
class TMci {
 public:
  TMci();
  virtual ~TMci();
  TMci(const TMci&) = delete;
  TMci& operator=(const TMci&) = delete;

  // Plays a device with the notice sent to this object's MciNotify.
  uint32_t PlayWithNotify(MciDeviceId deviceId);
  virtual void MciNotify(unsigned flags, MciDeviceId deviceId);

 private:
  class CallbackWindow;
  std::unique_ptr<CallbackWindow> callback_;
};

// What plays the sound under the devices: SDL2_mixer in the program, a recording stand-in in
// tests. Called on the loop's thread only.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Reads the file at a host path for a new device; false when it cannot be played.
  virtual bool Load(MciDeviceId device, const std::string& hostPath) = 0;
  // Starts the device's sound from the beginning; the output reports its natural end through
  // MciPlaybackEnded.
  virtual void Start(MciDeviceId device) = 0;
  virtual void Halt(MciDeviceId device) = 0;
  virtual void Unload(MciDeviceId device) = 0;
};

// The output in use; tests install a recording stand-in, null puts the program's own back.
AudioOutput& Audio();
void SetAudioOutput(AudioOutput* output);

// An output's report, on the loop's thread, that a device's sound has run to its end.
void MciPlaybackEnded(MciDeviceId deviceId);
