// The sequencer's file operations: each pauses the sequencer and blocks input while it works.

#include <stdexcept>
#include <string>

#include "core/gx_command.h"
#include "core/sequencer_pause.h"
#include "model/game_state.h"
#include "platform/dialog.h"
#include "platform/files.h"

namespace {

// Pauses the sequencer and clears the input flag for the length of one file access.
class FileAccessScope {
 public:
  explicit FileAccessScope(GxCommand& sequencer) : pause_(sequencer), inputWas_(Ui.inputEnabled) {
    Ui.inputEnabled = 0;
  }
  ~FileAccessScope() { Ui.inputEnabled = inputWas_; }

 private:
  SequencerPause pause_;
  uint8_t inputWas_;
};

// The system's own prompt for a file that cannot be found.
void ShowMissingFilePrompt(const char* name) {
  const std::string text = std::string(name) + "\nファイルが見つかりません。";
  MessageBox(nullptr, text.c_str(), "ファイルを開く", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

FileError::FileError(const std::string& file) : std::runtime_error("file access failed: " + file) {}

void GxCommand::CheckFile(const char* name) {
  FileAccessScope scope(*this);
  if (GameFileExists(name)) return;
  ShowMissingFilePrompt(name);
  throw FileError(name);
}
