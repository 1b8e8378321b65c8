#pragma once
// The one GUI loop of the program: input and posted messages first, then paints, then the earliest
// due timer. Timers run on the system clock in the program and on a virtual clock in tests, where
// whenever nothing is waiting the clock jumps to the next due timer, so waits and notices pass at once.

#include <cstdint>
#include <functional>
#include <string>

class TWindow;

enum class ClockMode { System, Virtual };

// Starts the window system for the whole process; call once before any window exists.
void PlatformStart(int& argc, char** argv, ClockMode mode);
// Closes the window system; call once at the end of main.
void PlatformStop();

// Milliseconds since the platform started (virtual in tests).
uint64_t NowMs();
// Seconds since 1970 (fixed in tests, so a new game's seed is reproducible).
int64_t UnixSeconds();
// Tests: the seconds since 1970 start again from their fixed moment, so that what a test draws from
// them does not depend on how long the tests before it ran.
void RestartVirtualUnixClock();

// Processes every waiting message, paint and due timer, then returns; never waits.
void PumpWaitingMessages();
// The same, but the paints that fall due meanwhile are held back for the loop's next pass: for a
// caller that only needs the posted messages and timers through.
void PumpWaitingMessagesWithoutPaints();
// Dispatches one thing, waiting for it when nothing is waiting (in tests: the clock jumps ahead).
void WaitForWork();
// Waits ms milliseconds while messages and timers keep being processed.
void WaitMilliseconds(unsigned ms);

// Virtual keys the game asks about.
enum VirtualKey : int { VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_ESCAPE = 0x1B, VK_F1 = 0x70 };
// Whether a key is held right now.
bool IsKeyDown(int virtualKey);

// What a test's modal hook sees when a modal run starts: the window, its dialog resource (-1 when
// it has none), its caption and, for message boxes, the text, all in Shift-JIS.
struct ModalRun {
  TWindow& window;
  int resourceId;
  std::string caption;
  std::string text;
};
// The hook may press a button of the window (TDialog::PressButton) or end it (TWindow::CloseWindow).
using ModalHook = std::function<void(ModalRun&)>;
void SetModalHook(ModalHook hook);

// Tests: the longest a modal run may last on the virtual clock before it is taken as hung.
void SetVirtualModalLimit(uint64_t ms);

// Tests: when a modal run of a shown window starts waiting, the window must lie visible, exposed
// and in the active window (the window system's own state); the handler is told of each that does
// not, with its caption and what it lacked. An empty handler checks nothing (the default).
using ModalProblem = std::function<void(const std::string&)>;
void SetModalPresentationCheck(ModalProblem handler);
