#pragma once
// The help viewer: our help files are HTML under the names the game uses (".\TORVA.HLP"). A file
// that does not exist opens no viewer and breaks nothing; the caller tells the player.

#include <string>

class HelpService {
 public:
  virtual ~HelpService() = default;
  // Opens the file at its contents (context -1) or at a context number; false when it cannot.
  virtual bool Open(const std::string& gamePath, int context) = 0;
  // Closes the viewer of that file if it is open.
  virtual void Quit(const std::string& gamePath) = 0;
};

constexpr int HelpContents = -1;

// The viewer in use; tests install a recording stand-in.
HelpService& Help();
void SetHelpService(HelpService* service);
