#include "platform/qt/loop_control.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/application.h"
#include "platform/event_loop.h"
#include "platform/qt/window_host.h"
#include "platform/sjis_text.h"
#include "platform/window.h"

namespace {

struct TimerEntry {
  TWindow* window;
  unsigned id;
  unsigned period;
  uint64_t due;
  uint64_t seq;
};

struct PostedNotice {
  TWindow* window;
  unsigned flags;
  uint32_t deviceId;
};

// Tasks handed over by other threads, and the dispatcher to wake for them while the loop lives.
struct CrossThreadQueue {
  std::mutex lock;
  std::vector<std::function<void()>> tasks;
  QAbstractEventDispatcher* dispatcher = nullptr;
};

struct Condemned {
  TWindow* window;           // a closed modeless window, or
  QPointer<QWidget> widget;  // a widget taken off the screen
  int depth;
  bool closeFirst = false;  // the window's close waited for modal runs inside it to return
};

// A modal run under way: its window, the top-level window it disabled (null once deleted), and the
// loop depth inside it.
struct RunningModal {
  TWindow* window;
  TWindow* owner;
  int depth;
};

// A fixed start for seeds drawn from the clock in tests: 2001-01-01.
constexpr int64_t VirtualUnixStart = 978307200;

class EventFilter;

struct LoopState {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<EventFilter> filter;
  bool virtualClock = false;
  QElapsedTimer systemClock;
  uint64_t virtualNow = 0;
  uint64_t virtualUnixOrigin = 0;  // the virtual moment that reads as VirtualUnixStart
  std::vector<TimerEntry> timers;
  uint64_t nextSeq = 0;
  std::vector<Condemned> condemned;
  std::vector<RunningModal> runs;  // outermost first
  int depth = 0;
  int dialogDepth = 0;  // modal dialogs and message boxes skip the application's message hook
  TWindow* capture = nullptr;
  std::exception_ptr pending;
  ModalHook hook;
  ModalProblem presentationCheck;
  bool focusRefused = false;  // the window manager kept the focus elsewhere, until ours again
  uint64_t virtualModalLimit = 3600 * 1000;
  std::set<int> keysDown;
  std::unique_ptr<QTimer> wake;
  std::deque<PostedNotice> notices;
  CrossThreadQueue crossThread;
  // The loop depth of a pump that holds the paints back (0: none), and the top-level widgets whose
  // repaint fell due in it.
  int holdingPaintsAt = 0;
  std::vector<QPointer<QWidget>> heldPaints;
};

LoopState& State() {
  static LoopState state;
  return state;
}

// The paints held back are posted again, as low-priority as Qt posts them: behind everything else
// that waits.
void ReleaseHeldPaints() {
  std::vector<QPointer<QWidget>> held;
  held.swap(State().heldPaints);
  for (const QPointer<QWidget>& widget : held)
    if (widget) QCoreApplication::postEvent(widget, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

// A loop starting inside a pump that holds the paints back paints as any loop does.
void EnterLoopLevel() {
  ReleaseHeldPaints();
  ++State().depth;
}

bool IsInside(const TWindow* window, const TWindow& ancestor) {
  for (; window; window = window->Parent())
    if (window == &ancestor) return true;
  return false;
}

int VirtualKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_F1: return VK_F1;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    default: return 0;
  }
}

// A disabled top-level window swallows input to itself and its children.
bool IsInputBlocked(QWidget* widget) {
  TWindow* window = LoopControl::WindowOf(widget);
  TWindow* top = window ? window->TopWindow() : nullptr;
  return top && LoopControl::IsDisabled(*top);
}

// Sees every input event first: mouse capture, disabled owners, held keys and the application's
// message hook.
class EventFilter : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(object);
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: return widget && FilterMouse(widget, static_cast<QMouseEvent*>(event));
      case QEvent::Wheel: return widget && IsWheelBlocked(widget);
      case QEvent::KeyPress:
      case QEvent::KeyRelease: return widget && FilterKey(widget, static_cast<QKeyEvent*>(event));
      case QEvent::UpdateRequest: return widget && HoldPaint(widget);
      default: return false;
    }
  }

 private:
  // A widget's repaint is asked for by one update request, posted once until it is delivered; one
  // held back is posted again when the hold ends or a loop starts inside the pump.
  static bool HoldPaint(QWidget* widget) {
    LoopState& state = State();
    if (state.holdingPaintsAt == 0 || state.depth != state.holdingPaintsAt) return false;
    auto& held = state.heldPaints;
    if (std::find(held.begin(), held.end(), widget) == held.end()) held.emplace_back(widget);
    return true;
  }

  static bool FilterMouse(QWidget* widget, QMouseEvent* event) {
    LoopState& state = State();
    if (state.capture && LoopControl::WindowOf(widget) != state.capture) {
      TWindow* capture = state.capture;
      const TPoint point = LoopControl::ClientPointOf(*capture, event->globalPosition().toPoint());
      const unsigned keys = MouseKeysOf(event);
      const bool right = event->button() == Qt::RightButton;
      LoopControl::Guard([&] {
        if (event->type() == QEvent::MouseButtonRelease) {
          right ? capture->EvRButtonUp(keys, point) : capture->EvLButtonUp(keys, point);
        } else if (event->type() == QEvent::MouseMove) {
          capture->EvMouseMove(keys, point);
        } else {
          right ? capture->EvRButtonDown(keys, point) : capture->EvLButtonDown(keys, point);
        }
      });
      return true;
    }
    if (!IsInputBlocked(widget)) return false;
    if (event->type() == QEvent::MouseButtonPress) ActivateInnermostRun();
    return true;
  }

  // The wheel turns a bar only where a press would reach: not in a window that takes no input, nor
  // outside the window holding the mouse.
  static bool IsWheelBlocked(QWidget* widget) {
    const TWindow* capture = State().capture;
    if (capture && !IsInside(LoopControl::WindowOf(widget), *capture)) return true;
    return IsInputBlocked(widget);
  }

  // A press on a window that takes no input brings the modal window the player is to answer
  // before him again, as the window manager may have raised and focused the window pressed.
  static void ActivateInnermostRun() {
    const auto& runs = State().runs;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
      QWidget* outer = run->window->Host() ? run->window->Host()->Outer() : nullptr;
      if (!outer || !outer->isVisible()) continue;
      outer->raise();
      outer->activateWindow();
      return;
    }
  }

  // The run the player is answering takes Escape wherever the keyboard focus is, even in a window
  // the run has disabled.
  static bool CloseInnermostRunByEscape() {
    const auto& runs = State().runs;
    if (runs.empty() || !runs.back().window->Attr().escapeCloses) return false;
    TWindow* window = runs.back().window;
    LoopControl::Guard([&] {
      if (!window->EvSysCommand(SC_CLOSE)) window->CloseWindow(IDCANCEL);
    });
    return true;
  }

  static bool FilterKey(QWidget* widget, QKeyEvent* event) {
    LoopState& state = State();
    const int key = VirtualKeyOf(event->key());
    const bool press = event->type() == QEvent::KeyPress;
    if (key != 0 && !event->isAutoRepeat()) {
      if (press)
        state.keysDown.insert(key);
      else
        state.keysDown.erase(key);
    }
    if (press && key == VK_ESCAPE && CloseInnermostRunByEscape()) return true;
    if (IsInputBlocked(widget)) return true;
    TApplication* app = TApplication::Current();
    if (!app || !press || state.dialogDepth > 0) return false;
    bool handled = false;
    auto* menu = qobject_cast<QMenu*>(widget);
    if (menu && key == VK_F1 && menu->activeAction()) {
      LoopControl::Guard([&] { handled = app->ProcessAppMsg({TAppMessage::Kind::MenuIdle}); });
      return handled;
    }
    TAppMessage message{TAppMessage::Kind::KeyDown};
    message.key = key;
    message.shift = event->modifiers() & Qt::ShiftModifier;
    if (key == 0) return false;
    LoopControl::Guard([&] { handled = app->ProcessAppMsg(message); });
    return handled;
  }
};

