#pragma once
// Notices: Inform, a one-line caption-less notice centred on its owner that closes after its
// countdown or at the next tick after a click anywhere; WaitWindow, an invisible Inform used as a
// timed pause that a click cuts short. While either runs it holds the mouse, so a click anywhere
// goes to it.

#include <cstdint>

#include "platform/window.h"

class InformClient : public TWindow {
 public:
  InformClient(TWindow* parent, const char* text, TColor textColour, TColor backColour);
  void Create() override;
  void Destroy() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  void EvLButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvRButtonUp(unsigned modKeys, const TPoint& point) override;
  void EvTimer(unsigned timerId) override;

  uint8_t closeRequested = 0;
  int32_t countdown = 10;  // ticks of 100 ms left
  uint8_t closeOnClick = 1;
  uint8_t countdownOn = 1;
  TColor textColour;
  TColor backColour;
};

class Inform : public TFloatingFrame {
 public:
  Inform(TWindow* owner, const char* text, TColor textColour, TColor backColour, InformClient* client = nullptr);
  void SetCountdown(int32_t ticks);
  InformClient& Client() const { return *static_cast<InformClient*>(GetClientWindow()); }
  void SetupWindow() override;
};

class WaitWindow : public Inform {
 public:
  explicit WaitWindow(TWindow* owner);
};

// Stops the caller's timer 1, waits for the ticks (every caller passes 10) or a click, then restarts
// the timer at 100 ms.
void RunWaitWindow(TWindow& caller, int32_t ticks = 10);
