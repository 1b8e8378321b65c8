/*
 * Runs short notices that hold the mouse and close on a 100 ms timer. InformClient captures the
 * mouse when created, and starts the countdown timer when countdownOn is set. Button releases only
 * raise closeRequested, and each tick either ends the notice or counts down. Inform sizes itself
 * to its text and centres on its owner; RunWaitWindow pauses the caller's timer around a modal
 * WaitWindow.
 */
#include "ui/inform.h"

#include <cstring>
#include <string>

#include "platform/dc.h"

namespace {
constexpr unsigned CountdownTimer = 1;
constexpr unsigned TickMs = 100;
constexpr size_t MaxTextBytes = 160;
}  // namespace

InformClient::InformClient(TWindow* parent, const char* text, TColor text_colour, TColor back_colour)
    : TWindow(parent, text), textColour(text_colour), backColour(back_colour) {
  SetBkgndColor(backColour);
}

void InformClient::Create() {
  TWindow::Create();
  if (countdownOn) SetTimer(CountdownTimer, TickMs);
  SetCapture();
}

void InformClient::Destroy() {
  ReleaseCapture();
  if (countdownOn) KillTimer(CountdownTimer);
  TWindow::Destroy();
}

void InformClient::Paint(TDC& dc, bool, const TRect&) {
  dc.SetTextColor(textColour);
  dc.SetBkColor(backColour);
  dc.SetBkMode(OPAQUE);
  const std::string& text = Title();
  dc.TextOut(0, 0, text.c_str(), static_cast<int>(std::min(text.size(), MaxTextBytes)));
}

void InformClient::EvLButtonUp(unsigned, const TPoint&) {
  if (closeOnClick) closeRequested = 1;
}

void InformClient::EvRButtonUp(unsigned, const TPoint&) {
  if (closeOnClick) closeRequested = 1;
}

// A click is acted on at the next tick, not at once. Once the notice is over the mouse is free,
// even while its run is still returning.
void InformClient::EvTimer(unsigned) {
  // countdown is decremented only while countdownOn is set; a countdown of 10 compares equal to 1
  // on the tenth tick, about one second after creation.
  const bool over = closeRequested || (countdownOn && countdown-- == 1);
  if (!over) return;
  ReleaseCapture();
  CloseWindow();
}

Inform::Inform(TWindow* owner, const char* text, TColor textColour, TColor backColour, InformClient* client)
    : TFloatingFrame(owner, text, client ? client : new InformClient(nullptr, text, textColour, backColour), false) {
  const TSize clientSize = ScreenTextExtent(text);
  SetClientSize(clientSize);
}

void Inform::SetCountdown(int32_t ticks) {
  Client().countdown = ticks;
  // -1 turns the countdown off, leaving only a click to close the notice; the timer is started in
  // Create, so this has to be called before the window is created.
  Client().countdownOn = ticks != -1;
}

// Centred on the owner's window rectangle.
void Inform::SetupWindow() {
  const TSize size = WindowSizeFor(GetClientWindow()->GetClientRect().Size());
  const TRect owner = Parent() ? Parent()->GetWindowRect() : TRect();
  const int x = owner.left + owner.Width() / 2 - size.cx / 2;
  const int y = owner.top + owner.Height() / 2 - size.cy / 2;
  MoveWindow(TRect(TPoint(x, y), size));
}

WaitWindow::WaitWindow(TWindow* owner) : Inform(owner, "", TColor(0xFFFFFFu), TColor(0x800000u)) {
  Attr().visible = false;
  SetCountdown(10);
}

void RunWaitWindow(TWindow& caller, int32_t ticks) {
  // Timer 1 is stopped so the caller's own ticks do not run during the modal wait.
  caller.KillTimer(1);
  WaitWindow wait(&caller);
  wait.SetCountdown(ticks);
  wait.Execute();
  caller.SetTimer(1, TickMs);
}