uint64_t Now() {
  const LoopState& state = State();
  return state.virtualClock ? state.virtualNow : static_cast<uint64_t>(state.systemClock.elapsed());
}

TimerEntry* EarliestTimer() {
  auto& timers = State().timers;
  auto it = std::min_element(timers.begin(), timers.end(), [](const TimerEntry& a, const TimerEntry& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  return it == timers.end() ? nullptr : &*it;
}

// Fires the earliest timer that is due; at most one tick is pending per timer, with no catch-up.
bool FireDueTimer() {
  TimerEntry* entry = EarliestTimer();
  if (!entry || entry->due > Now()) return false;
  entry->due = Now() + entry->period;
  TWindow* window = entry->window;
  const unsigned id = entry->id;
  window->EvTimer(id);
  return true;
}

// Runs what other threads handed over, then the notices waiting now. A notice posted while they are
// delivered waits for the next pass, so a handler that answers with another cannot hold the loop; a
// window deleted meanwhile takes its notices with it (LoopControl::Forget).
bool DeliverPosted() {
  LoopState& state = State();
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> guard(state.crossThread.lock);
    tasks.swap(state.crossThread.tasks);
  }
  for (auto& task : tasks) LoopControl::Guard(task);
  size_t waiting = state.notices.size();
  const bool any = !tasks.empty() || waiting > 0;
  for (; waiting > 0 && !state.notices.empty(); --waiting) {
    const PostedNotice notice = state.notices.front();
    state.notices.pop_front();
    LoopControl::Guard([&] { notice.window->EvMciNotify(notice.flags, notice.deviceId); });
  }
  return any;
}

bool ProcessWaitingEvents() {
  QCoreApplication::sendPostedEvents();
  bool any = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
  any = DeliverPosted() || any;
  LoopControl::RethrowPending();
  LoopControl::FlushCondemned();
  return any;
}

// Nothing is waiting: let time pass until the next timer or the deadline.
void Idle(uint64_t deadline) {
  LoopState& state = State();
  const TimerEntry* next = EarliestTimer();
  uint64_t until = next ? std::min(next->due, deadline) : deadline;
  if (state.virtualClock) {
    if (until == UINT64_MAX) throw std::runtime_error("the loop is waiting for something that never comes");
    // Nothing can arrive while no time passes: the timer now due fires at once, without another
    // look at the empty queues.
    state.virtualNow = std::max(state.virtualNow, until);
    if (next && next->due <= until) FireDueTimer();
    return;
  }
  const uint64_t now = Now();
  if (until != UINT64_MAX) {
    state.wake->start(static_cast<int>(until > now ? std::min<uint64_t>(until - now, 1000) : 0));
  } else {
    state.wake->start(1000);
  }
  QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  state.wake->stop();
  LoopControl::RethrowPending();
}

void StepUntil(uint64_t deadline) {
  if (ProcessWaitingEvents()) return;
  if (FireDueTimer()) return;
  Idle(deadline);
}

}  // namespace

