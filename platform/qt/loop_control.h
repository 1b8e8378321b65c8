#pragma once
// Inside the layer: the loop, its timers on the system or virtual clock, modal runs, mouse capture,
// deferred deletion of closed windows, and exceptions carried out of Qt's handlers.

#include <cstdint>
#include <exception>
#include <functional>

#include "platform/geometry.h"

class TWindow;
class QWidget;
class QPoint;

class LoopControl {
 public:
  static void Start(bool virtualClock);

  static void SetTimer(TWindow* window, unsigned id, unsigned ms);
  static void KillTimer(TWindow* window, unsigned id);

  // Runs one step: waiting messages, then one due timer; waits for work when allowed.
  static void Step(bool mayWait);
  static int RunModal(TWindow& window);
  static int Depth();

  // A modeless window closed inside a handler: deleted once control is back in a loop at or
  // above the depth where it was closed.
  static void Condemn(TWindow* window);
  static void FlushCondemned();
  // Modal runs whose window is this window or inside it: the depth of the outermost, 0 for none.
  static int OutermostRunInside(const TWindow& window);
  // Ends those runs with IDCANCEL (a run already ended keeps its result); returns the same depth.
  static int CancelRunsInside(const TWindow& window);
  // Deletes the window once the modal run at runDepth has returned and its caller is back in its
  // loop; with closeFirst the window is also closed then (destroyed, and deleted unless its caller
  // or nobody owns it).
  static void CondemnAfterRun(TWindow* window, int runDepth, bool closeFirst);
  // Takes a widget off the screen and deletes it later, in the same way.
  static void DisposeWidget(QWidget* widget);
  // The window is going away: drop its timers, capture, pending deletion and its place as a modal
  // run's owner.
  static void Forget(TWindow* window);

  static void SetCapture(TWindow* window);
  static void ReleaseCapture(TWindow* window);
  static void KillTimers(TWindow* window);
  static bool IsDisabled(const TWindow& window);
  // A point in screen coordinates as the window's client sees it.
  static TPoint ClientPointOf(TWindow& window, const QPoint& global);
  // A left press and release at a point of the widget, delivered as the window system delivers
  // them: the mouse capture and a disabled window's block see them first.
  static void Click(QWidget* widget, const QPoint& at);

  // Posts a multimedia notice to a window; the loop delivers it after the messages already waiting.
  static void PostMciNotify(TWindow* window, unsigned flags, uint32_t deviceId);
  // Hands a task to the loop from any thread (the sound output's); it runs with the posted messages.
  static void PostFromAnyThread(std::function<void()> task);

  // Runs a handler called from a Qt event; an exception is kept and rethrown from the loop.
  static void Guard(const std::function<void()>& handler);
  static void RethrowPending();

  // The window behind a widget (the nearest tagged ancestor), or null.
  static TWindow* WindowOf(QWidget* widget);
  static void Tag(QWidget* widget, TWindow* window);
  static void Untag(QWidget* widget);
};
