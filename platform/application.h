#pragma once
// The application object: builds the main window and runs the loop until it closes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/window.h"

// A message the application sees before normal dispatch.
struct TAppMessage {
  enum class Kind {
    KeyDown,   // key, shift
    KeyUp,     // key
    MenuIdle,  // a menu is open with an item highlighted
    Command,   // id: a menu command about to run
    MouseMove,
    InitMenu,
  };
  Kind kind;
  int key = 0;
  bool shift = false;
  int id = 0;
};

class TApplication {
 public:
  explicit TApplication(const char* sjisName);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  static TApplication* Current();
  const std::string& Name() const { return name_; }

  // Builds the main window and runs until it is closed; returns 0.
  int Run();
  // Tests: builds the main window if needed and runs until done() holds, the main window has
  // closed or maxMs of clock time have passed; returns done().
  bool RunUntil(const std::function<bool()>& done, uint64_t maxMs);

  // Asks the main window.
  virtual bool CanClose();
  // Sees each message first; true means handled.
  virtual bool ProcessAppMsg(const TAppMessage& message);
  virtual void EvActivateApp(bool active);
  // Commands no window handled; true when handled here.
  virtual bool EvCommand(int id);
  virtual void EvCommandEnable(TCommandEnabler& enabler);

  void SetMainWindow(TFrameWindow* frame);
  TFrameWindow* GetMainWindow() const { return mainWindow_.get(); }
  // True once the main window has been closed.
  bool MainWindowClosed() const { return mainClosed_; }
  // Called by the main frame when it has been destroyed.
  void MainWindowDestroyed() { mainClosed_ = true; }
  // Sends a Return key to the open menu, so its highlighted item is chosen.
  void PostReturnToMenu();

 protected:
  virtual void InitMainWindow();

 private:
  void BuildMainWindow();

  std::string name_;
  std::unique_ptr<TFrameWindow> mainWindow_;
  bool built_ = false;
  bool mainClosed_ = false;
};