void LoopControl::Start(bool virtualClock) {
  LoopState& state = State();
  state.virtualClock = virtualClock;
  state.systemClock.start();
  state.filter = std::make_unique<EventFilter>();
  qApp->installEventFilter(state.filter.get());
  state.wake = std::make_unique<QTimer>();
  state.wake->setSingleShot(true);
  state.wake->setTimerType(Qt::PreciseTimer);
  {
    std::lock_guard<std::mutex> guard(state.crossThread.lock);
    state.crossThread.dispatcher = QAbstractEventDispatcher::instance();
  }
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState appState) {
    if (appState == Qt::ApplicationActive) State().focusRefused = false;
    // On the virtual clock nobody switches to another program: which window the offscreen system
    // takes for active is an accident of what a test has shown, so the game stays the active one.
    if (State().virtualClock) return;
    if (TApplication* app = TApplication::Current())
      LoopControl::Guard([&] { app->EvActivateApp(appState == Qt::ApplicationActive); });
  });
}

void LoopControl::SetTimer(TWindow* window, unsigned id, unsigned ms) {
  LoopState& state = State();
  KillTimer(window, id);
  state.timers.push_back({window, id, std::max(ms, 1u), Now() + std::max(ms, 1u), state.nextSeq++});
}

void LoopControl::KillTimer(TWindow* window, unsigned id) {
  auto& timers = State().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const TimerEntry& e) { return e.window == window && e.id == id; }),
               timers.end());
}

void LoopControl::Step(bool mayWait) {
  if (mayWait) {
    StepUntil(UINT64_MAX);
  } else if (!ProcessWaitingEvents()) {
    FireDueTimer();
  }
}

int LoopControl::Depth() { return State().depth; }

