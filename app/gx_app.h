#pragma once
// The application object: builds the game object and the main frame, opens help, and follows
// activation so that music plays only while the game is the active application.

#include "platform/application.h"

class TGxApp : public TApplication {
 public:
  TGxApp();
  ~TGxApp() override;
  bool CanClose() override;
  bool ProcessAppMsg(const TAppMessage& message) override;
  void EvActivateApp(bool active) override;
  bool EvCommand(int id) override;

  uint8_t helpOpened = 0;
  uint8_t browserOpened = 0;
  uint8_t helpMode = 0;

 protected:
  void InitMainWindow() override;
};

// The program's main function, called with the program's own arguments.
int OwlMain(int argc, char** argv);
