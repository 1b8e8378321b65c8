#include <QtCore/private/qeventdispatcher_unix_p.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "support/virtual_clock_dispatcher.h"

namespace {

// Qt's dispatcher of the offscreen window system is its Unix one followed by the window system's
// queued events; this is the same, with the look at the wake-up descriptor kept in memory. A pass
// says it sent something when a wake-up came since the last pass's look (anything posted, a queued
// window-system event), a Qt timer fired or a socket was served: the loop decides on that whether a
// timer of the game fires next, so it must answer as Qt's would.
class VirtualClockDispatcher final : public QEventDispatcherUNIX {
 public:
  bool processEvents(QEventLoop::ProcessEventsFlags flags) override {
    const bool mayWait = flags.testFlag(QEventLoop::WaitForMoreEvents);
    const bool sent = mayWait || !Private().socketNotifiers.isEmpty() ? KernelPass(flags) : InProcessPass(flags);
    return QWindowSystemInterface::sendWindowSystemEvents(flags) || sent;
  }

  void wakeUp() override {
    if (std::this_thread::get_id() == loopThread_ && !toDescriptor_) {
      woken_ = true;
      return;
    }
    WakeDescriptor();
  }

 private:
  // Where the loop thread's wake-ups go while a pass runs: Qt's own pass looks for them on the
  // descriptor after its round of posted events.
  class Routing {
   public:
    Routing(VirtualClockDispatcher& dispatcher, bool toDescriptor)
        : dispatcher_(dispatcher), outer_(std::exchange(dispatcher.toDescriptor_, toDescriptor)) {}
    ~Routing() { dispatcher_.toDescriptor_ = outer_; }
    Routing(const Routing&) = delete;
    Routing& operator=(const Routing&) = delete;

   private:
    VirtualClockDispatcher& dispatcher_;
    bool outer_;
  };

  QEventDispatcherUNIXPrivate& Private() {
    return *static_cast<QEventDispatcherUNIXPrivate*>(QObjectPrivate::get(this));
  }

  void WakeDescriptor() {
    QEventDispatcherUNIX::wakeUp();
    descriptorWoken_.store(true);
  }

  // Qt's own pass, for one that may wait or serves sockets: the wake-ups noted in memory are put on
  // the descriptor first, as Qt would have put them.
  bool KernelPass(QEventLoop::ProcessEventsFlags flags) {
    if (std::exchange(woken_, false)) WakeDescriptor();
    Routing routing(*this, true);
    return QEventDispatcherUNIX::processEvents(flags);
  }

  // Qt's pass without its poll: nothing but the wake-ups can be waiting, and the descriptor is read
  // only when another thread or a pass of Qt's own left one there.
  bool InProcessPass(QEventLoop::ProcessEventsFlags flags) {
    QEventDispatcherUNIXPrivate& d = Private();
    d.interrupt.storeRelaxed(0);
    Q_EMIT awake();
    Routing routing(*this, false);
    QCoreApplication::sendPostedEvents();
    if (d.interrupt.loadRelaxed()) return false;
    int sent = std::exchange(woken_, false) ? 1 : 0;
    if (descriptorWoken_.exchange(false)) sent += TakeDescriptorWakeUp(d.threadPipe);
    if (!flags.testFlag(QEventLoop::X11ExcludeTimers)) sent += d.activateTimers();
    return sent > 0;
  }

  // Reads a wake-up off the descriptor as Qt's pass does when its poll finds one.
  static int TakeDescriptorWakeUp(QThreadPipe& pipe) {
    pollfd look{pipe.fds[0], POLLIN, 0};
    if (::poll(&look, 1, 0) <= 0 || !(look.revents & POLLIN)) return 0;
    if (pipe.fds[1] == -1) {
      eventfd_t value;
      eventfd_read(pipe.fds[0], &value);
    } else {
      char bytes[16];
      while (::read(pipe.fds[0], bytes, sizeof bytes) > 0) {
      }
    }
    pipe.wakeUps.testAndSetRelease(1, 0);
    return 1;
  }

  const std::thread::id loopThread_ = std::this_thread::get_id();
  bool woken_ = false;                        // the loop thread woke it since the last look
  bool toDescriptor_ = false;                 // inside a pass of Qt's own
  std::atomic<bool> descriptorWoken_{false};  // the descriptor may hold a wake-up
};

bool NamesAPlatform(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  return false;
}

}  // namespace

DispatcherChoice ChooseVirtualClockDispatcher(const char* qpaPlatform, const char* qtsOwnSwitch, const char* runningQt,
                                              int argc, char** argv) {
  if (qtsOwnSwitch && std::strcmp(qtsOwnSwitch, "1") == 0) return DispatcherChoice::QtsOwnAsAsked;
  if (!qpaPlatform || std::strcmp(qpaPlatform, "offscreen") != 0 || NamesAPlatform(argc, argv))
    return DispatcherChoice::QtsOwnUnderThisWindowSystem;
  if (std::strcmp(runningQt, QT_VERSION_STR) != 0) return DispatcherChoice::QtsOwnForAnotherQt;
  return DispatcherChoice::InProcess;
}

DispatcherChoice ChosenVirtualClockDispatcher(int argc, char** argv) {
  return ChooseVirtualClockDispatcher(std::getenv("QT_QPA_PLATFORM"), std::getenv("TORVANE_QT_OWN_DISPATCHER"),
                                      qVersion(), argc, argv);
}

void InstallVirtualClockDispatcher(int argc, char** argv) {
  switch (ChosenVirtualClockDispatcher(argc, argv)) {
    case DispatcherChoice::InProcess: QCoreApplication::setEventDispatcher(new VirtualClockDispatcher); return;
    case DispatcherChoice::QtsOwnForAnotherQt:
      std::fprintf(stderr, "Built with Qt %s, running on Qt %s: the virtual clock keeps Qt's own event dispatcher\n",
                   QT_VERSION_STR, qVersion());
      return;
    case DispatcherChoice::QtsOwnAsAsked:
    case DispatcherChoice::QtsOwnUnderThisWindowSystem:
    case DispatcherChoice::QtsOwnWithoutPrivateHeaders: return;
  }
}