namespace {

// The longest a modal run waits for the window system to show its window.
constexpr qint64 PresentingMs = 1000;

// What the window system shows of a window: mapped, exposed, and lying in the active window.
struct Presentation {
  explicit Presentation(QWidget* outer) {
    const QWindow* handle = outer->window()->windowHandle();
    visible = outer->isVisible();
    exposed = handle && handle->isExposed();
    active = handle && QGuiApplication::focusWindow() == handle;
  }
  bool Complete() const { return visible && exposed && active; }
  bool visible, exposed, active;
};

// Lets the window system work, the input that arrives meanwhile kept for later, until `done` or for
// at most PresentingMs.
void WaitForTheWindowSystem(const std::function<bool()>& done) {
  LoopState& state = State();
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < PresentingMs) {
    state.wake->start(5);
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::ExcludeUserInputEvents |
                                                        QEventLoop::WaitForMoreEvents);
    state.wake->stop();
  }
}

// A menu left open holds the keyboard and the mouse, so no other window can be activated under it.
void CloseOpenMenus() {
  while (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
    if (!menu->close()) return;
}

// A modal window the player is to answer is brought before him before its run waits: a menu left
// open is closed, a palette is raised over its siblings, and the window it lies in is activated (a
// top-level window is raised by its activation, and its window manager keeps it over its owner, its
// transient parent). Then the run waits until the window system has exposed and activated it, input
// meanwhile kept for later. Without this a window manager may leave a dialog that opens while the
// player clicks on under the window he clicked, and with its owner disabled the game takes no input.
// When the window manager keeps the focus in another program (the player works there), later runs
// wait only for their windows to show, until the program or one of those windows has the focus again.
void Present(TWindow& window) {
  QWidget* outer = window.Host() ? window.Host()->Outer() : nullptr;
  if (!outer || !outer->isVisible()) return;
  CloseOpenMenus();
  if (!outer->isWindow()) outer->raise();
  LoopState& state = State();
  const auto shown = [&] {
    const Presentation now(outer);
    return now.visible && now.exposed && (now.active || state.focusRefused);
  };
  if (!shown()) {
    outer->activateWindow();
    WaitForTheWindowSystem(shown);
  }
  // Refused while one of the program's own windows holds the focus, the next window may have it.
  const Presentation last(outer);
  state.focusRefused =
      last.exposed && !last.active && QGuiApplication::applicationState() != Qt::ApplicationActive;
}

void CheckPresentation(TWindow& window) {
  const ModalProblem& check = State().presentationCheck;
  QWidget* outer = window.Host() ? window.Host()->Outer() : nullptr;
  if (!check || !outer || !outer->isVisible()) return;
  const Presentation shown(outer);
  if (shown.Complete()) return;
  check("the modal window \"" + SjisToUtf8(window.Title()) + "\" waits " + (shown.exposed ? "" : "unexposed ") +
        (shown.active ? "" : "inactive"));
}

// When a modal run ends, the window the player answers next has the focus again (the window of the
// run beneath, else the window the run disabled), as the window system's own dialogs give it back to
// their owners. It is asked for while the run's window is still shown: once that window has gone,
// the window manager gives the focus to the window the player clicked before it, which may be one
// that takes no input while the run beneath lasts, and a later request would come too late to count.
// The player working in another program keeps the focus there.
void ReactivateAfterRun(TWindow* owner) {
  const auto& runs = State().runs;
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
  for (TWindow* next : {runs.empty() ? nullptr : runs.back().window, owner}) {
    QWidget* outer = next && next->Host() ? next->Host()->Outer() : nullptr;
    if (!outer || !outer->isVisible()) continue;
    const auto active = [outer] { return Presentation(outer).active; };
    if (active()) return;
    outer->activateWindow();
    WaitForTheWindowSystem(active);
    return;
  }
}

}  // namespace

