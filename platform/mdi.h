#pragma once
// The main frame with its menu bar, the MDI client that fills it, and MDI child windows.

#include "platform/window.h"

// The MDI client: fills the main frame's client area and hosts the MDI children and the palettes.
// Its handlers paint the background (the game tiles its wallpaper there).
class TMDIClient : public TWindow {
 public:
  TMDIClient();
  // Closing the client closes the frame that holds it.
  void CloseWindow(int retVal = 0) override;

 protected:
  WindowHost* MakeHost() override;
};

// A child frame inside the MDI client, with a caption and a system menu.
class TMDIChild : public TFrameWindow {
 public:
  TMDIChild(TMDIClient& parent, const char* title, TWindow* client);
  // Greys the Close item of the system menu (Ctrl+F4 and the close box do nothing then).
  void DisableCloseItem();
  // The largest frame size the player may drag the child to.
  void SetMaxTrackSize(const TSize& size);
  TSize WindowSizeFor(const TSize& clientSize) const override;

 protected:
  WindowHost* MakeHost() override;
  bool IsTopLevelKind() const override { return false; }
};

// The main frame: title, menu bar from a menu resource, and an MDI client.
class TDecoratedMDIFrame : public TFrameWindow {
 public:
  TDecoratedMDIFrame(const char* title, int menuResourceId, TMDIClient& client);
  TMDIClient& GetMDIClient() const { return client_; }
  int MenuId() const { return menuId_; }
  // Runs a menu command: the application's message hook first, then the client, the frame and the
  // application.
  void DispatchCommand(int id);
  // Asks the enablers of a command, as when its menu opens.
  TCommandEnabler QueryCommand(int id);
  // Closing the frame asks the application, then destroys the whole tree and ends the run.
  void CloseWindow(int retVal = 0) override;
  bool CanClose() override;

 protected:
  WindowHost* MakeHost() override;

 private:
  TMDIClient& client_;
  int menuId_;
};