int LoopControl::RunModal(TWindow& window) {
  LoopState& state = State();
  TWindow* owner = window.Parent() ? window.Parent()->TopWindow() : nullptr;
  const bool dialog = window.ResourceId() != -1 || !window.HookText().empty();
  if (owner) ++owner->disabledCount_;
  EnterLoopLevel();
  if (dialog) ++state.dialogDepth;
  state.runs.push_back({&window, owner, state.depth});
  auto finish = [&] {
    // The owner may have been deleted meanwhile (Forget cleared it).
    owner = state.runs.back().owner;
    state.runs.pop_back();
    if (dialog) --state.dialogDepth;
    if (owner) --owner->disabledCount_;
    ReactivateAfterRun(owner);
    window.Destroy();
    window.modal_ = false;
    FlushCondemned();  // only what was closed inside this run
    --state.depth;
  };
  try {
    Present(window);
    CheckPresentation(window);
    LoopControl::RethrowPending();
    if (state.hook) {
      ModalRun run{window, window.ResourceId(), window.Title(), window.HookText()};
      state.hook(run);
    }
    const uint64_t start = Now();
    while (!window.modalEnded_) {
      StepUntil(UINT64_MAX);
      if (state.virtualClock && Now() - start > state.virtualModalLimit)
        throw std::runtime_error("a modal window was never closed: " + SjisToUtf8(window.Title()));
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return window.modalResult_;
}

int LoopControl::OutermostRunInside(const TWindow& window) {
  for (const RunningModal& run : State().runs)
    if (IsInside(run.window, window)) return run.depth;
  return 0;
}

int LoopControl::CancelRunsInside(const TWindow& window) {
  const int outermost = OutermostRunInside(window);
  for (const RunningModal& run : State().runs) {
    if (!IsInside(run.window, window) || run.window->modalEnded_) continue;
    run.window->modalEnded_ = true;
    run.window->modalResult_ = IDCANCEL;
  }
  return outermost;
}

void LoopControl::CondemnAfterRun(TWindow* window, int runDepth, bool closeFirst) {
  auto& list = State().condemned;
  // An earlier entry would delete it inside the run.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Condemned& c) { return c.window == window; }),
             list.end());
  list.push_back({window, nullptr, runDepth - 1, closeFirst});
}

void LoopControl::Condemn(TWindow* window) { State().condemned.push_back({window, nullptr, State().depth}); }

void LoopControl::FlushCondemned() {
  LoopState& state = State();
  // Deleting a window can condemn others; take the list apart first.
  std::vector<Condemned> due;
  auto& list = state.condemned;
  for (auto it = list.begin(); it != list.end();) {
    if (it->depth >= state.depth) {
      due.push_back(*it);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  for (Condemned& c : due) {
    if (c.closeFirst) c.window->Destroy();
    if (!c.window)
      delete c.widget.data();
    else if (!c.closeFirst || (!c.window->callerOwned_ && c.window->parent_))
      delete c.window;
  }
}

bool LoopControl::IsDisabled(const TWindow& window) { return window.disabledCount_ > 0; }

void LoopControl::DisposeWidget(QWidget* widget) {
  widget->hide();
  widget->setParent(nullptr);
  State().condemned.push_back({nullptr, widget, State().depth});
}

void LoopControl::KillTimers(TWindow* window) {
  auto& timers = State().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const TimerEntry& e) { return e.window == window; }),
               timers.end());
}

void LoopControl::Forget(TWindow* window) {
  LoopState& state = State();
  KillTimers(window);
  if (state.capture == window) state.capture = nullptr;
  for (RunningModal& run : state.runs)
    if (run.owner == window) run.owner = nullptr;
  auto& list = state.condemned;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Condemned& c) { return c.window == window; }),
             list.end());
  auto& notices = state.notices;
  notices.erase(
      std::remove_if(notices.begin(), notices.end(), [&](const PostedNotice& n) { return n.window == window; }),
      notices.end());
}

void LoopControl::Click(QWidget* widget, const QPoint& at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  }
}

void LoopControl::PostMciNotify(TWindow* window, unsigned flags, uint32_t deviceId) {
  State().notices.push_back({window, flags, deviceId});
}

void LoopControl::PostFromAnyThread(std::function<void()> task) {
  CrossThreadQueue& queue = State().crossThread;
  std::lock_guard<std::mutex> guard(queue.lock);
  queue.tasks.push_back(std::move(task));
  if (queue.dispatcher) queue.dispatcher->wakeUp();
}

void LoopControl::SetCapture(TWindow* window) { State().capture = window; }
void LoopControl::ReleaseCapture(TWindow* window) {
  if (State().capture == window) State().capture = nullptr;
}

void LoopControl::Guard(const std::function<void()>& handler) {
  LoopState& state = State();
  if (state.pending) return;  // the loop is already unwinding
  try {
    handler();
  } catch (...) {
    state.pending = std::current_exception();
  }
}

void LoopControl::RethrowPending() {
  LoopState& state = State();
  if (!state.pending) return;
  std::exception_ptr pending = state.pending;
  state.pending = nullptr;
  std::rethrow_exception(pending);
}

TWindow* LoopControl::WindowOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant tag = w->property("torvaneWindow");
    if (tag.isValid()) return static_cast<TWindow*>(tag.value<void*>());
  }
  return nullptr;
}

void LoopControl::Tag(QWidget* widget, TWindow* window) {
  widget->setProperty("torvaneWindow", QVariant::fromValue(static_cast<void*>(window)));
}

void LoopControl::Untag(QWidget* widget) { widget->setProperty("torvaneWindow", QVariant()); }

// ---- the public loop services ----

// The compiled-in bitmaps live in a static library: name them so the linker keeps them.
static void LoadCompiledResources() { Q_INIT_RESOURCE(bitmaps); }

void PlatformStart(int& argc, char** argv, ClockMode mode) {
  LoopState& state = State();
  if (state.app) return;
  LoadCompiledResources();
  // The window system keeps a reference to the argument count for as long as it runs.
  static int storedArgc;
  storedArgc = argc;
  // The virtual clock never waits on the system: the plain dispatcher looks at the system's queues
  // at a fraction of the cost of the GLib one (unless the caller installed a dispatcher of its own).
  if (mode == ClockMode::Virtual) qputenv("QT_NO_GLIB", "1");
  state.app = std::make_unique<QApplication>(storedArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  LoopControl::Start(mode == ClockMode::Virtual);
}

void PlatformStop() {
  LoopState& state = State();
  {
    std::lock_guard<std::mutex> guard(state.crossThread.lock);
    state.crossThread.dispatcher = nullptr;
  }
  state.wake.reset();
  if (state.filter) qApp->removeEventFilter(state.filter.get());
  state.filter.reset();
  state.app.reset();
}

uint64_t NowMs() { return Now(); }

void RestartVirtualUnixClock() { State().virtualUnixOrigin = State().virtualNow; }

int64_t UnixSeconds() {
  const LoopState& state = State();
  if (state.virtualClock) return VirtualUnixStart + static_cast<int64_t>((state.virtualNow - state.virtualUnixOrigin) / 1000);
  return static_cast<int64_t>(time(nullptr));
}

namespace {

// A pump or a wait called from a handler is a loop nested inside that handler: windows the handler
// closed must outlive it.
class NestedLoop {
 public:
  NestedLoop() { EnterLoopLevel(); }
  ~NestedLoop() { --State().depth; }
  NestedLoop(const NestedLoop&) = delete;
  NestedLoop& operator=(const NestedLoop&) = delete;
};

void PumpAtThisLevel() {
  while (ProcessWaitingEvents() || FireDueTimer()) {
  }
}

// The paints that fall due at this loop depth while it lives wait for the loop's next pass after it:
// their update requests are taken aside and posted again at its end.
class PaintsHeldBack {
 public:
  PaintsHeldBack() : outer_(State().holdingPaintsAt) { State().holdingPaintsAt = State().depth; }
  ~PaintsHeldBack() {
    State().holdingPaintsAt = outer_;
    ReleaseHeldPaints();
  }
  PaintsHeldBack(const PaintsHeldBack&) = delete;
  PaintsHeldBack& operator=(const PaintsHeldBack&) = delete;

 private:
  int outer_;
};

}  // namespace

void PumpWaitingMessages() {
  NestedLoop level;
  PumpAtThisLevel();
}

void PumpWaitingMessagesWithoutPaints() {
  NestedLoop level;
  PaintsHeldBack paints;
  PumpAtThisLevel();
}

void WaitForWork() {
  NestedLoop level;
  LoopControl::Step(true);
}

// Timers due at the deadline itself still fire before the wait returns.
void WaitMilliseconds(unsigned ms) {
  NestedLoop level;
  const uint64_t deadline = Now() + ms;
  while (Now() < deadline) StepUntil(deadline);
  PumpAtThisLevel();
}

bool IsKeyDown(int virtualKey) { return State().keysDown.count(virtualKey) != 0; }

void SetModalHook(ModalHook hook) { State().hook = std::move(hook); }

void SetVirtualModalLimit(uint64_t ms) { State().virtualModalLimit = ms; }

void SetModalPresentationCheck(ModalProblem handler) { State().presentationCheck = std::move(handler); }

TPoint LoopControl::ClientPointOf(TWindow& window, const QPoint& global) {
  if (!window.Host()) return {};
  const QPoint local = window.Host()->Surface()->mapFromGlobal(global);
  return {local.x(), local.y()};
}
